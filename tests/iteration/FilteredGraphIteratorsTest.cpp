// tests/iteration/FilteredGraphIteratorsTest.cpp: SGraphNodeIterator and
// SGraphEdgeIterator: selection by value, order, listening, ownership, pool.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "host/core/ThreadManager.h"
#include "iteration/BasicIterators.h"
#include "tests/iteration/IterationFixtures.h"
#include "tests/support/CountingGraph.h"
#include "tests/support/ElementKinds.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace {

using orl::Coord;
using orl_test::CountingGraph;
using orl_test::drain;
using orl_test::elements;
using PointList = std::vector<Coord>;

// One variant of the filtered iterator for one value type.
template <typename Kind, template <typename> class Filtered, bool LISTENS, typename V>
struct Variant {
  using Element = typename Kind::Element;
  using Value = V;
  using Iterator = Filtered<V>;
  using ElementKind = Kind;
  static constexpr bool listens = LISTENS;
};
template <typename V>
using NodeVariant = Variant<orl_test::NodeKind, orl::SGraphNodeIterator, true, V>;
template <typename V>
using EdgeVariant = Variant<orl_test::EdgeKind, orl::SGraphEdgeIterator, false, V>;

// A root graph with six elements of the variant's kind, its values in a
// container, and the iterators made over it.
template <typename VariantT>
class FilteredIteratorTest : public ::testing::Test {
 protected:
  using T = typename VariantT::Element;
  using V = typename VariantT::Value;
  using It = typename VariantT::Iterator;

  FilteredIteratorTest() : root(orl::newGraph()), counting(root.get()) {
    VariantT::ElementKind::fill(root.get(), 6);
  }
  // Everything an iterator over graph matching value yields.
  std::vector<T> matching(const orl::Graph* graph, const V& value) {
    std::unique_ptr<orl::Iterator<T>> it(new It(graph, values, value));
    return drain<T>(*it);
  }
  std::vector<T> matching(const V& value) { return matching(root.get(), value); }

  std::unique_ptr<orl::Graph> root;
  CountingGraph counting;  // counts what is asked of root
  orl::MutableContainer<V> values;
};

template <typename VariantT>
class PointListFilterTest : public FilteredIteratorTest<VariantT> {};
using PointListVariants = ::testing::Types<NodeVariant<PointList>, EdgeVariant<PointList>>;
TYPED_TEST_SUITE(PointListFilterTest, PointListVariants);

TYPED_TEST(PointListFilterTest, GraphWithoutElementsIsExhaustedAtOnce) {
  using It = typename TestFixture::It;
  std::unique_ptr<orl::Graph> empty(orl::newGraph());
  It it(empty.get(), this->values, PointList{});
  EXPECT_FALSE(it.hasNext());
}

TYPED_TEST(PointListFilterTest, SubGraphWithoutElementsIsExhaustedAtOnce) {
  using It = typename TestFixture::It;
  It it(this->root->addSubGraph(), this->values, PointList{});
  EXPECT_FALSE(it.hasNext());
}

// Element 2 holds the reference with one component moved by delta; the
// reference's components are all near 1.
struct ToleranceCase {
  const char* name;
  size_t point;
  size_t component;
  float value;
  bool matches;
};
const ToleranceCase kToleranceCases[] = {
    {"x of first point 0.0003 above", 0, 0, 1.0003f, true},
    {"x of first point 0.0003 below", 0, 0, 0.9997f, true},
    {"y of second point 0.0003 above", 1, 1, 1.0003f, true},
    {"z of second point 0.0003 below", 1, 2, 0.9997f, true},
    {"x of first point 0.0004 above", 0, 0, 1.0004f, false},
    {"x of first point 0.0004 below", 0, 0, 0.9996f, false},
    {"y of second point 0.0004 above", 1, 1, 1.0004f, false},
    {"z of second point 0.0004 below", 1, 2, 0.9996f, false},
};

TYPED_TEST(PointListFilterTest, MatchesWithinThePointTolerance) {
  using T = typename TestFixture::T;
  const PointList reference{Coord(1.f, 1.f, 1.f), Coord(1.f, 1.f, 1.f)};
  for (const ToleranceCase& c : kToleranceCases) {
    SCOPED_TRACE(c.name);
    PointList moved = reference;
    moved[c.point][c.component] = c.value;
    this->values.set(2, moved);
    const std::vector<T> expected = c.matches ? elements<T>({2}) : std::vector<T>{};
    EXPECT_EQ(expected, this->matching(reference));
  }
}

