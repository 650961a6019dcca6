// Tests of the internal-error path of storage/MutableContainer.h: a form that
// is neither Dense nor Sparse makes each operation write one line, the
// operation's signature immediately followed by the fixed text, and then fall
// back to a harmless result.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "storage/MutableContainer.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/ContainerTestAccess.h"

namespace {

using orl::Dense;
using orl::NO_INDEX;
using orl::Sparse;
using storagetest::BROKEN_FORM;
using storagetest::CapturedErrors;
using storagetest::onePoint;
using storagetest::PointList;
using Access = orl::MutableContainerTestAccess<PointList>;
using DoubleAccess = orl::MutableContainerTestAccess<double>;

const char* const FIXED_TEXT = "unexpected state value (serious bug)";
// How every compiler spells the point-list instantiation's value type.
const char* const POINT_LIST_TYPE = "Vector<float, 3";

// One line per entry: a signature naming the operation, then the fixed text.
// The signature is the compiler's own rendering, so only its operation name
// and value type are pinned.
void expectLines(const std::string& text, std::initializer_list<const char*> operations,
                 const char* valueType) {
  std::string rest = text;
  for (const char* operation : operations) {
    const size_t end = rest.find('\n');
    ASSERT_NE(std::string::npos, end) << "missing line for " << operation << " in: " << text;
    const std::string line = rest.substr(0, end);
    rest = rest.substr(end + 1);
    const std::string fixed = FIXED_TEXT;
    ASSERT_GE(line.size(), fixed.size()) << line;
    EXPECT_EQ(fixed, line.substr(line.size() - fixed.size())) << line;
    const std::string signature = line.substr(0, line.size() - fixed.size());
    EXPECT_NE(std::string::npos, signature.find(std::string("MutableContainer<"))) << signature;
    EXPECT_NE(std::string::npos, signature.find(operation)) << signature;
    EXPECT_NE(std::string::npos, signature.find(valueType)) << signature;
    // The signature ends where the compiler ends it: a closing bracket or
    // parenthesis, or "const"; never a separator added by us.
    EXPECT_TRUE(signature.back() == ']' || signature.back() == ')' || signature.back() == 't')
        << signature;
  }
  EXPECT_EQ("", rest) << "unexpected further lines";
}

class BrokenForm : public ::testing::Test {
 protected:
  // A Dense container holding 2..5 with values at 2 and 5.
  BrokenForm() {
    c.setAll(PointList());
    c.set(2, onePoint(2));
    c.set(5, onePoint(5));
  }
  void breakIt() {
    realForm = Access::form(c);
    Access::setForm(c, BROKEN_FORM);
  }
  // Gives the container its real form back so that it releases its values.
  ~BrokenForm() override {
    if (Access::form(c) != Dense && Access::form(c) != Sparse) Access::setForm(c, realForm);
  }

