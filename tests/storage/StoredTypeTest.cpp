// Tests of storage/StoredType.h: how values are held, handed out and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "storage/StoredType.h"
#include "tests/storage/StorageTestSupport.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace {

using orl::Color;
using orl::Coord;
using orl::StoredType;
using storagetest::LiveCount;
using storagetest::PointList;

// Arrays and strings are held through pointers, everything else by value.
static_assert(std::is_same_v<StoredType<PointList>::StoredForm, PointList*>);
// Reads hand out a reference to the stored list, so no copy is made and the reference is only as
// good as the stored object's lifetime.
static_assert(std::is_same_v<StoredType<PointList>::ReturnedConstValue, const PointList&>);
static_assert(std::is_same_v<StoredType<PointList>::ReturnedValue, PointList&>);
static_assert(std::is_same_v<StoredType<std::string>::StoredForm, std::string*>);
static_assert(std::is_same_v<StoredType<std::string>::ReturnedConstValue, const std::string&>);
static_assert(std::is_same_v<StoredType<std::vector<bool>>::StoredForm, std::vector<bool>*>);
static_assert(std::is_same_v<StoredType<double>::StoredForm, double>);
static_assert(std::is_same_v<StoredType<double>::ReturnedConstValue, double>);
static_assert(std::is_same_v<StoredType<Color>::StoredForm, Color>);
static_assert(std::is_same_v<StoredType<Color>::ReturnedConstValue, Color>);
static_assert(StoredType<PointList>::HELD_BY_POINTER && StoredType<std::string>::HELD_BY_POINTER);
static_assert(!StoredType<double>::HELD_BY_POINTER && !StoredType<bool>::HELD_BY_POINTER);
// Point lists are copied as one block; lists of elements that are not plain
// bytes, and vector<bool>'s packed bits, go through the vector's own copy.
static_assert(StoredType<PointList>::COPIES_AS_BLOCK);
static_assert(StoredType<std::vector<Color>>::COPIES_AS_BLOCK);
static_assert(!StoredType<std::vector<bool>>::COPIES_AS_BLOCK);
static_assert(!StoredType<std::vector<std::string>>::COPIES_AS_BLOCK);
// LiveCount counts in its constructors and destructor; a block copy would skip the counting, so
// such elements must be copied one by one.
static_assert(!StoredType<std::vector<LiveCount>>::COPIES_AS_BLOCK);

// The float nearest the tolerance: a difference of exactly this is still equal.
const float AT_TOLERANCE = static_cast<float>(orl::POINT_TOLERANCE);
// The next float above the tolerance, so the at and past cases are one representable step apart.
const float PAST_TOLERANCE = std::nextafter(AT_TOLERANCE, 1.0f);
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

struct PointListCase {
  // Becomes the last part of the test name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  PointList a;
  PointList b;
  bool equal;
};

// The tolerance cases start from the origin, where subtracting zero leaves the given float
// unrounded. So 0.0003 passes, 0.0004 fails, and AT_TOLERANCE and PAST_TOLERANCE test the exact
// border in both signs.
const PointListCase kPointListCases[] = {
    {"BothEmpty", {}, {}, true},
    {"EmptyAgainstOne", {}, {Coord(0, 0, 0)}, false},
    {"SameSingle", {Coord(1, 2, 3)}, {Coord(1, 2, 3)}, true},
    {"XWithinTolerance", {Coord(0, 0, 0)}, {Coord(0.0003f, 0, 0)}, true},
    {"XPastTolerance", {Coord(0, 0, 0)}, {Coord(0.0004f, 0, 0)}, false},
    {"ExactlyAtTolerance", {Coord(0, 0, 0)}, {Coord(0, AT_TOLERANCE, 0)}, true},
    {"JustPastTolerance", {Coord(0, 0, 0)}, {Coord(0, PAST_TOLERANCE, 0)}, false},
    {"NegativeAtTolerance", {Coord(0, 0, 0)}, {Coord(0, 0, -AT_TOLERANCE)}, true},
    {"NegativePastTolerance", {Coord(0, 0, 0)}, {Coord(0, 0, -PAST_TOLERANCE)}, false},
    {"NaNComponentCountsAsEqual", {Coord(NOT_A_NUMBER, 1, 1)}, {Coord(5, 1, 1)}, true},
    {"LongerList", {Coord(1, 1, 1)}, {Coord(1, 1, 1), Coord(1, 1, 1)}, false},
    {"SameLengthLastDiffers",
     {Coord(1, 1, 1), Coord(2, 2, 2)},
     {Coord(1, 1, 1), Coord(2, 2, 3)},
     false},
    {"OrderMatters", {Coord(1, 0, 0), Coord(2, 0, 0)}, {Coord(2, 0, 0), Coord(1, 0, 0)}, false},
};

