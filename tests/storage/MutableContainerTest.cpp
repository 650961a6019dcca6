// Tests of storage/MutableContainer.h for point lists: reads, writes, counting,
// bounds, form switching at the exact thresholds, defaults and ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "storage/MutableContainer.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/ContainerTestAccess.h"

namespace {

using orl::Dense;
using orl::NO_INDEX;
using orl::Sparse;
using orl::StorageState;
using storagetest::LiveCount;
using storagetest::onePoint;
using storagetest::PointList;

// NO_INDEX is the reserved id and is also what lowestId and highestId report for an empty
// container, so the largest id that can hold a value is one below it.
const unsigned int HIGHEST_VALID = NO_INDEX - 1;

// A container as the point-list property sets it up: empty list as default.
class PointListContainer : public ::testing::Test {
 protected:
  // The tests start from an explicit setAll; the first test also checks that a container without
  // this call reads the same.
  PointListContainer() { c.setAll(PointList()); }

  // A distinct non-default value per id.
  static PointList valueFor(unsigned int id) { return onePoint(static_cast<float>(id) + 1); }

  // Uses EXPECT rather than ASSERT, so one wrong write reports form, bounds and count together. A
  // failure names a line in this helper, which is why callers that loop add a SCOPED_TRACE.
  void expectShape(StorageState form, unsigned int low, unsigned int high, unsigned int count) {
    EXPECT_EQ(form, c.currentForm());
    EXPECT_EQ(low, c.lowestId());
    EXPECT_EQ(high, c.highestId());
    EXPECT_EQ(count, c.countNonDefault());
  }

