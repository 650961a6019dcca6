// tests/property/DefaultValueChangeTest.cpp: setNodeDefaultValue and
// setEdgeDefaultValue keep what every element of the property's graph reads,
// silently, and adjust what is stored.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "storage/StorageState.h"
#include "tests/property/PropertyTestSupport.h"
#include "tests/support/RecordingListener.h"

namespace orl::testsupport {
namespace {

template <class Kit>
class DefaultValueChange : public PropertyFixture<Kit> {};
TYPED_TEST_SUITE(DefaultValueChange, AllKits, KitNames);

TYPED_TEST(DefaultValueChange, GraphNodesKeepWhatTheyReadAndStoredCountsFollow) {
  auto* p = this->prop;
  const auto& n = this->nodes;
  p->setNodeValue(n[0], TypeParam::a());  // already holds the new default
  p->setNodeValue(n[1], TypeParam::b());  // differs from both defaults
  ASSERT_EQ(this->storedNodes(), 2u);
  this->listener.clear();

  p->setNodeDefaultValue(TypeParam::a());

  EXPECT_EQ(p->getNodeDefaultValue(), TypeParam::a());
  EXPECT_EQ(p->getNodeValue(n[0]), TypeParam::a());
  EXPECT_FALSE(this->storesNode(n[0]));  // became a default holder
  EXPECT_EQ(p->getNodeValue(n[1]), TypeParam::b());
  EXPECT_TRUE(this->storesNode(n[1]));
  for (int i = 2; i < 5; ++i) {  // read the old default: now stored
    EXPECT_EQ(p->getNodeValue(n[i]), TypeParam::empty()) << i;
    EXPECT_TRUE(this->storesNode(n[i])) << i;
  }
  // Node 0 gave its copy up, nodes 2 to 4 took one each.
  EXPECT_EQ(this->storedNodes(), 4u);
  EXPECT_TRUE(this->listener.events.empty());
}

TYPED_TEST(DefaultValueChange, ElementsOutsideTheGraphAndNewElementsReadTheNewDefault) {
  auto* p = this->prop;
  p->setNodeValue(this->outsideNode(), TypeParam::b());
  p->setNodeDefaultValue(TypeParam::c());
  EXPECT_EQ(p->getNodeValue(node(101)), TypeParam::c());            // outside, nothing stored
  EXPECT_EQ(p->getNodeValue(this->outsideNode()), TypeParam::b());  // outside, stored
  EXPECT_EQ(p->getNodeValues().get(70000), TypeParam::c());         // the container agrees
  const node later = this->graph->addNode();
  EXPECT_EQ(p->getNodeValue(later), TypeParam::c());
  EXPECT_FALSE(this->storesNode(later));
  for (const node n : this->nodes) EXPECT_EQ(p->getNodeValue(n), TypeParam::empty()) << n.id;
}

TYPED_TEST(DefaultValueChange, EdgesAreTheSameWithTheGraphsEdges) {
  auto* p = this->prop;
  p->setEdgeValue(this->edges[4], TypeParam::b());
  p->setEdgeValue(this->edges[2], TypeParam::c());
  this->listener.clear();
  p->setEdgeDefaultValue(TypeParam::b());
  EXPECT_EQ(p->getEdgeDefaultValue(), TypeParam::b());
  EXPECT_EQ(p->getEdgeValue(this->edges[4]), TypeParam::b());
  EXPECT_FALSE(this->storesEdge(this->edges[4]));
  EXPECT_EQ(p->getEdgeValue(this->edges[2]), TypeParam::c());
  for (int i : {0, 1, 3}) EXPECT_EQ(p->getEdgeValue(this->edges[i]), TypeParam::empty()) << i;
  EXPECT_EQ(this->storedEdges(), 4u);  // edges 0, 1, 2, 3
  EXPECT_EQ(p->getEdgeValue(this->outsideEdge()), TypeParam::b());
  EXPECT_TRUE(this->listener.events.empty());
}

TYPED_TEST(DefaultValueChange, NodeDefaultChangeLeavesEdgesAloneAndTheReverse) {
  auto* p = this->prop;
  p->setNodeValue(this->nodes[2], TypeParam::c());
  p->setEdgeValue(this->edges[2], TypeParam::c());
  this->listener.clear();
  p->setNodeDefaultValue(TypeParam::a());
  EXPECT_EQ(p->getEdgeDefaultValue(), TypeParam::empty());
  EXPECT_EQ(this->storedEdges(), 1u);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(p->getEdgeValue(this->edges[i]), TypeParam::empty());
  EXPECT_EQ(p->getEdgeValue(this->edges[2]), TypeParam::c());

  const unsigned int nodesStored = this->storedNodes();
  p->setEdgeDefaultValue(TypeParam::b());
  EXPECT_EQ(p->getNodeDefaultValue(), TypeParam::a());
  EXPECT_EQ(this->storedNodes(), nodesStored);
  EXPECT_EQ(p->getNodeValue(this->nodes[2]), TypeParam::c());
  EXPECT_EQ(p->getNodeValue(this->nodes[0]), TypeParam::empty());
  EXPECT_EQ(p->getNodeValue(this->outsideNode()), TypeParam::a());
  EXPECT_TRUE(this->listener.events.empty());
}

TYPED_TEST(DefaultValueChange, TheCurrentDefaultChangesNothing) {
  auto* p = this->prop;
  p->setNodeValue(this->nodes[1], TypeParam::a());
  this->listener.clear();
  p->setNodeDefaultValue(TypeParam::empty());
  p->setEdgeDefaultValue(TypeParam::empty());
  EXPECT_EQ(this->storedNodes(), 1u);
  EXPECT_EQ(this->storedEdges(), 0u);
  EXPECT_FALSE(this->storesNode(this->nodes[0]));
  EXPECT_EQ(p->getNodeValue(this->nodes[1]), TypeParam::a());
  EXPECT_TRUE(this->listener.events.empty());
}

TYPED_TEST(DefaultValueChange, ChangingBackRestoresTheFormerStorage) {
  auto* p = this->prop;
  p->setNodeValue(this->nodes[3], TypeParam::b());
  p->setNodeDefaultValue(TypeParam::a());
  p->setNodeDefaultValue(TypeParam::empty());
  EXPECT_EQ(p->getNodeDefaultValue(), TypeParam::empty());
  EXPECT_EQ(this->storedNodes(), 1u);
  EXPECT_TRUE(this->storesNode(this->nodes[3]));
  for (int i : {0, 1, 2, 4}) {
    EXPECT_EQ(p->getNodeValue(this->nodes[i]), TypeParam::empty()) << i;
    EXPECT_FALSE(this->storesNode(this->nodes[i])) << i;
  }
}

TYPED_TEST(DefaultValueChange, AGraphWithoutNodesOnlySwapsTheDefault) {
  std::unique_ptr<Graph> bare(newGraph());
  typename TypeParam::Property p(bare.get(), "bare");
  p.setNodeValue(node(3), TypeParam::b());
  p.setNodeDefaultValue(TypeParam::a());
  p.setEdgeDefaultValue(TypeParam::c());
  EXPECT_EQ(p.getNodeValue(node(0)), TypeParam::a());
  EXPECT_EQ(p.getNodeValue(node(3)), TypeParam::b());
  EXPECT_EQ(p.getEdgeValue(edge(9)), TypeParam::c());
  EXPECT_EQ(p.getNodeValues().countNonDefault(), 1u);
  EXPECT_EQ(p.getEdgeValues().countNonDefault(), 0u);
}

TYPED_TEST(DefaultValueChange, APropertyWithoutAGraphOnlySwapsTheDefault) {
  typename TypeParam::Property p(nullptr, "unbound");
  RecordingListener recorder;
  p.addListener(&recorder);
  p.setNodeValue(node(2), TypeParam::b());
  p.setEdgeValue(edge(2), TypeParam::b());
  recorder.clear();
  p.setNodeDefaultValue(TypeParam::a());
  p.setEdgeDefaultValue(TypeParam::c());
  EXPECT_EQ(p.getNodeDefaultValue(), TypeParam::a());
  EXPECT_EQ(p.getEdgeDefaultValue(), TypeParam::c());
  EXPECT_EQ(p.getNodeValue(node(0)), TypeParam::a());
  EXPECT_EQ(p.getNodeValue(node(2)), TypeParam::b());
  EXPECT_EQ(p.getEdgeValue(edge(0)), TypeParam::c());
  EXPECT_EQ(p.getEdgeValue(edge(2)), TypeParam::b());
  EXPECT_EQ(p.getNodeValues().countNonDefault(), 1u);
  EXPECT_EQ(p.getEdgeValues().countNonDefault(), 1u);
  EXPECT_TRUE(recorder.events.empty());
}

TYPED_TEST(DefaultValueChange, TheArgumentMayBeAStoredValueThatIsReleased) {
  auto* p = this->prop;
  for (int i : {3, 4}) {
    p->setNodeValue(this->nodes[i], TypeParam::c());
    p->setEdgeValue(this->edges[i], TypeParam::c());
  }
  // Elements 3 and 4 give up their copies, in that order; the argument is
  // the copy of element 3, released before element 4's.
  p->setNodeDefaultValue(p->getNodeValue(this->nodes[3]));
  p->setEdgeDefaultValue(p->getEdgeValue(this->edges[3]));
  EXPECT_EQ(p->getNodeDefaultValue(), TypeParam::c());
  EXPECT_EQ(p->getEdgeDefaultValue(), TypeParam::c());
  for (int i : {3, 4}) {
    EXPECT_EQ(p->getNodeValue(this->nodes[i]), TypeParam::c()) << i;
    EXPECT_EQ(p->getEdgeValue(this->edges[i]), TypeParam::c()) << i;
    EXPECT_FALSE(this->storesNode(this->nodes[i])) << i;
    EXPECT_FALSE(this->storesEdge(this->edges[i])) << i;
  }
  EXPECT_EQ(this->storedNodes(), 3u);
  EXPECT_EQ(this->storedEdges(), 3u);
  EXPECT_EQ(p->getNodeValue(this->outsideNode()), TypeParam::c());
}

// Both storage forms: a graph of 60 nodes with values at nodes 0 and 50 is
// held sparsely; the change then stores the old default for 58 nodes, which
// turns the container dense again.
TYPED_TEST(DefaultValueChange, WorksAcrossAChangeOfStorageForm) {
  std::unique_ptr<Graph> large(newGraph());
  for (int i = 0; i < 60; ++i) large->addNode();
  typename TypeParam::Property p(large.get(), "large");
  p.setNodeValue(node(0), TypeParam::b());
  p.setNodeValue(node(50), TypeParam::a());
  ASSERT_EQ(p.getNodeValues().currentForm(), Sparse);
  p.setNodeDefaultValue(TypeParam::a());
  EXPECT_EQ(p.getNodeValues().countNonDefault(), 59u);
  EXPECT_EQ(p.getNodeValue(node(0)), TypeParam::b());
  EXPECT_EQ(p.getNodeValue(node(50)), TypeParam::a());
  for (unsigned int i = 1; i < 60; ++i) {
    if (i != 50) {
      EXPECT_EQ(p.getNodeValue(node(i)), TypeParam::empty()) << i;
    }
  }
  EXPECT_EQ(p.getNodeValue(node(60)), TypeParam::a());
  bool notDefault = true;
  p.getNodeValues().get(50, notDefault);
  EXPECT_FALSE(notDefault);
}

// ---- Point lists: the tolerant equality decides every step.

class PointListDefaultChange : public PropertyFixture<PointListKit> {};

TEST_F(PointListDefaultChange, ANewDefaultWithinToleranceChangesNothing) {
  prop->setAllNodeValue({Coord(1, 1, 1)});
  prop->setNodeValue(nodes[2], PointListKit::b());
  prop->setNodeDefaultValue({Coord(1.0003f, 1, 0.9997f)});
  EXPECT_TRUE(sameBits(prop->getNodeDefaultValue(), {Coord(1, 1, 1)}));
  EXPECT_TRUE(sameBits(prop->getNodeValue(nodes[0]), {Coord(1, 1, 1)}));
  EXPECT_EQ(storedNodes(), 1u);
  EXPECT_FALSE(storesNode(nodes[0]));
}

TEST_F(PointListDefaultChange, AStoredValueWithinToleranceOfTheNewDefaultIsReleased) {
  prop->setNodeValue(nodes[1], {Coord(2.0002f, 0, 0)});
  prop->setNodeDefaultValue({Coord(2, 0, 0)});
  EXPECT_FALSE(storesNode(nodes[1]));
  // It reads the default now, not its former copy.
  EXPECT_TRUE(sameBits(prop->getNodeValue(nodes[1]), {Coord(2, 0, 0)}));
  EXPECT_EQ(storedNodes(), 4u);  // nodes 0, 2, 3, 4 keep the empty list
}

TEST_F(PointListDefaultChange, AnOutsideNodeKeepsItsCopyEvenWhenItEqualsTheNewDefault) {
  prop->setNodeValue(outsideNode(), PointListKit::a());
  prop->setNodeDefaultValue(PointListKit::a());
  EXPECT_TRUE(storesNode(outsideNode()));
  EXPECT_EQ(prop->getNodeValue(outsideNode()), PointListKit::a());
  EXPECT_EQ(storedNodes(), 6u);  // nodes 0 to 4 and the outside node
}

// A node whose own copy lies within tolerance of both defaults counts as an
// old-default holder: it gets an exact copy of the old default in place of
// its own, and the stored count does not change for it. Such a copy arises
// for a node that held it outside the property's graph and joined it later.
TEST_F(PointListDefaultChange, AValueNearBothDefaultsKeepsTheOldOneExactly) {
  auto* local = sub->getLocalProperty<CoordVectorProperty>("local");  // nodes 1 and 3
  local->setAllNodeValue({Coord(1, 0, 0)});
  local->setNodeValue(nodes[0], {Coord(0.0003f, 0, 0)});  // outside the sub-graph
  local->setNodeDefaultValue({Coord(0, 0, 0)});  // nodes 1, 3 store (1,0,0); node 0 keeps its copy
  ASSERT_TRUE(local->getNodeValues().get(0) == PointList{Coord(0.0003f, 0, 0)});
  sub->addNode(nodes[0]);
  const unsigned int before = local->getNodeValues().countNonDefault();
  ASSERT_EQ(before, 3u);

  local->setNodeDefaultValue({Coord(0.0006f, 0, 0)});

  bool notDefault = false;
  const PointList& read = local->getNodeValues().get(0, notDefault);
  EXPECT_TRUE(notDefault);
  EXPECT_TRUE(sameBits(read, {Coord(0, 0, 0)}));
  EXPECT_EQ(local->getNodeValues().countNonDefault(), before);
  EXPECT_TRUE(sameBits(local->getNodeValue(nodes[1]), {Coord(1, 0, 0)}));
  EXPECT_TRUE(sameBits(local->getNodeValue(nodes[4]), {Coord(0.0006f, 0, 0)}));
}

TEST_F(PointListDefaultChange, OldDefaultIsKeptBitForBit) {
  prop->setAllNodeValue({Coord(0.1f, 0.2f, 0.3f)});
  prop->setNodeDefaultValue({Coord(5, 5, 5), Coord(6, 6, 6)});
  for (const node n : nodes)
    EXPECT_TRUE(sameBits(prop->getNodeValue(n), {Coord(0.1f, 0.2f, 0.3f)})) << n.id;
  EXPECT_TRUE(sameBits(prop->getNodeDefaultValue(), {Coord(5, 5, 5), Coord(6, 6, 6)}));
  EXPECT_TRUE(sameBits(prop->getNodeValues().get(9999), {Coord(5, 5, 5), Coord(6, 6, 6)}));
}

}  // namespace
}  // namespace orl::testsupport