class PointListEquality : public ::testing::TestWithParam<PointListCase> {};

TEST_P(PointListEquality, ComparesSizeThenEveryPoint) {
  const PointListCase& c = GetParam();
  EXPECT_EQ(c.equal, StoredType<PointList>::equal(c.a, c.b));
  EXPECT_EQ(c.equal, StoredType<PointList>::equal(c.b, c.a));
}

INSTANTIATE_TEST_SUITE_P(StoredType, PointListEquality, ::testing::ValuesIn(kPointListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredTypeEquality, OtherArraysCompareElementsExactly) {
  EXPECT_TRUE(StoredType<std::vector<double>>::equal({1.0, 2.0}, {1.0, 2.0}));
  // 1.0 + 1e-12 is a different double from 1.0, so this check fails if the tolerance for points is
  // ever applied to arrays of doubles.
  EXPECT_FALSE(StoredType<std::vector<double>>::equal({1.0}, {1.0 + 1e-12}));
  EXPECT_FALSE(StoredType<std::vector<double>>::equal({1.0}, {1.0, 1.0}));
  EXPECT_TRUE(StoredType<std::vector<bool>>::equal({true, false}, {true, false}));
  EXPECT_FALSE(StoredType<std::vector<bool>>::equal({true, false}, {true, true}));
  EXPECT_TRUE(StoredType<std::vector<std::string>>::equal({"a", ""}, {"a", ""}));
  EXPECT_FALSE(StoredType<std::vector<std::string>>::equal({"a"}, {"A"}));
  EXPECT_TRUE(StoredType<std::vector<Color>>::equal({Color(1, 2, 3, 4)}, {Color(1, 2, 3, 4)}));
  EXPECT_FALSE(StoredType<std::vector<Color>>::equal({Color(1, 2, 3, 4)}, {Color(1, 2, 3, 5)}));
  EXPECT_TRUE(StoredType<std::vector<int>>::equal({}, {}));
}

TEST(StoredTypeEquality, ScalarsAndStringsUseTheirOwnEquality) {
  EXPECT_TRUE(StoredType<double>::equal(0.5, 0.5));
  EXPECT_FALSE(StoredType<double>::equal(0.5, 0.5000001));
  // The two zeros compare equal though their bits differ, and the NaN below does not equal itself,
  // so equality here follows the language's == and not the bytes.
  EXPECT_TRUE(StoredType<double>::equal(0.0, -0.0));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(StoredType<double>::equal(nan, nan));
  EXPECT_TRUE(StoredType<Color>::equal(Color(9, 8, 7, 6), Color(9, 8, 7, 6)));
  EXPECT_FALSE(StoredType<Color>::equal(Color(9, 8, 7, 6), Color(9, 8, 7, 255)));
  EXPECT_TRUE(StoredType<std::string>::equal("abc", "abc"));
  EXPECT_FALSE(StoredType<std::string>::equal("abc", "abc "));
  EXPECT_TRUE(StoredType<bool>::equal(false, false));
  EXPECT_FALSE(StoredType<int>::equal(1, 2));
}

TEST(StoredTypeOwnership, PointerFormCloneIsAFreshCopyAndDestroyReleasesIt) {
  using Traits = StoredType<std::vector<LiveCount>>;
  // The counter is static and shared by the whole program, so it is set to zero before counting.
  LiveCount::live = 0;
  {
    // The temporaries of the initializer list are gone by the end of this statement, which leaves
    // just the vector's own 2 elements alive.
    const std::vector<LiveCount> original{LiveCount(1), LiveCount(2)};
    ASSERT_EQ(2, LiveCount::live);
    // clone returns an object the caller owns: it copies both elements, taking the count from 2 to
    // 4, and the second clone below adds 2 more. Each needs its own destroy, after which only the
    // original's 2 remain.
    Traits::StoredForm copy = Traits::clone(original);
    EXPECT_EQ(4, LiveCount::live);
    EXPECT_NE(&original, copy);
    EXPECT_TRUE(Traits::equal(original, Traits::valueOf(copy)));
    EXPECT_EQ(copy, &Traits::valueOf(copy));
    EXPECT_TRUE(Traits::isSameStored(copy, copy));
    Traits::StoredForm other = Traits::clone(original);
    EXPECT_FALSE(Traits::isSameStored(copy, other));  // same content, other object
    Traits::destroy(other);
    Traits::destroy(copy);
    EXPECT_EQ(2, LiveCount::live);
  }
  EXPECT_EQ(0, LiveCount::live);
}

// n points whose bits all differ, with a negative zero and a NaN payload
// among them: a block copy must reproduce every bit.
PointList distinctBits(size_t n) {
  PointList list(n);
  // x alone tells the points apart, so a dropped or shifted point shows. For i = 3 this gives
  // (3.5, -3, 1), and for i = 0 y is a negative zero.
  for (size_t i = 0; i < n; ++i) list[i] = Coord(float(i) + 0.5f, -float(i), float(i % 7) / 3);
  // Values that a point-list comparison would blur: -0 equals 0, and a NaN component counts as
  // equal. They go into point 1, so a list of one point does not have them.
  if (n > 1) list[1] = Coord(-0.0f, std::numeric_limits<float>::denorm_min(), NOT_A_NUMBER);
  return list;
}

bool sameBits(const PointList& a, const PointList& b) {
  // Compares bytes because the list's own comparison allows a tolerance. The empty check comes
  // before memcmp since data() of an empty vector may be null, which memcmp must not be given.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Coord)) == 0);
}

TEST(StoredTypeCopies, CloneOfAPointListIsABitExactListOfItsOwn) {
  using Traits = StoredType<PointList>;
  for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(1000), size_t(70000)}) {
    const PointList original = distinctBits(n);
    Traits::StoredForm copy = Traits::clone(original);
    EXPECT_TRUE(sameBits(original, *copy)) << n << " points";
    EXPECT_EQ(n, copy->capacity()) << n << " points";  // as the vector's own copy
    // Two empty lists may both report a null data pointer, so separate storage can only be checked
    // when there are points.
    if (n > 0) {
      EXPECT_NE(original.data(), copy->data()) << n << " points";
    }
    Traits::destroy(copy);
  }
}