  orl::MutableContainer<PointList> c;
};

// The probed ids include both ends of the id range and the reserved id itself, since a read of
// NO_INDEX must give the default too. An empty container has no range to cover, so storedSlots
// must be 0.
TEST_F(PointListContainer, FreshContainerReadsTheEmptyListEverywhere) {
  orl::MutableContainer<PointList> fresh;  // without the property's setAll
  for (orl::MutableContainer<PointList>* box : {&fresh, &c}) {
    for (unsigned int id : {0u, 1u, 12345u, HIGHEST_VALID, NO_INDEX}) {
      EXPECT_EQ(PointList(), box->get(id)) << id;
      // Starts as true so that the later false proves the call wrote the flag; the tests below
      // preset it to the opposite of the expected answer in the same way.
      bool notDefault = true;
      EXPECT_EQ(PointList(), box->get(id, notDefault)) << id;
      EXPECT_FALSE(notDefault) << id;
    }
    EXPECT_EQ(0u, box->countNonDefault());
    EXPECT_EQ(Dense, box->currentForm());
    EXPECT_EQ(NO_INDEX, box->lowestId());
    EXPECT_EQ(NO_INDEX, box->highestId());
    EXPECT_EQ(0u, box->storedSlots());
  }
  // The form tests further down derive their numbers from this ratio: a quarter of the covered ids
  // is the limit for staying Dense, and 1.5 times that limit is the one for leaving Sparse.
  EXPECT_EQ(0.25, orl::MutableContainerTestAccess<PointList>::densityRatio(c));
  EXPECT_FALSE(orl::MutableContainerTestAccess<PointList>::insideCompress(c));
}

// The second write lies below the first, so the Dense range has to grow downwards: 2..5 takes four
// slots for two values, and the slots for 3 and 4 are fillers.
TEST_F(PointListContainer, WritesAtFiveThenTwoCoverTwoToFive) {
  c.set(5, valueFor(5));
  expectShape(Dense, 5, 5, 1);
  EXPECT_EQ(1u, c.storedSlots());
  c.set(2, valueFor(2));
  expectShape(Dense, 2, 5, 2);
  EXPECT_EQ(4u, c.storedSlots());
  EXPECT_EQ(valueFor(2), c.get(2));
  EXPECT_EQ(valueFor(5), c.get(5));
  // Id 1000 is outside the range, so this reference is the shared default object. Comparing
  // addresses shows that ids 0, 1 and 6 outside the range and the fillers 3 and 4 all read that
  // object and not an equal copy.
  const PointList& defaultObject = c.get(1000);
  for (unsigned int id : {0u, 1u, 3u, 4u, 6u}) {
    bool notDefault = true;
    EXPECT_EQ(&defaultObject, &c.get(id, notDefault)) << id;
    EXPECT_FALSE(notDefault) << id;
  }
  for (unsigned int id : {2u, 5u}) {
    bool notDefault = false;
    EXPECT_EQ(valueFor(id), c.get(id, notDefault));
    EXPECT_TRUE(notDefault) << id;
  }
}

// One write and the shape expected right after it.
struct Step {
  unsigned int id;
  // True writes the empty list, which is the fixture's default, instead of valueFor(id).
  bool writeDefault;
  StorageState form;
  unsigned int low;
  unsigned int high;
  unsigned int count;
};

// One scenario, run on a container of its own. The name becomes part of the test's name, so
// googletest needs it to be unique and made of letters and digits.
struct ShapeCase {
  const char* name;
  // Applied in order to the same container, so the shape expected after a step depends on the
  // steps before it.
  std::vector<Step> steps;
};

// Ids a..b (inclusive) written with non-default values, in ascending order.
// The bounds stay low..high, except that a negative high follows the id
// written; the count rises by one from firstCount.
std::vector<Step> fill(unsigned int a, unsigned int b, StorageState form, unsigned int low,
                       long long high, unsigned int firstCount) {
  std::vector<Step> steps;
  // The call fill(1, 14, Sparse, 0, 39, 3) gives 14 steps with counts 3 to 16. The bound b must be
  // below the largest unsigned value, or id <= b would hold forever.
  for (unsigned int id = a; id <= b; ++id)
    steps.push_back({id, false, form, low, high < 0 ? id : static_cast<unsigned int>(high),
                     firstCount + (id - a)});
  return steps;
}
// The high parameter is a long long so that this marker stays distinct from every unsigned id,
// HIGHEST_VALID included.
const long long FOLLOW_ID = -1;

// Ids a..b reset to the default; the count falls by one from firstCount.
std::vector<Step> reset(unsigned int a, unsigned int b, StorageState form, unsigned int low,
                        unsigned int high, unsigned int firstCount) {
  std::vector<Step> steps;
  // The bounds are the same in each step because a reset does not narrow them. The call reset(0,
  // 20, Dense, 0, 20, 20) counts from 20 down to 0; firstCount must be at least b - a, or the
  // unsigned count wraps.
  for (unsigned int id = a; id <= b; ++id)
    steps.push_back({id, true, form, low, high, firstCount - (id - a)});
  return steps;
}

// Lets a case mix generated runs with single hand-written steps; the order of the parts is the
// order of the writes.
std::vector<Step> join(std::vector<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A non-default write picks the form from the range it would produce and the count held before it.
// For 0 then 10, the range has 11 ids, a quarter is 2.75, and the one value held is fewer, so the
// form turns Sparse. Going back needs more than 1.5 x 2.75 = 4.125 values: the write of 3 finds
// four and stays Sparse, the write of 4 finds five and turns Dense. A range under 11 ids is not
// converted, so 0 then 9 stays Dense although 1 is under 2.5.
const ShapeCase kShapeCases[] = {
    {"SpanNineStaysDense", {{0, false, Dense, 0, 0, 1}, {9, false, Dense, 0, 9, 2}}},
    {"SpanTenTurnsSparse", {{0, false, Dense, 0, 0, 1}, {10, false, Sparse, 0, 10, 2}}},
    {"SpanTenDownwardsTurnsSparse", {{10, false, Dense, 10, 10, 1}, {0, false, Sparse, 0, 10, 2}}},
    {"SparseTurnsDenseAboveThreeEighths",
     {{0, false, Dense, 0, 0, 1},
      {10, false, Sparse, 0, 10, 2},
      {1, false, Sparse, 0, 10, 3},
      {2, false, Sparse, 0, 10, 4},
      {3, false, Sparse, 0, 10, 5},
      {4, false, Dense, 0, 10, 6}}},
    // 0..39 holds limit 10: ten values are not under a quarter, eleven ids more are.
    {"DenseAtExactlyAQuarterStaysDense",
     join({fill(0, 9, Dense, 0, FOLLOW_ID, 1), {{39, false, Dense, 0, 39, 11}}})},
    {"DenseJustUnderAQuarterTurnsSparse",
     join({fill(0, 9, Dense, 0, FOLLOW_ID, 1), {{40, false, Sparse, 0, 40, 11}}})},
    // 0..39 in Sparse: 15 values are not above 1.5 x 10, 16 are.
    {"SparseAtExactlyThreeEighthsStaysSparse",
     join({{{0, false, Dense, 0, 0, 1}, {39, false, Sparse, 0, 39, 2}},
           fill(1, 14, Sparse, 0, 39, 3)})},
    {"SparseJustAboveThreeEighthsTurnsDense",
     join({{{0, false, Dense, 0, 0, 1}, {39, false, Sparse, 0, 39, 2}},
           fill(1, 14, Sparse, 0, 39, 3),
           {{15, false, Dense, 0, 39, 17}}})},
    {"OverwriteKeepsTheCount",
     {{3, false, Dense, 3, 3, 1},
      {3, false, Dense, 3, 3, 1},
      {7, false, Dense, 3, 7, 2},
      {7, false, Dense, 3, 7, 2}}},
    {"DefaultWritesNeverMoveBoundsOrForm",
     {{4, false, Dense, 4, 4, 1},
      {8, false, Dense, 4, 8, 2},
      {100, true, Dense, 4, 8, 2},
      {0, true, Dense, 4, 8, 2},
      {6, true, Dense, 4, 8, 2},
      {8, true, Dense, 4, 8, 1},
      {4, true, Dense, 4, 8, 0},
      {4, true, Dense, 4, 8, 0}}},
    {"SparseResetKeepsItsBounds",
     {{0, false, Dense, 0, 0, 1},
      {50, false, Sparse, 0, 50, 2},
      {50, true, Sparse, 0, 50, 1},
      {0, true, Sparse, 0, 50, 0},
      {70, true, Sparse, 0, 50, 0}}},
    // A reset Dense 0..20 holds nothing: the next value turns it Sparse over
    // the one stored id.
    {"ResetDenseTurnsSparseAtNextValue", join({fill(0, 20, Dense, 0, FOLLOW_ID, 1),
                                               reset(0, 20, Dense, 0, 20, 20),
                                               {{5, false, Sparse, 5, 5, 1}}})},
    // Narrowed Sparse bounds: 5..14 is under 11 ids and keeps its form however
    // full; 5..15 then converts.
    {"NarrowSparseRangeNeverConvertsUntilElevenIds", join({fill(0, 20, Dense, 0, FOLLOW_ID, 1),
                                                           reset(0, 20, Dense, 0, 20, 20),
                                                           {{5, false, Sparse, 5, 5, 1}},
                                                           {{6, false, Sparse, 5, 6, 2},
                                                            {7, false, Sparse, 5, 7, 3},
                                                            {8, false, Sparse, 5, 8, 4},
                                                            {9, false, Sparse, 5, 9, 5},
                                                            {10, false, Sparse, 5, 10, 6},
                                                            {11, false, Sparse, 5, 11, 7},
                                                            {12, false, Sparse, 5, 12, 8},
                                                            {13, false, Sparse, 5, 13, 9},
                                                            {14, false, Sparse, 5, 14, 10}},
                                                           {{15, false, Dense, 5, 15, 11}}})},
    {"SparseWritesBelowAndAboveWidenBounds",
     {{100, false, Dense, 100, 100, 1},
      {200, false, Sparse, 100, 200, 2},
      {50, false, Sparse, 50, 200, 3},
      {300, false, Sparse, 50, 300, 4},
      {300, true, Sparse, 50, 300, 3}}},
    {"HighestValidIdFarFromZeroIsSparse",
     {{HIGHEST_VALID, false, Dense, HIGHEST_VALID, HIGHEST_VALID, 1},
      {0, false, Sparse, 0, HIGHEST_VALID, 2},
      {HIGHEST_VALID, true, Sparse, 0, HIGHEST_VALID, 1}}},
};

// The shared fixture gives each case a new container with the empty list as default, and the
// interface supplies the case through GetParam().
class ContainerShape : public PointListContainer,
                       public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ContainerShape, FormBoundsAndCountAfterEachWrite) {
  // A plain model of the expected contents, kept beside the container. Larger ids such as 100 or
  // HIGHEST_VALID are not modelled; for them a step checks the shape but not the value read.
  std::vector<bool> holds(64, false);  // ids below 64 that hold their own value
  for (size_t k = 0; k < GetParam().steps.size(); ++k) {
    const Step& s = GetParam().steps[k];
    SCOPED_TRACE("step " + std::to_string(k) + ", id " + std::to_string(s.id));
    c.set(s.id, s.writeDefault ? PointList() : valueFor(s.id));
    if (s.id < holds.size()) holds[s.id] = !s.writeDefault;
    expectShape(s.form, s.low, s.high, s.count);
    // The helper's answer is a text, and an empty one means it found nothing to report; a failure
    // therefore prints the broken rule itself.
    EXPECT_EQ("", orl::MutableContainerTestAccess<PointList>::brokenInvariant(c));
    // Dense needs a slot for each id in its bounds, even after resets: 4..8 with no value left
    // still has five. Sparse keeps just the stored values, so its slots equal the count whatever
    // the bounds are.
    if (s.form == Dense)
      EXPECT_EQ(s.high - s.low + 1, c.storedSlots());
    else
      EXPECT_EQ(s.count, c.storedSlots());
    // Rereads the modelled ids after each step, so a conversion that drops or shifts a neighbour's
    // value is caught at the write that caused it. The ASSERT inside stops at the first mismatch
    // instead of reporting up to 64.
    for (unsigned int id = 0; id < holds.size(); ++id)
      ASSERT_EQ(holds[id] ? valueFor(id) : PointList(), c.get(id)) << "id " << id;
  }
}

// The generator replaces googletest's numeric suffix with the case name, so a single scenario can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(MutableContainer, ContainerShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The write of 30 already turns the form Sparse: 0..30 has 31 ids, a quarter is 7.75, and one
// value is held. After the resets the map is empty but the bounds stay 0..60, so the reads cover
// both the emptied range and the id just past it.
TEST_F(PointListContainer, ResetSparseReadsDefaultEverywhere) {
  for (unsigned int id : {0u, 30u, 60u}) c.set(id, valueFor(id));
  ASSERT_EQ(Sparse, c.currentForm());
  for (unsigned int id : {0u, 30u, 60u}) c.set(id, PointList());
  expectShape(Sparse, 0, 60, 0);
  EXPECT_EQ(0u, c.storedSlots());
  for (unsigned int id = 0; id <= 61; ++id) EXPECT_EQ(PointList(), c.get(id)) << id;
}

// Each write is compared with the default, here a point at 0, and not with what the element holds.
// That is why -0.0003 releases the stored 0.0004.
TEST_F(PointListContainer, ValuesWithinToleranceOfTheDefaultAreTheDefault) {
  c.setAll(onePoint(0));
  c.set(3, onePoint(0.0003f));  // within tolerance: the default, stores nothing
  expectShape(Dense, NO_INDEX, NO_INDEX, 0);
  // Equality of values could not tell a stored near-equal copy from the default, so this compares
  // addresses, and the next check compares the exact coordinate.
  EXPECT_EQ(&c.get(1000), &c.get(3));
  EXPECT_EQ(onePoint(0).front().x(), c.get(3).front().x());  // the default's own content

  c.set(3, onePoint(0.0004f));  // past the tolerance: stored
  expectShape(Dense, 3, 3, 1);
  EXPECT_EQ(0.0004f, c.get(3).front().x());

  c.set(3, onePoint(-0.0003f));  // back within tolerance: released
  expectShape(Dense, 3, 3, 0);
  EXPECT_EQ(&c.get(1000), &c.get(3));
}

// Covers a default write on an empty container, then one below, one inside and one above the range
// 10..12. None may add a slot or move a bound, so three slots remain.
TEST_F(PointListContainer, DefaultWriteToUnwrittenElementChangesNothing) {
  c.set(7, PointList());
  expectShape(Dense, NO_INDEX, NO_INDEX, 0);
  EXPECT_EQ(0u, c.storedSlots());
  c.set(10, valueFor(10));
  c.set(12, valueFor(12));
  c.set(3, PointList());
  c.set(11, PointList());
  c.set(500, PointList());
  expectShape(Dense, 10, 12, 2);
  EXPECT_EQ(3u, c.storedSlots());
}

TEST_F(PointListContainer, SetAllMakesEveryIdReadTheNewDefault) {
  const PointList v{orl::Coord(1, 1, 1), orl::Coord(2, 2, 2)};
  // Id 100 is what makes the second pass Sparse: 0..100 has 101 ids, a quarter is 25.25, and two
  // values are held. Both forms must end as the same empty Dense container.
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "from Sparse" : "from Dense");
    c.set(0, valueFor(0));
    c.set(4, valueFor(4));
    if (sparse) c.set(100, valueFor(100));
    ASSERT_EQ(sparse ? Sparse : Dense, c.currentForm());
    c.setAll(v);
    expectShape(Dense, NO_INDEX, NO_INDEX, 0);
    EXPECT_EQ(0u, c.storedSlots());
    for (unsigned int id : {0u, 4u, 50u, 100u, HIGHEST_VALID}) EXPECT_EQ(v, c.get(id)) << id;
    c.set(2, v);  // the new default: not stored
    expectShape(Dense, NO_INDEX, NO_INDEX, 0);
    // Puts the empty default back so that the second pass starts from the same state as the first.
    c.setAll(PointList());
  }
}

