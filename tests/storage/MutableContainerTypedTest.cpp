// Tests of storage/MutableContainer.h that must hold for every value type it
// is instantiated with: pointer-held (arrays, strings) and value-held
// (double, Color, int, bool).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "storage/MutableContainer.h"
#include "tests/storage/StorageTestSupport.h"
#include "types/Color.h"

namespace {

using orl::Color;
using orl::Coord;
using orl::Dense;
using orl::NO_INDEX;
using orl::Sparse;
using storagetest::PointList;

// The empty value (every container's first default) and two other values,
// distinct from it and from each other.
template <typename T>
struct Samples;
template <>
struct Samples<PointList> {
  static PointList a() { return {Coord(1, 2, 3)}; }
  static PointList b() { return {Coord(2, 2, 2), Coord(3, 3, 3)}; }
};
template <>
struct Samples<double> {
  static double a() { return 1.5; }
  static double b() { return -2.25; }
};
template <>
struct Samples<Color> {
  static Color a() { return Color(255, 0, 0); }
  static Color b() { return Color(0, 0, 255, 10); }
};
template <>
struct Samples<std::string> {
  static std::string a() { return "red"; }
  static std::string b() { return "blue"; }
};
template <>
struct Samples<int> {
  static int a() { return 7; }
  static int b() { return -3; }
};
template <>
struct Samples<std::vector<std::string>> {
  static std::vector<std::string> a() { return {"a"}; }
  static std::vector<std::string> b() { return {"b", "c"}; }
};
template <>
struct Samples<std::vector<Color>> {
  static std::vector<Color> a() { return {Color(1, 2, 3)}; }
  static std::vector<Color> b() { return {Color(4, 5, 6), Color()}; }
};
template <>
struct Samples<std::vector<double>> {
  static std::vector<double> a() { return {1.0}; }
  static std::vector<double> b() { return {2.0, 3.0}; }
};
template <>
struct Samples<std::vector<int>> {
  static std::vector<int> a() { return {1}; }
  static std::vector<int> b() { return {2, 3}; }
};
template <>
struct Samples<std::vector<bool>> {
  static std::vector<bool> a() { return {true}; }
  static std::vector<bool> b() { return {false, true}; }
};

template <typename T>
class AnyValueContainer : public ::testing::Test {
 protected:
  // T() value-initialises, which gives 0 for int and double, opaque black for Color and an empty
  // list or string otherwise. It must equal the default of a freshly built container.
  static T none() { return T(); }
  static T a() { return Samples<T>::a(); }
  static T b() { return Samples<T>::b(); }

