// tests/propertyqueries/QueriesTest.cpp: the point-list property's non-default
// queries, equality search and compare, for nodes and edges alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/StringProperty.h"
#include "host/core/ThreadManager.h"
#include "iteration/BasicIterators.h"
#include "tests/propertyqueries/PropertyKinds.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/ContainerTestAccess.h"
#include "tests/support/CountingGraph.h"

namespace {

using orl_test::CountingGraph;
using propertytest::drainAndDelete;
using propertytest::EdgeOps;
using propertytest::NodeOps;
using propertytest::onePoint;
using propertytest::PointList;
using propertytest::points;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

typedef ::testing::Types<NodeOps, EdgeOps> Kinds;

// A property that lets the tests reach its containers' private form.
class ExposedProperty : public orl::CoordVectorProperty {
 public:
  using orl::CoordVectorProperty::CoordVectorProperty;
  orl::MutableContainer<PointList>& container(NodeOps) { return nodeValues; }
  orl::MutableContainer<PointList>& container(EdgeOps) { return edgeValues; }
};

// A root graph with elements 0 .. 9 of the kind under test, seen through a
// CountingGraph that the properties are bound to, so that membership tests
// and graph iterators asked of the property's own graph are counted.
template <typename Kind>
class QueryFixture : public ::testing::Test {
 protected:
  QueryFixture() : root(orl::newGraph()), graph(root.get()) { Kind::fill(root.get(), 10); }

  // A sub-graph holding the elements with these ids, seen through a counter.
  CountingGraph& subGraph(std::initializer_list<unsigned int> ids) {
    orl::Graph* sub = root->addSubGraph();
    for (unsigned int id : ids) Kind::addTo(sub, root.get(), id);
    subCounters.push_back(std::make_unique<CountingGraph>(sub));
    return *subCounters.back();
  }
  int graphScans(const CountingGraph& g) const {
    return g.nodeIteratorsCreated + g.edgeIteratorsCreated;
  }

  std::unique_ptr<orl::Graph> root;
  CountingGraph graph;
  std::vector<std::unique_ptr<CountingGraph>> subCounters;
  const PointList a = onePoint(1, 2, 3);
  const PointList b = points({{4, 5, 6}, {7, 8, 9}});
};

// ---- Non-default queries.

template <typename Kind>
class NonDefaultQueries : public QueryFixture<Kind> {};
TYPED_TEST_SUITE(NonDefaultQueries, Kinds, propertytest::KindNames);

TYPED_TEST(NonDefaultQueries, NewPropertyHasNone) {
  for (const char* name : {"viewCoords", ""}) {
    orl::CoordVectorProperty p(&this->graph, name);
    for (const orl::Graph* g :
         {static_cast<const orl::Graph*>(nullptr), static_cast<const orl::Graph*>(&this->graph)}) {
      EXPECT_FALSE(TypeParam::hasNonDefault(p, g)) << "name '" << name << "'";
      EXPECT_EQ(0u, TypeParam::numberNonDefault(p, g)) << "name '" << name << "'";
      EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, g)), IsEmpty())
          << "name '" << name << "'";
    }
  }
}

// A named property answers for its own graph (or none) from its container
// alone: no membership test, and elements deleted from the graph still count.
TYPED_TEST(NonDefaultQueries, NamedPropertyTrustsItsContainerForItsOwnGraph) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 7, this->a);
  TypeParam::set(p, 3, this->b);
  TypeParam::set(p, 5, this->a);
  TypeParam::remove(this->root.get(), 5);

  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), ElementsAre(3u, 5u, 7u));
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, &this->graph)), ElementsAre(3u, 5u, 7u));
  EXPECT_EQ(3u, TypeParam::numberNonDefault(p, nullptr));
  EXPECT_EQ(3u, TypeParam::numberNonDefault(p, &this->graph));
  EXPECT_TRUE(TypeParam::hasNonDefault(p, nullptr));
  EXPECT_TRUE(TypeParam::hasNonDefault(p, &this->graph));
  EXPECT_EQ(0, this->graph.totalTests());
}

