// Tests of storage/IteratorVect.h and storage/IteratorHash.h, directly and as
// MutableContainer::findAllValues hands them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "storage/IteratorHash.h"
#include "storage/IteratorVect.h"
#include "storage/MutableContainer.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using orl::Dense;
using orl::NO_INDEX;
using orl::Sparse;
using storagetest::onePoint;
using storagetest::PointList;
using Ids = std::vector<unsigned int>;

// Ids in the order the iterator yields them.
Ids drain(orl::IteratorValue& it) {
  Ids ids;
  while (it.hasNext()) ids.push_back(it.next());
  return ids;
}

Ids sorted(Ids ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(IteratorVectOnSlots, YieldsMatchingIdsFromFirstId) {
  std::deque<double> slots{1, 2, 1, 3, 1};
  // The slot at index k stands for id 10 + k. The value 1 is in slots 0, 2 and 4, which gives ids
  // 10, 12 and 14.
  orl::IteratorVect<double> equal(1.0, true, slots, 10);
  EXPECT_EQ((Ids{10, 12, 14}), drain(equal));
  orl::IteratorVect<double> differ(1.0, false, slots, 10);
  EXPECT_EQ((Ids{11, 13}), drain(differ));
  orl::IteratorVect<double> none(7.0, true, slots, 10);
  EXPECT_FALSE(none.hasNext());
  EXPECT_EQ(5u, slots.size());  // untouched
}

TEST(IteratorVectOnSlots, EmptyMarkerEndsIterationAtOnce) {
  std::deque<double> slots{1, 2};
  // Both slots differ from 5 and would match, but NO_INDEX as the first id marks an empty
  // container and wins.
  orl::IteratorVect<double> it(5.0, false, slots, NO_INDEX);
  EXPECT_FALSE(it.hasNext());
  std::deque<double> empty;
  orl::IteratorVect<double> onEmpty(5.0, false, empty, 0);
  EXPECT_FALSE(onEmpty.hasNext());
}

TEST(IteratorVectOnSlots, HasNextReadsTheEndAtEachCall) {
  std::deque<double> slots{1, 2};
  orl::IteratorVect<double> it(0.0, false, slots, 0);
  EXPECT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());  // asking twice does not move
  EXPECT_EQ(0u, it.next());
  EXPECT_EQ(1u, it.next());
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
}

TEST(IteratorHashOnEntries, YieldsOnlyMatchingEntries) {
  std::unordered_map<unsigned int, double> entries{{4, 1.0}, {9, 2.0}, {16, 1.0}, {25, 3.0}};
  orl::IteratorHash<double> equal(1.0, true, entries);
  EXPECT_EQ((Ids{4, 16}), sorted(drain(equal)));
  orl::IteratorHash<double> differ(1.0, false, entries);
  EXPECT_EQ((Ids{9, 25}), sorted(drain(differ)));
  std::unordered_map<unsigned int, double> empty;
  orl::IteratorHash<double> onEmpty(1.0, false, empty);
  EXPECT_FALSE(onEmpty.hasNext());
  EXPECT_EQ(4u, entries.size());
}

TEST(IteratorHashOnEntries, FollowsTheMapsOwnOrder) {
  std::unordered_map<unsigned int, double> entries;
  // Multiplying by 7919 spreads the keys out, and id % 3 leaves 17 of the 50 entries at 0 for the
  // iterator to skip.
  for (unsigned int id = 0; id < 50; ++id) entries[id * 7919] = id % 3;
  Ids mapOrder;
  for (const auto& entry : entries)
    if (entry.second != 0) mapOrder.push_back(entry.first);
  orl::IteratorHash<double> it(0.0, false, entries);
  // Compared unsorted: both walks cross the same unchanged map, so they must meet the 33 remaining
  // entries in the same order.
  EXPECT_EQ(mapOrder, drain(it));
}

// A Dense container covering 2..5 with A at 2, B at 5 and the default at 3, 4,
// and the same values in a Sparse container.
class FoundValues : public ::testing::TestWithParam<bool> {
 protected:
  const PointList A = onePoint(2);
  const PointList B = {orl::Coord(5, 5, 5), orl::Coord(6, 6, 6)};