// The same result as the vector's assignment, storage included: kept when
// it holds the new size, replaced by storage of exactly that size otherwise.
TEST(StoredTypeCopies, AssignInPlaceOfPointListsCopiesEveryBit) {
  using Traits = StoredType<PointList>;
  // A clone's capacity equals its size, so from is also the capacity at hand: going from 40 to 7
  // fits and keeps the storage, while going from 7 to 40 does not and must end with a capacity of
  // exactly 40.
  const struct {
    const char* name;
    size_t from, to;
    bool keepsStorage;
  } cases[] = {
      {"shrinking", 40, 7, true},
      {"to the same size", 40, 40, true},
      {"growing", 7, 40, false},
      {"to the empty list", 40, 0, true},
      {"from the empty list", 0, 5, false},
      {"empty to empty", 0, 0, true},
  };
  for (const auto& c : cases) {
    Traits::StoredForm target = Traits::clone(distinctBits(c.from));
    const size_t capacityBefore = target->capacity();
    const Coord* storageBefore = target->data();
    const PointList value = distinctBits(c.to);
    Traits::assignInPlace(target, value);
    EXPECT_TRUE(sameBits(value, *target)) << c.name;
    if (c.keepsStorage) {
      EXPECT_EQ(storageBefore, target->data()) << c.name;
      EXPECT_EQ(capacityBefore, target->capacity()) << c.name;
    } else {
      EXPECT_EQ(c.to, target->capacity()) << c.name;
    }
    Traits::destroy(target);
  }
}

TEST(StoredTypeOwnership, AssignInPlaceKeepsTheObject) {
  using Traits = StoredType<PointList>;
  Traits::StoredForm stored = Traits::clone(PointList());
  const PointList* before = stored;
  Traits::assignInPlace(stored, storagetest::onePoint(4));
  // The object must stay at its address, since references handed out earlier refer to it.
  EXPECT_EQ(before, stored);
  EXPECT_EQ(storagetest::onePoint(4), *stored);
  // Source and target are the same object here, so an implementation that cleared the target first
  // would lose the point.
  Traits::assignInPlace(stored, *stored);  // from itself
  EXPECT_EQ(storagetest::onePoint(4), *stored);
  Traits::destroy(stored);

  double value = StoredType<double>::clone(2.5);
  StoredType<double>::assignInPlace(value, 7.0);
  EXPECT_EQ(7.0, value);
  // Without a pointer there is no identity to compare, so isSameStored goes by the value.
  EXPECT_TRUE(StoredType<double>::isSameStored(7.0, value));
  EXPECT_FALSE(StoredType<double>::isSameStored(7.5, value));
}

}  // namespace