TYPED_TEST(NonDefaultQueries, NamedPropertyFiltersByAnotherGraphOncePerCandidate) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 3, this->a);
  TypeParam::set(p, 7, this->b);
  CountingGraph& onlySeven = this->subGraph({2, 7});
  CountingGraph& noneStored = this->subGraph({1, 2});

  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, &onlySeven)), ElementsAre(7u));
  EXPECT_EQ(1, onlySeven.testsOf(typename TypeParam::Element(3)));
  EXPECT_EQ(1, onlySeven.testsOf(typename TypeParam::Element(7)));
  EXPECT_EQ(2, onlySeven.totalTests());

  EXPECT_EQ(1u, TypeParam::numberNonDefault(p, &onlySeven));
  EXPECT_EQ(2u, TypeParam::numberNonDefault(p, nullptr));
  EXPECT_TRUE(TypeParam::hasNonDefault(p, &onlySeven));
  EXPECT_FALSE(TypeParam::hasNonDefault(p, &noneStored));
  EXPECT_EQ(0u, TypeParam::numberNonDefault(p, &noneStored));
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, &noneStored)), IsEmpty());
  EXPECT_EQ(0, this->graph.totalTests());
}

// The membership test of the first candidate is asked while the iterator is
// being built, before the caller reads anything.
TYPED_TEST(NonDefaultQueries, FilteredResultIsOneElementAhead) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 3, this->a);
  TypeParam::set(p, 7, this->b);
  CountingGraph& sub = this->subGraph({3, 7});

  std::unique_ptr<orl::Iterator<typename TypeParam::Element>> it(TypeParam::nonDefault(p, &sub));
  EXPECT_EQ(1, sub.totalTests());
  ASSERT_TRUE(it->hasNext());
  EXPECT_EQ(3u, it->next().id);
  EXPECT_EQ(2, sub.totalTests());
  ASSERT_TRUE(it->hasNext());
  EXPECT_EQ(7u, it->next().id);
  EXPECT_FALSE(it->hasNext());
  EXPECT_EQ(2, sub.totalTests());
}

// Without a name the property filters by its own graph even when no graph is
// given; the count and "any" for no graph still come from the container.
TYPED_TEST(NonDefaultQueries, UnnamedPropertyFiltersByItsOwnGraph) {
  orl::CoordVectorProperty p(&this->graph, "");
  TypeParam::set(p, 3, this->a);
  TypeParam::set(p, 7, this->b);
  TypeParam::set(p, 5, this->a);
  TypeParam::remove(this->root.get(), 5);

  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), ElementsAre(3u, 7u));
  EXPECT_EQ(3, this->graph.totalTests());
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, &this->graph)), ElementsAre(3u, 7u));
  EXPECT_EQ(3u, TypeParam::numberNonDefault(p, nullptr));
  EXPECT_EQ(2u, TypeParam::numberNonDefault(p, &this->graph));
  EXPECT_TRUE(TypeParam::hasNonDefault(p, nullptr));

  CountingGraph& onlySeven = this->subGraph({7});
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, &onlySeven)), ElementsAre(7u));
  EXPECT_EQ(1u, TypeParam::numberNonDefault(p, &onlySeven));
}

// An unnamed property whose only non-default element left the graph: the
// count says 1, the graph-filtered answers say none.
TYPED_TEST(NonDefaultQueries, UnnamedCountForNoGraphIncludesElementsOutsideIt) {
  orl::CoordVectorProperty p(&this->graph, "");
  TypeParam::set(p, 4, this->a);
  TypeParam::remove(this->root.get(), 4);

  EXPECT_TRUE(TypeParam::hasNonDefault(p, nullptr));
  EXPECT_EQ(1u, TypeParam::numberNonDefault(p, nullptr));
  EXPECT_FALSE(TypeParam::hasNonDefault(p, &this->graph));
  EXPECT_EQ(0u, TypeParam::numberNonDefault(p, &this->graph));
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), IsEmpty());
}