// get returns a reference into the container, so setAll has to take its copy of the argument
// before it releases the stored values and the old default. The second call repeats this with the
// default object as the argument.
TEST_F(PointListContainer, SetAllFromAValueItHolds) {
  c.set(5, valueFor(5));
  c.set(9, valueFor(9));
  c.setAll(c.get(5));  // the argument is released by the call itself
  EXPECT_EQ(valueFor(5), c.get(0));
  EXPECT_EQ(valueFor(5), c.get(9));
  c.setAll(c.get(123));  // the default itself
  EXPECT_EQ(valueFor(5), c.get(0));
  expectShape(Dense, NO_INDEX, NO_INDEX, 0);
}

// Ten values against a quarter of 0..200, which is 50.25, force the conversion inside this very
// write. The reference to element 3 must stay valid until the copy for 200 is made.
TEST_F(PointListContainer, SetFromAnotherElementsValue) {
  for (unsigned int id = 0; id < 10; ++id) c.set(id, valueFor(id));
  c.set(200, c.get(3));  // turns Sparse while the argument lives in the container
  ASSERT_EQ(Sparse, c.currentForm());
  EXPECT_EQ(valueFor(3), c.get(200));
  c.set(3, c.get(3));  // onto itself
  EXPECT_EQ(valueFor(3), c.get(3));
  EXPECT_EQ(11u, c.countNonDefault());
}

