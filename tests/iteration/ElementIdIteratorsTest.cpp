// tests/iteration/ElementIdIteratorsTest.cpp: UINTIterator and GraphEltIterator.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/Graph.h"
#include "iteration/BasicIterators.h"
#include "tests/iteration/IterationFixtures.h"
#include "tests/support/CountingGraph.h"
#include "tests/support/ElementKinds.h"

namespace {

using orl::edge;
using orl::node;
using orl_test::CountingGraph;
using orl_test::drain;
using orl_test::EdgeKind;
using orl_test::elements;
using orl_test::ListSource;
using orl_test::NodeKind;

// ---- UINTIterator ----------------------------------------------------------

template <typename Kind>
class UINTIteratorTest : public ::testing::Test {};
using Kinds = ::testing::Types<NodeKind, EdgeKind>;
TYPED_TEST_SUITE(UINTIteratorTest, Kinds);

TYPED_TEST(UINTIteratorTest, EmptySourceYieldsNothing) {
  using T = typename TypeParam::Element;
  int destructions = 0;
  orl::UINTIterator<T> it(new ListSource<unsigned int>({}, &destructions));
  EXPECT_FALSE(it.hasNext());
}

TYPED_TEST(UINTIteratorTest, YieldsTheElementOfEachIdInOrder) {
  using T = typename TypeParam::Element;
  int destructions = 0;
  orl::UINTIterator<T> it(new ListSource<unsigned int>({0u, 2u, 4294967294u, 2u}, &destructions));
  EXPECT_EQ(elements<T>({0, 2, 4294967294u, 2}), drain<T>(it));
  EXPECT_FALSE(it.hasNext());
}

TYPED_TEST(UINTIteratorTest, AsksTheSourceOncePerCall) {
  using T = typename TypeParam::Element;
  int destructions = 0;
  auto* source = new ListSource<unsigned int>({3u, 5u}, &destructions);
  orl::UINTIterator<T> it(source);
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(T(3), it.next());
  EXPECT_EQ(1, source->hasNextCalls);
  EXPECT_EQ(1, source->nextCalls);
}

TYPED_TEST(UINTIteratorTest, DeletingTheAdapterDeletesTheSourceOnce) {
  using T = typename TypeParam::Element;
  int destructions = 0;
  orl::Iterator<T>* it =
      new orl::UINTIterator<T>(new ListSource<unsigned int>({1u}, &destructions));
  EXPECT_EQ(0, destructions);
  delete it;
  EXPECT_EQ(1, destructions);
}

TEST(UINTIteratorEdges, IdsZeroAndTwo) {
  int destructions = 0;
  orl::UINTIterator<edge> it(new ListSource<unsigned int>({0u, 2u}, &destructions));
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(0u, it.next().id);
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(2u, it.next().id);
  EXPECT_FALSE(it.hasNext());
}

// ---- GraphEltIterator ------------------------------------------------------

template <typename Kind>
class GraphEltIteratorTest : public ::testing::Test {
 protected:
  using T = typename Kind::Element;

  GraphEltIteratorTest() : root(orl::newGraph()) {
    Kind::fill(root.get(), 10);
    sub = root->addSubGraph();
  }
  // A sub-graph holding exactly the elements with these ids, wrapped so that
  // its membership tests are counted.
  CountingGraph& subGraphOf(std::initializer_list<unsigned int> ids) {
    for (unsigned int id : ids) Kind::addTo(sub, root.get(), id);
    counting = std::make_unique<CountingGraph>(sub);
    return *counting;
  }
  ListSource<T>* source(std::initializer_list<unsigned int> ids) {
    return new ListSource<T>(elements<T>(ids), &destructions);
  }