  // Every id the iterator yields, sorted.
  static std::vector<unsigned int> drain(orl::IteratorValue* it) {
    // Takes ownership, so the iterator is deleted on both return paths and a caller must not use
    // the raw pointer again. Null comes back as an empty list, so a test that cares about null has
    // to check the pointer itself.
    std::unique_ptr<orl::IteratorValue> owned(it);
    std::vector<unsigned int> ids;
    if (owned == nullptr) return ids;
    while (owned->hasNext()) ids.push_back(owned->next());
    // The Sparse form yields ids in hash-map order, so sorting lets one expected list serve both
    // forms.
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  orl::MutableContainer<T> c;
};

using ValueTypes =
    ::testing::Types<PointList, double, Color, std::string, int, std::vector<std::string>,
                     std::vector<Color>, std::vector<double>, std::vector<int>, std::vector<bool>>;
// bool is left out because Samples needs three distinct values and bool has only two;
// BoolContainer covers it separately.
TYPED_TEST_SUITE(AnyValueContainer, ValueTypes);

TYPED_TEST(AnyValueContainer, FreshContainerReadsTheEmptyValue) {
  for (unsigned int id : {0u, 77u, NO_INDEX - 1, NO_INDEX}) {
    EXPECT_EQ(this->none(), this->c.get(id));
    // Starts as the opposite of the expected result, so the check fails if get leaves the flag
    // untouched.
    bool notDefault = true;
    EXPECT_EQ(this->none(), this->c.get(id, notDefault));
    EXPECT_FALSE(notDefault);
  }
  EXPECT_EQ(0u, this->c.countNonDefault());
  EXPECT_EQ(Dense, this->c.currentForm());
}

TYPED_TEST(AnyValueContainer, WritesReadBackAndAreCounted) {
  // Id 5 goes in before id 2, so the covered range has to grow downwards, and ids 3 and 4 become
  // gaps that read as the default.
  this->c.set(5, this->a());
  this->c.set(2, this->b());
  EXPECT_EQ(this->b(), this->c.get(2));
  EXPECT_EQ(this->none(), this->c.get(3));
  EXPECT_EQ(this->none(), this->c.get(4));
  EXPECT_EQ(this->a(), this->c.get(5));
  EXPECT_EQ(2u, this->c.countNonDefault());
  EXPECT_EQ(2u, this->c.lowestId());
  EXPECT_EQ(5u, this->c.highestId());
  bool notDefault = false;
  EXPECT_EQ(this->a(), this->c.get(5, notDefault));
  EXPECT_TRUE(notDefault);
  EXPECT_EQ(this->none(), this->c.get(4, notDefault));
  EXPECT_FALSE(notDefault);
  // Writing the default removes the element instead of storing it, so the count drops from 2 to 1.
  this->c.set(2, this->none());
  EXPECT_EQ(this->none(), this->c.get(2));
  EXPECT_EQ(1u, this->c.countNonDefault());
}

// Ids 0 to 10 span eleven ids. With two and with five of them stored the container must be Sparse,
// and the sixth write must take it back to Dense. The checks on both sides pin the switch to that
// write, so a change to the thresholds shows up here.
TYPED_TEST(AnyValueContainer, SwitchesFormsAtTheThresholds) {
  this->c.set(0, this->a());
  this->c.set(10, this->b());
  EXPECT_EQ(Sparse, this->c.currentForm());
  for (unsigned int id : {1u, 2u, 3u}) this->c.set(id, this->a());
  EXPECT_EQ(Sparse, this->c.currentForm());
  EXPECT_EQ(5u, this->c.countNonDefault());
  this->c.set(4, this->b());
  EXPECT_EQ(Dense, this->c.currentForm());
  EXPECT_EQ(6u, this->c.countNonDefault());
  EXPECT_EQ(0u, this->c.lowestId());
  EXPECT_EQ(10u, this->c.highestId());
  for (unsigned int id : {0u, 1u, 2u, 3u}) EXPECT_EQ(this->a(), this->c.get(id));
  for (unsigned int id : {4u, 10u}) EXPECT_EQ(this->b(), this->c.get(id));
  for (unsigned int id : {5u, 9u, 11u}) EXPECT_EQ(this->none(), this->c.get(id));
}

TYPED_TEST(AnyValueContainer, SetAllEmptiesAndInstallsTheDefault) {
  this->c.set(0, this->a());
  this->c.set(60, this->a());
  this->c.setAll(this->b());
  EXPECT_EQ(Dense, this->c.currentForm());
  // NO_INDEX as the lowest id marks an empty container: ids 0 and 60 are forgotten and read as b,
  // just like id 30, which was never written.
  EXPECT_EQ(NO_INDEX, this->c.lowestId());
  EXPECT_EQ(0u, this->c.countNonDefault());
  for (unsigned int id : {0u, 30u, 60u}) EXPECT_EQ(this->b(), this->c.get(id));
  this->c.set(1, this->none());  // no longer the default: stored
  EXPECT_EQ(1u, this->c.countNonDefault());
  EXPECT_EQ(this->none(), this->c.get(1));
}

TYPED_TEST(AnyValueContainer, ReplaceDefaultReachesEveryDefaultHolder) {
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "Sparse" : "Dense");
    // Both rounds share one container. The first leaves b as the default, so without this reset
    // the second would replace b by b and show nothing.
    this->c.setAll(this->none());
    this->c.set(2, this->a());
    this->c.set(5, this->a());
    if (sparse) this->c.set(90, this->a());
    this->c.replaceDefault(this->b());
    // In the Dense round 3 and 4 are gaps inside the range 2 to 5, while 0, 6 and 1000 lie outside
    // it; all of them must follow the new default.
    for (unsigned int id : {0u, 3u, 4u, 6u, 1000u}) EXPECT_EQ(this->b(), this->c.get(id)) << id;
    for (unsigned int id : {2u, 5u}) EXPECT_EQ(this->a(), this->c.get(id)) << id;
    EXPECT_EQ(sparse ? 3u : 2u, this->c.countNonDefault());
    this->c.set(3, this->b());  // the new default: nothing stored
    EXPECT_EQ(sparse ? 3u : 2u, this->c.countNonDefault());
  }
}

TYPED_TEST(AnyValueContainer, FindAllValuesListsTheSameIdsInBothForms) {
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "Sparse" : "Dense");
    this->c.setAll(this->none());
    this->c.set(2, this->a());
    this->c.set(5, this->b());
    this->c.set(7, this->a());
    // Writing id 200 stretches the range so that the container turns Sparse. Taking the value out
    // again leaves it Sparse with the same three ids as the Dense round, so the expected lists fit
    // both.
    if (sparse) {
      this->c.set(200, this->a());
      this->c.set(200, this->none());
    }
    ASSERT_EQ(sparse ? Sparse : Dense, this->c.currentForm());
    // Asking for ids that differ from the default lists the stored elements. The extra parentheses
    // keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<unsigned int>{2, 5, 7}),
              this->drain(this->c.findAllValues(this->none(), false)));
    EXPECT_EQ((std::vector<unsigned int>{2, 7}), this->drain(this->c.findAllValues(this->a())));
    EXPECT_EQ((std::vector<unsigned int>{5}), this->drain(this->c.findAllValues(this->b(), true)));
    // Ids that were never written hold the default too, so its holders cannot be listed and the
    // result is null, not an empty iterator.
    EXPECT_EQ(nullptr, this->c.findAllValues(this->none(), true));
  }
}