TEST_F(PointListContainer, ReplaceDefaultKeepsStoredValuesAndTheDefaultObject) {
  const PointList w = onePoint(9, 9, 9);
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "Sparse" : "Dense");
    // Clears what the previous pass left, including the default w; otherwise the write of w at 5
    // would count as a default write and store nothing.
    c.setAll(PointList());
    c.set(2, valueFor(2));
    c.set(5, w);  // its own copy, equal to the coming default
    // Widens the range to 2..40, which is 39 ids with a quarter of 9.75; two values held are
    // fewer, so the container turns Sparse.
    if (sparse) c.set(40, valueFor(40));
    const StorageState form = c.currentForm();
    const unsigned int low = c.lowestId(), high = c.highestId(), count = c.countNonDefault();
    ASSERT_EQ(sparse ? Sparse : Dense, form);
    // Id 3 is not written in either pass, so this refers to the default object: through a filler
    // slot in Dense, through a missing entry in Sparse.
    const PointList& defaultObject = c.get(3);

    c.replaceDefault(w);

    expectShape(form, low, high, count);
    EXPECT_EQ(&defaultObject, &c.get(3));  // same object, new content
    EXPECT_EQ(w, defaultObject);
    for (unsigned int id : {0u, 3u, 4u, 6u, 1000u}) EXPECT_EQ(w, c.get(id)) << id;
    EXPECT_EQ(valueFor(2), c.get(2));
    bool notDefault = false;
    EXPECT_EQ(w, c.get(5, notDefault));
    EXPECT_TRUE(notDefault);  // still its own copy, still counted
    EXPECT_NE(&defaultObject, &c.get(5));

    // What the default-value change then does for such an element.
    c.set(5, w, true);
    // Passing true resets the element although its own copy equals the default: the count drops by
    // one and the element reads the shared object again.
    EXPECT_EQ(count - 1, c.countNonDefault());
    EXPECT_EQ(&defaultObject, &c.get(5, notDefault));
    EXPECT_FALSE(notDefault);
  }
}