  std::unique_ptr<orl::Graph> root;
  orl::Graph* sub;  // owned by root
  std::unique_ptr<CountingGraph> counting;
  int destructions = 0;
};
TYPED_TEST_SUITE(GraphEltIteratorTest, Kinds);

TYPED_TEST(GraphEltIteratorTest, EmptySourceAsksNoMembership) {
  using T = typename TypeParam::Element;
  CountingGraph& graph = this->subGraphOf({1, 2});
  GraphEltIterator<T> it(&graph, this->source({}));
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(0, graph.totalTests());
}

TYPED_TEST(GraphEltIteratorTest, NullGraphLetsEveryElementThrough) {
  using T = typename TypeParam::Element;
  // Ids 42 and 4294967294 belong to no graph at all: nothing is asked.
  GraphEltIterator<T> it(nullptr, this->source({5, 42, 0, 4294967294u, 5}));
  EXPECT_EQ(elements<T>({5, 42, 0, 4294967294u, 5}), drain<T>(it));
}

TYPED_TEST(GraphEltIteratorTest, OnlyMembersPassAndEachIsAskedOnce) {
  using T = typename TypeParam::Element;
  CountingGraph& graph = this->subGraphOf({7});
  GraphEltIterator<T> it(&graph, this->source({4, 7, 9}));
  ASSERT_TRUE(it.hasNext());
  EXPECT_EQ(T(7), it.next());
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(1, graph.testsOf(T(4)));
  EXPECT_EQ(1, graph.testsOf(T(7)));
  EXPECT_EQ(1, graph.testsOf(T(9)));
  EXPECT_EQ(3, graph.totalTests());
}

TYPED_TEST(GraphEltIteratorTest, AllElementsFailingLeavesItExhaustedAtOnce) {
  using T = typename TypeParam::Element;
  CountingGraph& graph = this->subGraphOf({0, 1});
  ListSource<T>* source = this->source({4, 5, 6});
  GraphEltIterator<T> it(&graph, source);
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(3, graph.totalTests());
  EXPECT_EQ(3, source->nextCalls);
}

TYPED_TEST(GraphEltIteratorTest, MembersComeInSourceOrderWithoutRepeats) {
  using T = typename TypeParam::Element;
  CountingGraph& graph = this->subGraphOf({2, 3, 8});
  GraphEltIterator<T> it(&graph, this->source({8, 1, 3, 9, 2, 0}));
  EXPECT_EQ(elements<T>({8, 3, 2}), drain<T>(it));
  EXPECT_EQ(6, graph.totalTests());
}

TYPED_TEST(GraphEltIteratorTest, StaysOneElementAhead) {
  using T = typename TypeParam::Element;
  CountingGraph& graph = this->subGraphOf({1, 2, 3});
  ListSource<T>* source = this->source({1, 2, 3});
  GraphEltIterator<T> it(&graph, source);
  EXPECT_EQ(1, source->nextCalls);  // the constructor found the first element
  EXPECT_EQ(T(1), it.next());
  EXPECT_EQ(2, source->nextCalls);
  EXPECT_EQ(1, graph.testsOf(T(2)));  // already tested before it is asked for
}

TYPED_TEST(GraphEltIteratorTest, HasNextDoesNotTouchTheSource) {
  using T = typename TypeParam::Element;
  ListSource<T>* source = this->source({1, 2});
  GraphEltIterator<T> it(nullptr, source);
  const int hasNextCalls = source->hasNextCalls;
  const int nextCalls = source->nextCalls;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(hasNextCalls, source->hasNextCalls);
  EXPECT_EQ(nextCalls, source->nextCalls);
}

TYPED_TEST(GraphEltIteratorTest, ExhaustedItDoesNotReadTheSourceAgain) {
  using T = typename TypeParam::Element;
  ListSource<T>* source = this->source({3});
  GraphEltIterator<T> it(nullptr, source);
  EXPECT_EQ(T(3), it.next());
  const int hasNextCalls = source->hasNextCalls;
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(hasNextCalls, source->hasNextCalls);
  EXPECT_EQ(1, source->nextCalls);
}

TYPED_TEST(GraphEltIteratorTest, DeletingTheAdapterDeletesTheSourceOnce) {
  using T = typename TypeParam::Element;
  CountingGraph& graph = this->subGraphOf({1});
  orl::Iterator<T>* it = new GraphEltIterator<T>(&graph, this->source({1, 2}));
  EXPECT_EQ(0, this->destructions);
  delete it;
  EXPECT_EQ(1, this->destructions);
}

TEST(GraphEltIteratorNodes, RootGraphKeepsItsNodesOnly) {
  std::unique_ptr<orl::Graph> root(orl::newGraph());
  NodeKind::fill(root.get(), 3);
  int destructions = 0;
  GraphEltIterator<node> it(root.get(),
                            new ListSource<node>(elements<node>({2, 3, 0}), &destructions));
  EXPECT_EQ(elements<node>({2, 0}), drain<node>(it));
}

}  // namespace