TYPED_TEST(NonDefaultQueries, UnnamedPropertyWithoutGraphYieldsEverything) {
  orl::CoordVectorProperty p(nullptr, "");
  TypeParam::set(p, 3, this->a);
  TypeParam::set(p, 7, this->b);
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), ElementsAre(3u, 7u));
  EXPECT_EQ(2u, TypeParam::numberNonDefault(p, nullptr));
}

TYPED_TEST(NonDefaultQueries, ElementsWrittenBackToTheDefaultAreNotListed) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 3, this->a);
  TypeParam::set(p, 4, this->b);
  TypeParam::set(p, 3, PointList());
  TypeParam::set(p, 4, onePoint(0.0003f) /* differs from the empty default */);
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), ElementsAre(4u));

  TypeParam::setAll(p, this->b);  // a new default, no stored value left
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), IsEmpty());
  EXPECT_FALSE(TypeParam::hasNonDefault(p, &this->graph));
}

// In the Sparse form the ids come in the hash map's order.
TYPED_TEST(NonDefaultQueries, SparseContainerYieldsTheSameElements) {
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  TypeParam::set(p, 0, this->a);
  TypeParam::set(p, 100, this->b);
  TypeParam::set(p, 50, this->a);
  ASSERT_EQ(orl::Sparse, TypeParam::values(p).currentForm());
  EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)),
              UnorderedElementsAre(0u, 50u, 100u));
  EXPECT_EQ(3u, TypeParam::numberNonDefault(p, nullptr));
}

// A container in an impossible form reports it and lists nothing; the query
// answers with an empty iterator instead of reading through a null one.
TYPED_TEST(NonDefaultQueries, BrokenContainerFormAnswersNothing) {
  ExposedProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 3, this->a);
  orl::MutableContainer<PointList>& values = p.container(TypeParam());
  orl::MutableContainerTestAccess<PointList>::setForm(values, storagetest::BROKEN_FORM);
  {
    orl::testsupport::CapturedStream errors(orl::testsupport::CapturedStream::ERRORS);
    EXPECT_THAT(drainAndDelete(TypeParam::nonDefault(p, nullptr)), IsEmpty());
    EXPECT_EQ(0u, TypeParam::numberNonDefault(p, &this->graph));
    EXPECT_FALSE(TypeParam::hasNonDefault(p, &this->graph));
    // One whole line per query (each lists through findAllValues).
    const std::string line =
        "orl::IteratorValue *orl::MutableContainer<std::vector<orl::Vector<float, 3, double, "
        "float>>>::findAllValues(typename orl::StoredType<TYPE>::ReturnedConstValue, bool) const "
        "[TYPE = std::vector<orl::Vector<float, 3, double, float>>]unexpected state value (serious "
        "bug)\n";
    EXPECT_EQ(line + line + line, errors.text());
  }
  orl::MutableContainerTestAccess<PointList>::setForm(values, orl::Dense);
}

// ---- Equality search.

template <typename Kind>
class EqualitySearch : public QueryFixture<Kind> {
 protected:
  typedef typename Kind::Element Element;
  typedef orl::SGraphNodeIterator<PointList> PooledNodes;
  typedef orl::SGraphEdgeIterator<PointList> PooledEdges;

  // The calling thread's free slots of the pool that serves this kind.
  std::vector<const void*> freeSlots() const {
    const unsigned int thread = orl::ThreadManager::getThreadNumber();
    if (std::is_same<Kind, NodeOps>::value)
      return orl::MemoryPool<PooledNodes>::_memoryChunkManager.freeSlots(thread);
    return orl::MemoryPool<PooledEdges>::_memoryChunkManager.freeSlots(thread);
  }
  bool isPooled(orl::Iterator<Element>* it) const {
    return dynamic_cast<PooledNodes*>(it) != nullptr || dynamic_cast<PooledEdges*>(it) != nullptr;
  }
};
TYPED_TEST_SUITE(EqualitySearch, Kinds, propertytest::KindNames);