// Inside the Dense bounds a forced default lowers the count without asking whether the slot held a
// value. The count goes from 2 to 1 to 0 while ids 2 and 5 still read their values, so after such
// writes it is not the number of stored values. At zero it stops rather than wrapping.
TEST_F(PointListContainer, ForcedDefaultOnDefaultSlotLowersTheCountButNotBelowZero) {
  c.set(2, valueFor(2));
  c.set(5, valueFor(5));
  c.set(3, PointList(), true);  // slot 3 already has the default
  expectShape(Dense, 2, 5, 1);
  EXPECT_EQ(valueFor(2), c.get(2));
  EXPECT_EQ(valueFor(5), c.get(5));
  c.set(4, PointList(), true);
  expectShape(Dense, 2, 5, 0);
  c.set(4, PointList(), true);  // count already zero: stays zero
  c.set(3, PointList(), true);
  expectShape(Dense, 2, 5, 0);
  c.set(100, PointList(), true);  // outside the bounds: nothing at all
  expectShape(Dense, 2, 5, 0);

  orl::MutableContainer<PointList> empty;
  empty.set(0, PointList(), true);
  EXPECT_EQ(0u, empty.countNonDefault());
  EXPECT_EQ(NO_INDEX, empty.lowestId());
}

// Unlike Dense, Sparse can tell that id 20 has no entry, so the count stays 2. Releasing 40 lowers
// it to 1 but leaves the high bound at 40.
TEST_F(PointListContainer, ForcedDefaultInSparseOnlyReleasesStoredValues) {
  c.set(0, valueFor(0));
  c.set(40, valueFor(40));
  ASSERT_EQ(Sparse, c.currentForm());
  c.set(20, PointList(), true);
  expectShape(Sparse, 0, 40, 2);
  c.set(40, PointList(), true);
  expectShape(Sparse, 0, 40, 1);
}