TYPED_TEST(PointListFilterTest, DefaultSelectsEveryElementWithoutValue) {
  using T = typename TestFixture::T;
  const PointList fallback{Coord(1.f, 2.f, 3.f)};
  this->values.setAll(fallback);
  this->values.set(1, PointList{Coord(5.f, 5.f, 5.f)});
  this->values.set(3, PointList{Coord(1.0002f, 2.f, 3.f)});  // equal to the default
  this->values.set(4, PointList{Coord(1.f, 2.f, 3.f), Coord(1.f, 2.f, 3.f)});
  EXPECT_EQ(elements<T>({0, 2, 3, 5}), this->matching(fallback));
  EXPECT_EQ(elements<T>({0, 2, 3, 5}), this->matching(PointList{Coord(1.0001f, 2.f, 3.f)}));
  EXPECT_EQ(elements<T>({1}), this->matching(PointList{Coord(5.f, 5.f, 5.f)}));
}

TYPED_TEST(PointListFilterTest, StoredValuesEqualToTheDefaultJoinTheDefaultHolders) {
  using T = typename TestFixture::T;
  const PointList reference{Coord(1.f, 1.f, 1.f)};
  this->values.setAll(PointList{Coord(4.f, 4.f, 4.f)});
  this->values.set(0, PointList{Coord(9.f, 9.f, 9.f)});
  this->values.set(2, PointList{Coord(1.0003f, 1.f, 1.f)});
  this->values.set(5, PointList{Coord(9.f, 9.f, 9.f)});
  // Element 2 keeps its own copy, which now equals the default.
  this->values.replaceDefault(reference);
  bool ownValue = false;
  this->values.get(2, ownValue);
  ASSERT_TRUE(ownValue);
  EXPECT_EQ(elements<T>({1, 2, 3, 4}), this->matching(reference));
}

TYPED_TEST(PointListFilterTest, ListsOfDifferentLengthsNeverMatch) {
  using T = typename TestFixture::T;
  const PointList one{Coord(1.f, 1.f, 1.f)};
  const PointList two{Coord(1.f, 1.f, 1.f), Coord(1.f, 1.f, 1.f)};
  this->values.set(1, one);
  this->values.set(3, two);
  EXPECT_EQ(elements<T>({1}), this->matching(one));
  EXPECT_EQ(elements<T>({3}), this->matching(two));
  // The default, the empty list, matches only the empty list.
  EXPECT_EQ(elements<T>({0, 2, 4, 5}), this->matching(PointList{}));
  EXPECT_EQ(std::vector<T>{}, this->matching(PointList{Coord(1.f, 1.f, 1.f), Coord(1.f, 1.f, 1.f),
                                                       Coord(1.f, 1.f, 1.f)}));
}

TYPED_TEST(PointListFilterTest, WalksTheGivenGraphInItsOwnOrder) {
  using T = typename TestFixture::T;
  orl::Graph* sub = this->root->addSubGraph();
  for (unsigned int id : {4u, 1u, 3u, 0u}) TypeParam::ElementKind::addTo(sub, this->root.get(), id);
  const PointList wanted{Coord(7.f, 8.f, 9.f)};
  for (unsigned int id : {1u, 2u, 3u, 4u, 5u}) this->values.set(id, wanted);
  EXPECT_EQ(elements<T>({4, 1, 3}), this->matching(sub, wanted));
}

TYPED_TEST(PointListFilterTest, KeepsItsOwnCopyOfTheReference) {
  using T = typename TestFixture::T;
  using It = typename TestFixture::It;
  this->values.set(1, PointList{Coord(1.f, 0.f, 0.f)});
  this->values.set(4, PointList{Coord(1.f, 0.f, 0.f)});
  PointList reference{Coord(1.f, 0.f, 0.f)};
  It it(this->root.get(), this->values, reference);
  reference[0] = Coord(0.f, 0.f, 0.f);
  reference.push_back(Coord(3.f, 3.f, 3.f));
  EXPECT_EQ(elements<T>({1, 4}), drain<T>(it));
}

TYPED_TEST(PointListFilterTest, NextReturnsTheCurrentElementThenMoves) {
  using T = typename TestFixture::T;
  using It = typename TestFixture::It;
  const PointList wanted{Coord(2.f, 2.f, 2.f)};
  this->values.set(2, wanted);
  this->values.set(5, wanted);
  It it(this->root.get(), this->values, wanted);
  ASSERT_TRUE(it.hasNext());
  EXPECT_TRUE(it.hasNext());  // asking again changes nothing
  EXPECT_EQ(T(2), it.next());
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(T(5), it.next());
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());  // exhausted is final
}

TYPED_TEST(PointListFilterTest, ListeningOnlyForTheNodeVariant) {
  using It = typename TestFixture::It;
  const int expected = TypeParam::listens ? 1 : 0;
  orl::Iterator<typename TestFixture::T>* it = new It(&this->counting, this->values, PointList{});
  EXPECT_EQ(expected, this->counting.startListeningCalls);
  EXPECT_EQ(0, this->counting.stopListeningCalls);
  EXPECT_EQ(static_cast<unsigned int>(expected), this->root->numberOfListeningIterators());
  drain(*it);
  EXPECT_EQ(0, this->counting.stopListeningCalls);
  delete it;
  EXPECT_EQ(expected, this->counting.startListeningCalls);
  EXPECT_EQ(expected, this->counting.stopListeningCalls);
  EXPECT_EQ(0u, this->root->numberOfListeningIterators());
}