  orl::MutableContainer<PointList> c;
  orl::StorageState realForm = Dense;
  CapturedErrors errors;
};

TEST_F(BrokenForm, GetWritesTheLineAndReturnsTheDefault) {
  const PointList* defaultObject = &c.get(100);
  breakIt();
  EXPECT_EQ(defaultObject, &c.get(9));
  expectLines(errors.text(), {"::get("}, POINT_LIST_TYPE);
  EXPECT_EQ(1, errors.flushes());
}

TEST_F(BrokenForm, GetOfACoveredIdWritesTheLineToo) {
  const PointList* defaultObject = &c.get(100);
  breakIt();
  EXPECT_EQ(defaultObject, &c.get(2));  // holds a value, which is not trusted now
  EXPECT_EQ(defaultObject, &c.get(3));
  expectLines(errors.text(), {"::get(", "::get("}, POINT_LIST_TYPE);
}

TEST(BrokenSparseForm, GetWritesTheLineForStoredAndAbsentIds) {
  CapturedErrors errors;
  orl::MutableContainer<PointList> c;
  c.set(0, onePoint(1));
  c.set(40, onePoint(2));
  ASSERT_EQ(Sparse, c.currentForm());
  const PointList* defaultObject = &c.get(7);
  Access::setForm(c, BROKEN_FORM);
  EXPECT_EQ(defaultObject, &c.get(40));
  EXPECT_EQ(defaultObject, &c.get(7));
  expectLines(errors.text(), {"::get(", "::get("}, POINT_LIST_TYPE);
  Access::setForm(c, Sparse);
  EXPECT_EQ(onePoint(2), c.get(40));
}

TEST_F(BrokenForm, GetWithFlagClearsItFirst) {
  const PointList* defaultObject = &c.get(100);
  breakIt();
  bool notDefault = true;
  EXPECT_EQ(defaultObject, &c.get(5, notDefault));
  EXPECT_FALSE(notDefault);
  expectLines(errors.text(), {"::get("}, POINT_LIST_TYPE);
  EXPECT_EQ(1, errors.flushes());
}

TEST_F(BrokenForm, SetStoresNothing) {
  breakIt();
  c.set(30, onePoint(3));  // compress reports (range 2..30), then set itself
  c.set(2, PointList());
  expectLines(errors.text(), {"::compress(", "::set(", "::set("}, POINT_LIST_TYPE);
  EXPECT_EQ(3, errors.flushes());
  Access::setForm(c, Dense);
  EXPECT_EQ(PointList(), c.get(30));
  EXPECT_EQ(5u, c.highestId());
  EXPECT_EQ(onePoint(2), c.get(2));
  EXPECT_EQ(2u, c.countNonDefault());
  EXPECT_FALSE(Access::insideCompress(c));
}

TEST_F(BrokenForm, FindAllValuesReturnsNull) {
  breakIt();
  EXPECT_EQ(nullptr, c.findAllValues(PointList(), false));
  expectLines(errors.text(), {"::findAllValues("}, POINT_LIST_TYPE);
  // The default with equal true is answered before the form is consulted.
  EXPECT_EQ(nullptr, c.findAllValues(PointList(), true));
  expectLines(errors.text(), {"::findAllValues("}, POINT_LIST_TYPE);
}

TEST_F(BrokenForm, QueriesThatDoNotDispatchStaySilent) {
  breakIt();
  EXPECT_EQ(2u, c.countNonDefault());
  c.replaceDefault(onePoint(9));  // pointer-held: the default object changes in place
  EXPECT_EQ(0u, c.storedSlots());
  EXPECT_EQ(2u, c.lowestId());
  EXPECT_EQ("", errors.text());
  Access::setForm(c, Dense);
  EXPECT_EQ(onePoint(9), c.get(3));
}

TEST(BrokenEmptyForm, EmptyContainerAnswersGetWithoutALine) {
  CapturedErrors errors;
  orl::MutableContainer<PointList> c;
  Access::setForm(c, BROKEN_FORM);
  bool notDefault = true;
  EXPECT_EQ(PointList(), c.get(0));
  EXPECT_EQ(PointList(), c.get(0, notDefault));
  EXPECT_FALSE(notDefault);
  EXPECT_EQ("", errors.text());
  Access::setForm(c, Dense);
}

TEST(BrokenEmptyForm, SetAllReportsAndLeavesAnEmptyUsableDenseForm) {
  for (bool fromSparse : {false, true}) {
    SCOPED_TRACE(fromSparse ? "storage was Sparse" : "storage was Dense");
    CapturedErrors errors;
    orl::MutableContainer<PointList> c;
    if (fromSparse) {  // a Sparse form whose map is empty again
      c.set(0, onePoint(1));
      c.set(40, onePoint(1));
      c.set(0, PointList());
      c.set(40, PointList());
      ASSERT_EQ(Sparse, c.currentForm());
      ASSERT_TRUE(Access::hasSparseMap(c));
    }
    Access::setForm(c, BROKEN_FORM);
    c.setAll(onePoint(4));
    expectLines(errors.text(), {"::setAll("}, POINT_LIST_TYPE);
    EXPECT_EQ(Dense, c.currentForm());
    EXPECT_EQ(NO_INDEX, c.lowestId());
    EXPECT_EQ(NO_INDEX, c.highestId());
    EXPECT_EQ(0u, c.countNonDefault());
    EXPECT_FALSE(Access::hasSparseMap(c));
    EXPECT_EQ("", Access::brokenInvariant(c));
    EXPECT_EQ(onePoint(4), c.get(7));
    c.set(7, onePoint(8));  // usable afterwards
    EXPECT_EQ(onePoint(8), c.get(7));
    EXPECT_EQ(1u, c.countNonDefault());
  }
}

TEST(BrokenEmptyForm, DestructorReportsAndStillReleases) {
  CapturedErrors errors;
  {
    orl::MutableContainer<PointList> c;
    c.setAll(onePoint(1));
    Access::setForm(c, BROKEN_FORM);
  }
  expectLines(errors.text(), {"::~MutableContainer("}, POINT_LIST_TYPE);
}

TEST(BrokenEmptyForm, ValueHeldReplaceDefaultReports) {
  CapturedErrors errors;
  orl::MutableContainer<double> c;
  c.set(1, 4.0);
  DoubleAccess::setForm(c, BROKEN_FORM);
  c.replaceDefault(3.0);
  bool notDefault = true;
  EXPECT_EQ(3.0, c.get(1, notDefault));  // the fallback: the (new) default
  EXPECT_FALSE(notDefault);
  expectLines(errors.text(), {"::replaceDefault(", "::get("}, "double");
  DoubleAccess::setForm(c, Dense);
  EXPECT_EQ(4.0, c.get(1));
  EXPECT_EQ(3.0, c.get(0));
}

TEST(BrokenEmptyForm, ValueHeldGetSignatureNamesTheValueType) {
  CapturedErrors errors;
  orl::MutableContainer<double> c;
  c.set(1, 4.0);
  DoubleAccess::setForm(c, BROKEN_FORM);
  EXPECT_EQ(0.0, c.get(5));  // outside the covered range
  const std::string text = errors.text();
  DoubleAccess::setForm(c, Dense);
  // For example "... orl::MutableContainer<TYPE>::get(unsigned int) const [with TYPE = double;
  // ...]" or "... orl::MutableContainer<double>::get(const unsigned int) const [TYPE = double]".
  EXPECT_TRUE(std::regex_match(
      text, std::regex(".*MutableContainer<[A-Za-z]+>::get\\((const )?unsigned int\\) const "
                       "\\[.*TYPE = double.*\\]unexpected state value \\(serious bug\\)\n")))
      << text;
}

}  // namespace