// A value other than the default is listed by the container: every element
// storing it, in the graph or not, with no membership test and no graph walk.
TYPED_TEST(EqualitySearch, NonDefaultValueComesFromTheContainer) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 2, this->a);
  TypeParam::set(p, 3, this->b);
  TypeParam::set(p, 4, this->a);
  TypeParam::set(p, 6, this->a);
  TypeParam::remove(this->root.get(), 6);

  for (const orl::Graph* g :
       {static_cast<const orl::Graph*>(nullptr), static_cast<const orl::Graph*>(&this->graph)}) {
    auto* it = TypeParam::equalTo(p, this->a, g);
    EXPECT_FALSE(this->isPooled(it));
    EXPECT_THAT(drainAndDelete(it), ElementsAre(2u, 4u, 6u));
  }
  EXPECT_THAT(drainAndDelete(TypeParam::equalTo(p, onePoint(9, 9, 9), nullptr)), IsEmpty());
  EXPECT_EQ(0, this->graph.totalTests());
  EXPECT_EQ(0, this->graphScans(this->graph));
}

// The default is not listed by the container: the property's graph is
// walked, in its order, and every element reading the default is yielded.
TYPED_TEST(EqualitySearch, DefaultValueScansTheOwnGraph) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::setAll(p, this->b);
  TypeParam::set(p, 2, this->a);
  TypeParam::set(p, 5, this->a);
  TypeParam::set(p, 15, this->a);  // outside the graph
  TypeParam::remove(this->root.get(), 7);

  auto* it = TypeParam::equalTo(p, this->b, nullptr);
  EXPECT_TRUE(this->isPooled(it));
  EXPECT_THAT(drainAndDelete(it), ElementsAre(0u, 1u, 3u, 4u, 6u, 8u, 9u));
  EXPECT_EQ(1, this->graphScans(this->graph));
  // Within the tolerance of the default counts as the default.
  EXPECT_THAT(
      drainAndDelete(TypeParam::equalTo(p, points({{4.0003f, 5, 6}, {7, 8, 9}}), &this->graph)),
      ElementsAre(0u, 1u, 3u, 4u, 6u, 8u, 9u));
}

// Another graph is always walked, whatever the value.
TYPED_TEST(EqualitySearch, AnotherGraphIsAlwaysScanned) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 2, this->a);
  TypeParam::set(p, 4, this->a);
  TypeParam::set(p, 5, this->b);
  CountingGraph& sub = this->subGraph({5, 4, 1, 8});

  auto* stored = TypeParam::equalTo(p, this->a, &sub);
  EXPECT_TRUE(this->isPooled(stored));
  EXPECT_THAT(drainAndDelete(stored), ElementsAre(4u));
  EXPECT_THAT(drainAndDelete(TypeParam::equalTo(p, PointList(), &sub)), ElementsAre(1u, 8u));
  EXPECT_EQ(2, this->graphScans(sub));
  EXPECT_EQ(0, this->graphScans(this->graph));
}

TYPED_TEST(EqualitySearch, ValuesWithinTheToleranceAreFound) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 1, onePoint(1.0002f, 0, 0));
  TypeParam::set(p, 2, onePoint(1.0004f, 0, 0));
  TypeParam::set(p, 3, points({{1, 0, 0}, {1, 0, 0}}));
  EXPECT_THAT(drainAndDelete(TypeParam::equalTo(p, onePoint(1, 0, 0), nullptr)), ElementsAre(1u));
  CountingGraph& sub = this->subGraph({1, 2, 3});
  EXPECT_THAT(drainAndDelete(TypeParam::equalTo(p, onePoint(1, 0, 0), &sub)), ElementsAre(1u));
}

TYPED_TEST(EqualitySearch, SparseContainerFindsTheSameElements) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 0, this->a);
  TypeParam::set(p, 200, this->b);
  TypeParam::set(p, 100, this->a);
  ASSERT_EQ(orl::Sparse, TypeParam::values(p).currentForm());
  EXPECT_THAT(drainAndDelete(TypeParam::equalTo(p, this->a, nullptr)),
              UnorderedElementsAre(0u, 100u));
}