  FoundValues() {
    c.setAll(PointList());
    c.set(5, B);
    c.set(2, A);
    if (sparse()) {  // widen, convert, then take the extra id back out
      c.set(100, A);
      c.set(100, PointList());
    }
  }
  // GoogleTest sets the parameter before it builds the fixture, so the constructor can already
  // call this.
  bool sparse() const { return GetParam(); }
  std::unique_ptr<orl::IteratorValue> find(const PointList& v, bool equal) {
    return std::unique_ptr<orl::IteratorValue>(c.findAllValues(v, equal));
  }

  orl::MutableContainer<PointList> c;
};

TEST_P(FoundValues, ProducesTheIteratorOfTheForm) {
  ASSERT_EQ(sparse() ? Sparse : Dense, c.currentForm());
  auto it = find(PointList(), false);
  ASSERT_NE(nullptr, it);
  if (sparse())
    EXPECT_NE(nullptr, dynamic_cast<orl::IteratorHash<PointList>*>(it.get()));
  else
    EXPECT_NE(nullptr, dynamic_cast<orl::IteratorVect<PointList>*>(it.get()));
}

TEST_P(FoundValues, DefaultWithEqualFalseListsTheStoredElements) {
  auto it = find(PointList(), false);
  ASSERT_NE(nullptr, it);
  const Ids ids = drain(*it);
  // Only the Dense form yields ids in ascending order; Sparse follows its hash map, so there only
  // the sorted list can be compared.
  if (!sparse()) {
    EXPECT_EQ((Ids{2, 5}), ids);  // ascending
  }
  EXPECT_EQ((Ids{2, 5}), sorted(ids));
  EXPECT_FALSE(it->hasNext());
}

TEST_P(FoundValues, StoredValueWithEqualTrueListsItsHolders) {
  auto it = find(B, true);
  ASSERT_NE(nullptr, it);
  EXPECT_EQ((Ids{5}), drain(*it));
  // Floats near 5 and 6 are about 0.0000005 apart, so rounding hardly shifts the offsets: 0.0003
  // stays within the tolerance and finds id 5, while 0.0004 below does not.
  auto withinTolerance = find({orl::Coord(5.0003f, 5, 5), orl::Coord(6, 5.9997f, 6)}, true);
  EXPECT_EQ((Ids{5}), drain(*withinTolerance));
  auto pastTolerance = find({orl::Coord(5.0004f, 5, 5), orl::Coord(6, 6, 6)}, true);
  EXPECT_EQ(Ids{}, drain(*pastTolerance));
}

TEST_P(FoundValues, DefaultWithEqualTrueIsNotEnumerable) {
  EXPECT_EQ(nullptr, c.findAllValues(PointList(), true));
  EXPECT_EQ(nullptr, c.findAllValues({}));  // equal defaults to true
}

TEST_P(FoundValues, OtherValueWithEqualFalseDiffersByForm) {
  // Ids 3 and 4 hold the empty default, which differs from A, so the Dense form lists them along
  // with 5. Code that needs the same ids from both forms has to search with the default, as the
  // other tests here do.
  auto it = find(A, false);
  ASSERT_NE(nullptr, it);
  // Dense examines every covered id, default slots included; Sparse only
  // the stored elements.
  EXPECT_EQ(sparse() ? Ids{5} : (Ids{3, 4, 5}), sorted(drain(*it)));
}

TEST_P(FoundValues, NextValueCopiesTheValueOfTheIdItReturns) {
  // Two iterators over the same unchanged container run in step: one supplies the id, the other
  // must return the same id and deliver its value.
  auto byNext = find(PointList(), false);
  auto byValue = find(PointList(), false);
  // Starts with a point that no id holds, so a nextValue that wrote nothing would be caught.
  orl::TypedValueContainer<PointList> holder(onePoint(99));
  unsigned int lastId = NO_INDEX;
  int steps = 0;
  while (byNext->hasNext()) {
    ASSERT_TRUE(byValue->hasNext());
    lastId = byNext->next();
    EXPECT_EQ(lastId, byValue->nextValue(holder));
    EXPECT_EQ(c.get(lastId), holder.heldValue);
    EXPECT_NE(&c.get(lastId), &holder.heldValue);  // a copy
    ++steps;
  }
  EXPECT_EQ(2, steps);
  EXPECT_FALSE(byValue->hasNext());
  byValue.reset();
  byNext.reset();
  EXPECT_EQ(lastId == 2 ? A : B, holder.heldValue);  // the holder outlives the iterators
}