// Callers may hold a reference across a conversion, so the change of form must hand over the
// stored objects themselves and not copies of them.
TEST_F(PointListContainer, ReferencesSurviveFormConversions) {
  for (unsigned int id = 0; id < 6; ++id) c.set(id, valueFor(id));
  const PointList* r0 = &c.get(0);
  bool notDefault = false;
  const PointList* r5 = &c.get(5, notDefault);
  const PointList* dflt = &c.get(3000);
  c.set(100, valueFor(100));  // 6 of 101: turns Sparse
  ASSERT_EQ(Sparse, c.currentForm());
  EXPECT_EQ(r0, &c.get(0));
  EXPECT_EQ(r5, &c.get(5));
  EXPECT_EQ(dflt, &c.get(3000));
  EXPECT_EQ(valueFor(0), *r0);
  // The range stays 0..100, so Dense needs more than 1.5 x 25.25 = 37.875 values. The write of 37
  // finds 38 held and converts; the remaining writes go to the Dense form.
  for (unsigned int id = 6; id < 60; ++id) c.set(id, valueFor(id));  // back to Dense
  ASSERT_EQ(Dense, c.currentForm());
  EXPECT_EQ(r0, &c.get(0));
  EXPECT_EQ(r5, &c.get(5));
  EXPECT_EQ(dflt, &c.get(3000));
  EXPECT_EQ(valueFor(5), *r5);
  EXPECT_EQ(dflt, &c.get(70));  // a filler slot of the regrown queue
}