// A filtered graph iterator comes from the calling thread's pool, and its
// deletion puts the slot back on top of that thread's free list.
TYPED_TEST(EqualitySearch, GraphScanIteratorsComeFromThePool) {
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  auto* first = TypeParam::equalTo(p, PointList(), nullptr);
  const void* slot = first;
  delete first;
  ASSERT_FALSE(this->freeSlots().empty());
  EXPECT_EQ(slot, this->freeSlots().front());

  auto* second = TypeParam::equalTo(p, PointList(), nullptr);
  EXPECT_EQ(slot, static_cast<const void*>(second));
  EXPECT_THAT(drainAndDelete(second), ElementsAre(0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u));
}

// When building the graph scan fails, the slot taken for it goes back to the
// pool before the failure reaches the caller, on both scan paths.
TYPED_TEST(EqualitySearch, FailedGraphScanGivesItsSlotBack) {
  CountingGraph& sub = this->subGraph({1, 2});
  orl::CoordVectorProperty onSub(&sub, "viewCoords");
  orl::CoordVectorProperty p(&this->graph, "viewCoords");
  delete TypeParam::equalTo(p, PointList(), nullptr);  // the thread has a free slot now
  const std::vector<const void*> before = this->freeSlots();

  sub.failIteratorCreation = true;
  EXPECT_THROW(delete TypeParam::equalTo(p, this->a, &sub), std::bad_alloc);
  EXPECT_EQ(before, this->freeSlots());
  EXPECT_THROW(delete TypeParam::equalTo(onSub, PointList(), nullptr), std::bad_alloc);
  EXPECT_EQ(before, this->freeSlots());
  EXPECT_EQ(sub.startListeningCalls, sub.stopListeningCalls);
}

// A container in an impossible form cannot list its values: the search
// falls back to the graph scan (which then sees the default everywhere).
TYPED_TEST(EqualitySearch, BrokenContainerFormFallsBackToTheGraphScan) {
  ExposedProperty p(&this->graph, "viewCoords");
  TypeParam::set(p, 3, this->a);
  orl::MutableContainer<PointList>& values = p.container(TypeParam());
  orl::MutableContainerTestAccess<PointList>::setForm(values, storagetest::BROKEN_FORM);
  {
    orl::testsupport::CapturedStream errors(orl::testsupport::CapturedStream::ERRORS);
    auto* it = TypeParam::equalTo(p, this->a, nullptr);
    EXPECT_TRUE(this->isPooled(it));
    EXPECT_EQ(1, this->graphScans(this->graph));
    EXPECT_THAT(drainAndDelete(it), IsEmpty());
    EXPECT_THAT(errors.text(), ::testing::HasSubstr("findAllValues"));
  }
  orl::MutableContainerTestAccess<PointList>::setForm(values, orl::Dense);
}

// ---- compare.

struct CompareCase {
  const char* name;
  PointList first;
  PointList second;
  int expected;         // compare(first, second)
  int expectedSwapped;  // compare(second, first)
};

const float NaN = std::numeric_limits<float>::quiet_NaN();

const CompareCase kCompareCases[] = {
    {"BothEmpty", {}, {}, 0, 0},
    {"EmptyBeforeAnyPoint", {}, {{0, 0, 0}}, -1, 1},
    {"ProperPrefixFirst", {{0, 0, 0}}, {{0, 0, 0}, {1, 1, 1}}, -1, 1},
    {"XDecidesBeforeYAndZ", {{1, 0, 0}}, {{0, 5, 5}}, 1, -1},
    {"YDecidesWhenXIsWithinTolerance", {{0.0003f, 1, 0}}, {{0, 0, 9}}, 1, -1},
    {"ZDecidesLast", {{0, 0, 0.0004f}}, {{0, 0, 0}}, 1, -1},
    {"DifferenceWithinToleranceIsEqual", {{0, 0, 0}}, {{0.0003f, 0, 0}}, 0, 0},
    {"DifferenceJustPastToleranceOrders", {{1, 0, 0}}, {{1.0004f, 0, 0}}, -1, 1},
    {"FirstDifferingPointDecidesOverLength", {{0, 0, 0}, {9, 9, 9}}, {{1, 0, 0}}, -1, 1},
    {"LaterPointDecides", {{1, 1, 1}, {2, 0, 0}}, {{1, 1, 1}, {0, 3, 3}}, 1, -1},
    {"NanComponentNeitherOrdersNorDiffers", {{NaN, 0, 0}}, {{5, 0, 0}}, 0, 0},
    {"EqualLongLists", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, 0},
};