TEST_P(FoundValues, MixedNextAndNextValueStayInStep) {
  auto it = find(PointList(), false);
  orl::TypedValueContainer<PointList> holder;
  Ids ids;
  ASSERT_TRUE(it->hasNext());
  ids.push_back(it->next());
  ASSERT_TRUE(it->hasNext());
  ids.push_back(it->nextValue(holder));
  EXPECT_FALSE(it->hasNext());
  EXPECT_EQ((Ids{2, 5}), sorted(ids));
  EXPECT_EQ(c.get(ids[1]), holder.heldValue);
}

TEST_P(FoundValues, DeletingAnIteratorLeavesTheContainerAlone) {
  // Keeps the address of the stored list: the same address afterwards shows that the element was
  // not moved or replaced when the half-used iterator was deleted.
  const PointList* at2 = &c.get(2);
  {
    auto it = find(PointList(), false);
    it->next();
  }
  EXPECT_EQ(at2, &c.get(2));
  EXPECT_EQ(A, c.get(2));
  EXPECT_EQ(B, c.get(5));
  EXPECT_EQ(2u, c.countNonDefault());
  EXPECT_EQ(sparse() ? Sparse : Dense, c.currentForm());
}

TEST_P(FoundValues, EmptiedContainerYieldsNothing) {
  c.setAll(PointList());
  // An emptied container still gives an iterator here, one that is exhausted from the start; null
  // is the answer to a search for the holders of the default.
  auto it = find(PointList(), false);
  ASSERT_NE(nullptr, it);
  EXPECT_FALSE(it->hasNext());
  auto other = find(A, true);
  ASSERT_NE(nullptr, other);
  EXPECT_FALSE(other->hasNext());
}

INSTANTIATE_TEST_SUITE_P(MutableContainer, FoundValues, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sparse" : "Dense"; });

TEST(FoundValuesEdges, FreshContainerYieldsNothing) {
  orl::MutableContainer<PointList> c;
  std::unique_ptr<orl::IteratorValue> it(c.findAllValues(PointList(), false));
  ASSERT_NE(nullptr, it);
  EXPECT_FALSE(it->hasNext());
  std::unique_ptr<orl::IteratorValue> other(c.findAllValues(onePoint(1), true));
  ASSERT_NE(nullptr, other);
  EXPECT_FALSE(other->hasNext());
}

TEST(FoundValuesEdges, DenseRangeEndingAtTheHighestValidId) {
  orl::MutableContainer<PointList> c;
  // NO_INDEX - 1 is the highest valid id, so the number after the end of the range is the empty
  // marker itself, and the iterator must still stop there.
  c.set(NO_INDEX - 1, onePoint(1));
  c.set(NO_INDEX - 3, onePoint(3));
  ASSERT_EQ(Dense, c.currentForm());
  std::unique_ptr<orl::IteratorValue> it(c.findAllValues(PointList(), false));
  EXPECT_EQ((Ids{NO_INDEX - 3, NO_INDEX - 1}), drain(*it));
  // The id between the two holds the default and NO_INDEX - 1 holds another point; both differ
  // from the one searched for, so both are listed.
  std::unique_ptr<orl::IteratorValue> gaps(c.findAllValues(onePoint(3), false));
  EXPECT_EQ((Ids{NO_INDEX - 2, NO_INDEX - 1}), drain(*gaps));
}

TEST(FoundValuesEdges, LargeDenseRangeComesOutAscending) {
  orl::MutableContainer<PointList> c;
  Ids expected;
  // Ids are written from high to low, so the ascending order cannot come from the order of
  // writing. Multiples of 3 stay at the default, which leaves about two thirds of the range stored
  // and the container Dense.
  for (unsigned int id = 1000; id > 0; --id)
    if (id % 3 != 0) {
      c.set(id, onePoint(static_cast<float>(id % 5)));
      if (id % 5 != 0) expected.push_back(id);  // (0,0,0) is not the empty default
    }
  ASSERT_EQ(Dense, c.currentForm());
  // Id 7 holds (2, 0, 0) and is listed, id 10 holds (0, 0, 0) and is not. Id 3 was never written,
  // but its empty default differs from the point, so it is listed too and has to be filtered out
  // below.
  std::unique_ptr<orl::IteratorValue> it(c.findAllValues(onePoint(0), false));
  Ids ids = drain(*it);
  std::sort(expected.begin(), expected.end());
  Ids nonEmpty;
  for (unsigned int id : ids)
    if (!c.get(id).empty()) nonEmpty.push_back(id);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(expected, nonEmpty);
}

}  // namespace