TYPED_TEST(AnyValueContainer, NextValueHandsOutEachValue) {
  this->c.set(3, this->a());
  this->c.set(4, this->b());
  // The checks below expect id 3 before id 4, which relies on the Dense form walking ids upwards;
  // the Sparse form gives no such order.
  std::unique_ptr<orl::IteratorValue> it(this->c.findAllValues(this->none(), false));
  ASSERT_NE(nullptr, it);
  orl::TypedValueContainer<TypeParam> holder;
  ASSERT_TRUE(it->hasNext());
  EXPECT_EQ(3u, it->nextValue(holder));
  EXPECT_EQ(this->a(), holder.heldValue);
  ASSERT_TRUE(it->hasNext());
  EXPECT_EQ(4u, it->nextValue(holder));
  EXPECT_EQ(this->b(), holder.heldValue);
  EXPECT_FALSE(it->hasNext());
}

TEST(BoolContainer, TwoValuesOneDefault) {
  orl::MutableContainer<bool> c;
  EXPECT_FALSE(c.get(4));
  c.set(4, true);
  c.set(6, false);  // the default
  EXPECT_TRUE(c.get(4));
  EXPECT_FALSE(c.get(5));
  EXPECT_EQ(1u, c.countNonDefault());
  EXPECT_EQ(4u, c.highestId());
  // With true as the default the roles swap: id 100 set to false is now the one stored value, and
  // the earlier write to id 4 no longer counts.
  c.setAll(true);
  EXPECT_TRUE(c.get(4));
  EXPECT_TRUE(c.get(100));
  c.set(100, false);
  EXPECT_FALSE(c.get(100));
  EXPECT_EQ(1u, c.countNonDefault());
}

// Values have no identity apart from their content: after replaceDefault an
// element whose value equals the new default is a default holder.
TEST(ValueHeldContainer, ReplaceDefaultTurnsEqualValuesIntoDefaultHolders) {
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "Sparse" : "Dense");
    orl::MutableContainer<double> c;
    c.set(2, 1.5);
    c.set(5, 2.5);
    if (sparse) c.set(80, 3.5);
    ASSERT_EQ(sparse ? Sparse : Dense, c.currentForm());
    c.replaceDefault(2.5);
    for (unsigned int id : {0u, 3u, 4u, 5u, 6u, 1000u}) EXPECT_EQ(2.5, c.get(id)) << id;
    EXPECT_EQ(1.5, c.get(2));
    bool notDefault = true;
    EXPECT_EQ(2.5, c.get(5, notDefault));
    EXPECT_FALSE(notDefault);
    EXPECT_EQ(sparse ? 2u : 1u, c.countNonDefault());
    // Dense keeps one slot for each id from 2 to 5, so 4 slots remain although only id 2 differs
    // from the default. Sparse drops the entry for id 5 and keeps those for 2 and 80.
    EXPECT_EQ(sparse ? 2u : 4u, c.storedSlots());
    EXPECT_EQ(2u, c.lowestId());  // bounds unchanged
    std::unique_ptr<orl::IteratorValue> it(c.findAllValues(2.5, false));
    std::vector<unsigned int> ids;
    while (it->hasNext()) ids.push_back(it->next());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(sparse ? (std::vector<unsigned int>{2, 80}) : (std::vector<unsigned int>{2}), ids);
    c.set(2, 2.5);  // now the default: released
    EXPECT_EQ(sparse ? 1u : 0u, c.countNonDefault());
  }
}

TEST(ValueHeldContainer, ColorDefaultIsOpaqueBlack) {
  orl::MutableContainer<Color> c;
  EXPECT_EQ(Color(0, 0, 0, 255), c.get(0));
  c.set(1, Color(0, 0, 0, 255));  // the default: not stored
  EXPECT_EQ(0u, c.countNonDefault());
  // Transparent black differs from the default only in alpha, so storing it shows that alpha takes
  // part in the comparison.
  c.set(1, Color(0, 0, 0, 0));
  EXPECT_EQ(Color(0, 0, 0, 0), c.get(1));
  EXPECT_EQ(1u, c.countNonDefault());
}

}  // namespace