// Storing at NO_INDEX would move a bound onto the marker for an empty container, so such writes
// are dropped. This is checked on an empty, a Dense and a Sparse container, with and without the
// forced flag.
TEST_F(PointListContainer, ReservedIdIsNeverStored) {
  c.set(NO_INDEX, valueFor(1));  // on the empty container
  expectShape(Dense, NO_INDEX, NO_INDEX, 0);
  EXPECT_EQ(0u, c.storedSlots());
  EXPECT_EQ(PointList(), c.get(NO_INDEX));
  EXPECT_EQ(PointList(), c.get(0));
  // The caller owns the returned iterator. A search that finds nothing gives an iterator without
  // elements, not a null pointer.
  std::unique_ptr<orl::IteratorValue> none(c.findAllValues(PointList(), false));
  ASSERT_NE(nullptr, none);
  EXPECT_FALSE(none->hasNext());

  c.set(HIGHEST_VALID, valueFor(1));  // the highest valid id is an ordinary id
  expectShape(Dense, HIGHEST_VALID, HIGHEST_VALID, 1);
  c.set(NO_INDEX, valueFor(2));
  c.set(NO_INDEX, PointList(), true);
  expectShape(Dense, HIGHEST_VALID, HIGHEST_VALID, 1);
  EXPECT_EQ(valueFor(1), c.get(HIGHEST_VALID));
  EXPECT_EQ(PointList(), c.get(NO_INDEX));

  c.set(0, valueFor(0));
  ASSERT_EQ(Sparse, c.currentForm());
  c.set(NO_INDEX, valueFor(2));
  expectShape(Sparse, 0, HIGHEST_VALID, 2);
  EXPECT_EQ(2u, c.storedSlots());
  EXPECT_EQ(PointList(), c.get(NO_INDEX));
}

TEST(MutableContainerOwnership, EveryStoredCopyIsReleasedExactlyOnce) {
  using Values = std::vector<LiveCount>;
  // The counter is static and shared between tests, so it is reset before the first container
  // exists. It counts list elements and not lists, so an empty default adds nothing to it.
  LiveCount::live = 0;
  {
    orl::MutableContainer<Values> c;
    auto value = [](int v) { return Values{LiveCount(v)}; };
    for (unsigned int id = 0; id < 20; ++id) c.set(id, value(id + 1));
    EXPECT_EQ(20, LiveCount::live);
    c.set(3, value(99));  // overwrite releases the old copy
    EXPECT_EQ(20, LiveCount::live);
    c.set(1000, value(7));  // to Sparse: nothing copied, nothing lost
    ASSERT_EQ(Sparse, c.currentForm());
    EXPECT_EQ(21, LiveCount::live);
    for (unsigned int id = 0; id < 10; ++id) c.set(id, Values());
    EXPECT_EQ(11, LiveCount::live);
    // The resets left the bounds at 0..1000, so Dense needs more than 375.375 values, and the
    // write of 385 finds 376. Afterwards the 11 older values and the 480 new ones must each be
    // alive once.
    for (unsigned int id = 20; id < 500; ++id) c.set(id, value(1));  // back to Dense
    ASSERT_EQ(Dense, c.currentForm());
    EXPECT_EQ(11 + 480, LiveCount::live);
    c.replaceDefault(value(5));  // the default object takes one element
    EXPECT_EQ(11 + 480 + 1, LiveCount::live);
    c.setAll(value(6));
    EXPECT_EQ(1, LiveCount::live);
    // Ids 0, 3, up to 87 keep about a third of the range filled, so the form stays Dense. The
    // expected 31 is these 30 values plus the one element in the default.
    for (unsigned int id = 0; id < 30; ++id) c.set(id * 3, value(8));
    EXPECT_EQ(31, LiveCount::live);
  }
  EXPECT_EQ(0, LiveCount::live);  // the destructor released values and default
  {
    orl::MutableContainer<Values> c;
    c.set(0, Values{LiveCount(1)});
    c.set(500, Values{LiveCount(2)});
    ASSERT_EQ(Sparse, c.currentForm());
    EXPECT_EQ(2, LiveCount::live);
  }
  EXPECT_EQ(0, LiveCount::live);  // released from the Sparse form too
}

}  // namespace