TYPED_TEST(PointListFilterTest, AsksTheGraphForOneElementIterator) {
  using It = typename TestFixture::It;
  It it(&this->counting, this->values, PointList{});
  drain(it);
  EXPECT_EQ(TypeParam::listens ? 1 : 0, this->counting.nodeIteratorsCreated);
  EXPECT_EQ(TypeParam::listens ? 0 : 1, this->counting.edgeIteratorsCreated);
  EXPECT_EQ(0, this->counting.totalTests());  // walks the graph's own elements: no filter
}

TYPED_TEST(PointListFilterTest, DeletedObjectSlotIsReusedByTheSameThread) {
  using T = typename TestFixture::T;
  using It = typename TestFixture::It;
  auto& pool = It::_memoryChunkManager;
  const unsigned int thread = orl::ThreadManager::getThreadNumber();
  orl::Iterator<T>* first = new It(this->root.get(), this->values, PointList{});
  void* slot = static_cast<It*>(first);
  delete first;
  ASSERT_FALSE(pool.freeSlots(thread).empty());
  EXPECT_EQ(slot, pool.freeSlots(thread).front());
  orl::Iterator<T>* second = new It(this->root.get(), this->values, PointList{});
  EXPECT_EQ(slot, static_cast<void*>(static_cast<It*>(second)));
  delete second;
}

TYPED_TEST(PointListFilterTest, FailedGraphIteratorReleasesListeningAndSlot) {
  using It = typename TestFixture::It;
  auto& pool = It::_memoryChunkManager;
  const unsigned int thread = orl::ThreadManager::getThreadNumber();
  delete new It(this->root.get(), this->values, PointList{});  // a slot on top of the free list
  const std::vector<const void*> freeBefore = pool.freeSlots(thread);
  this->counting.failIteratorCreation = true;
  EXPECT_THROW(new It(&this->counting, this->values, PointList{}), std::bad_alloc);
  EXPECT_EQ(this->counting.startListeningCalls, this->counting.stopListeningCalls);
  EXPECT_EQ(0u, this->root->numberOfListeningIterators());
  EXPECT_EQ(freeBefore, pool.freeSlots(thread));
}

// Every value type the library keeps a pool for: two distinct values each.
template <typename V>
struct Samples;
template <>
struct Samples<std::vector<std::string>> {
  static std::vector<std::string> a() { return {"a"}; }
  static std::vector<std::string> b() { return {"b", "c"}; }
};
template <>
struct Samples<std::vector<orl::Color>> {
  static std::vector<orl::Color> a() { return {orl::Color(1, 2, 3)}; }
  static std::vector<orl::Color> b() { return {orl::Color(1, 2, 3, 4)}; }
};
template <>
struct Samples<PointList> {
  static PointList a() { return {}; }
  static PointList b() { return {Coord(1.f, 2.f, 3.f)}; }
};
template <>
struct Samples<std::vector<double>> {
  static std::vector<double> a() { return {0.5}; }
  static std::vector<double> b() { return {0.5, 1.5}; }
};
template <>
struct Samples<bool> {
  static bool a() { return false; }
  static bool b() { return true; }
};
template <>
struct Samples<std::vector<bool>> {
  static std::vector<bool> a() { return {true}; }
  static std::vector<bool> b() { return {false}; }
};
template <>
struct Samples<std::vector<int>> {
  static std::vector<int> a() { return {1, 2}; }
  static std::vector<int> b() { return {3}; }
};

template <typename VariantT>
class EveryPooledTypeTest : public FilteredIteratorTest<VariantT> {};
using EveryPooledVariant =
    ::testing::Types<NodeVariant<std::vector<std::string>>, EdgeVariant<std::vector<std::string>>,
                     NodeVariant<std::vector<orl::Color>>, EdgeVariant<std::vector<orl::Color>>,
                     NodeVariant<PointList>, EdgeVariant<PointList>,
                     NodeVariant<std::vector<double>>, EdgeVariant<std::vector<double>>,
                     NodeVariant<bool>, EdgeVariant<bool>, NodeVariant<std::vector<bool>>,
                     EdgeVariant<std::vector<bool>>, NodeVariant<std::vector<int>>,
                     EdgeVariant<std::vector<int>>>;
TYPED_TEST_SUITE(EveryPooledTypeTest, EveryPooledVariant);

TYPED_TEST(EveryPooledTypeTest, SelectsByEqualValue) {
  using T = typename TestFixture::T;
  using S = Samples<typename TestFixture::V>;
  this->values.setAll(S::a());
  this->values.set(1, S::b());
  this->values.set(3, S::b());
  EXPECT_EQ(elements<T>({1, 3}), this->matching(S::b()));
  EXPECT_EQ(elements<T>({0, 2, 4, 5}), this->matching(S::a()));
}

}  // namespace