template <typename Kind>
void expectCompare(const CompareCase& c) {
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  Kind::set(p, 1, c.first);
  Kind::set(p, 2, c.second);
  EXPECT_EQ(c.expected, Kind::compare(p, 1, 2)) << Kind::KIND;
  EXPECT_EQ(c.expectedSwapped, Kind::compare(p, 2, 1)) << Kind::KIND;
  EXPECT_EQ(0, Kind::compare(p, 1, 1)) << Kind::KIND;
}

class CompareValues : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareValues, OrdersBothWays) {
  expectCompare<NodeOps>(GetParam());
  expectCompare<EdgeOps>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(PointLists, CompareValues, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Elements without a value of their own compare with the default.
TEST(CompareDefaults, ElementsWithoutValueReadTheDefault) {
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  EXPECT_EQ(0, p.compare(orl::node(1), orl::node(2)));
  EXPECT_EQ(0, p.compare(orl::edge(1), orl::edge(2)));
  p.setAllNodeValue(onePoint(1, 1, 1));
  p.setNodeValue(orl::node(2), onePoint(0, 0, 0));
  EXPECT_EQ(1, p.compare(orl::node(1), orl::node(2)));
  EXPECT_EQ(-1, p.compare(orl::node(2), orl::node(1)));
  EXPECT_EQ(0, p.compare(orl::node(1), orl::node(3)));
  EXPECT_EQ(0, p.compare(orl::edge(1), orl::edge(2)));  // edges untouched
}

// The host's other properties share the generic compare with their own
// value order: numbers, colour components red to alpha, texts.
TEST(CompareHostValueTypes, EachTypeOrdersByItsOwnOrder) {
  orl::DoubleProperty d(nullptr, "d");
  d.setNodeValue(orl::node(1), 1.5);
  d.setNodeValue(orl::node(2), 2.0);
  EXPECT_EQ(-1, d.compare(orl::node(1), orl::node(2)));
  EXPECT_EQ(1, d.compare(orl::node(2), orl::node(1)));
  EXPECT_EQ(0, d.compare(orl::node(3), orl::node(4)));

  orl::ColorProperty c(nullptr, "c");
  c.setEdgeValue(orl::edge(1), orl::Color(1, 200, 0, 0));
  c.setEdgeValue(orl::edge(2), orl::Color(2, 0, 0, 0));
  c.setEdgeValue(orl::edge(3), orl::Color(1, 200, 0, 1));
  EXPECT_EQ(-1, c.compare(orl::edge(1), orl::edge(2)));
  EXPECT_EQ(1, c.compare(orl::edge(2), orl::edge(1)));
  EXPECT_EQ(-1, c.compare(orl::edge(1), orl::edge(3)));
  EXPECT_EQ(0, c.compare(orl::edge(1), orl::edge(1)));

  orl::StringProperty s(nullptr, "s");
  s.setNodeValue(orl::node(1), "abc");
  s.setNodeValue(orl::node(2), "abd");
  s.setNodeValue(orl::node(3), "ab");
  EXPECT_EQ(-1, s.compare(orl::node(1), orl::node(2)));
  EXPECT_EQ(1, s.compare(orl::node(1), orl::node(3)));
  EXPECT_EQ(0, s.compare(orl::node(2), orl::node(2)));
}

}  // namespace
