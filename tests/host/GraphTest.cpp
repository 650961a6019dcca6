// tests/host/GraphTest.cpp: the host graph: elements, sub-graphs, membership,
// deletion through the hierarchy, properties by name and their ownership.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/FactorIterators.h"
#include "host/core/Graph.h"
#include "tests/host/CountedProperty.h"
#include "tests/support/CapturedStream.h"

namespace orl {
namespace {

using test::CountedProperty;
using test::OtherProperty;
using testsupport::CapturedStream;

std::vector<unsigned int> ids(const std::vector<node>& nodes) {
  std::vector<unsigned int> result;
  for (node n : nodes) result.push_back(n.id);
  return result;
}
std::vector<unsigned int> ids(const std::vector<edge>& edges) {
  std::vector<unsigned int> result;
  for (edge e : edges) result.push_back(e.id);
  return result;
}
template <typename T>
std::vector<unsigned int> walk(Iterator<T>* it) {
  std::vector<unsigned int> result;
  while (it->hasNext()) result.push_back(it->next().id);
  delete it;
  return result;
}

// A root with nodes 0..3 and edges 0: 0->1, 1: 1->2, 2: 2->3; a sub-graph
// holding nodes 1, 2 and edge 1; below it a sub-sub-graph holding node 2.
class GraphHierarchy : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) n.push_back(root->addNode());
    e.push_back(root->addEdge(n[0], n[1]));
    e.push_back(root->addEdge(n[1], n[2]));
    e.push_back(root->addEdge(n[2], n[3]));
    sub = root->addSubGraph();
    sub->addNode(n[1]);
    sub->addNode(n[2]);
    sub->addEdge(e[1]);
    subSub = sub->addSubGraph();
    subSub->addNode(n[2]);
  }

  std::unique_ptr<Graph> root{newGraph()};
  Graph* sub = nullptr;
  Graph* subSub = nullptr;
  std::vector<node> n;
  std::vector<edge> e;
};

TEST(GraphElements, NewGraphIsAnEmptyRoot) {
  std::unique_ptr<Graph> g(newGraph());
  EXPECT_EQ(0u, g->numberOfNodes());
  EXPECT_EQ(0u, g->numberOfEdges());
  EXPECT_TRUE(g->nodeList().empty());
  EXPECT_TRUE(g->edgeList().empty());
  EXPECT_EQ(g.get(), g->getSuperGraph());
  EXPECT_EQ(g.get(), g->getRoot());
  EXPECT_TRUE(g->subGraphs().empty());
  EXPECT_EQ(g.get(), g->baseIteratorGraph());
  EXPECT_FALSE(g->containsNode(node(0)));
  EXPECT_FALSE(g->containsNode(node()));
  EXPECT_FALSE(g->containsEdge(edge()));
}

TEST(GraphElements, IdsFollowCreationOrderAndEdgesKnowTheirEnds) {
  std::unique_ptr<Graph> g(newGraph());
  const node a = g->addNode(), b = g->addNode(), c = g->addNode();
  EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), ids(g->nodeList()));
  const edge ab = g->addEdge(a, b), ca = g->addEdge(c, a);
  EXPECT_EQ(0u, ab.id);
  EXPECT_EQ(1u, ca.id);
  EXPECT_EQ(a, g->source(ab));
  EXPECT_EQ(b, g->target(ab));
  EXPECT_EQ(c, g->source(ca));
  EXPECT_EQ(a, g->target(ca));
  EXPECT_EQ(2u, g->numberOfEdges());
  EXPECT_FALSE(g->source(edge(7)).isValid());
  EXPECT_FALSE(g->target(edge()).isValid());
}

TEST(GraphElements, EdgeWithAnEndOutsideTheGraphIsRefused) {
  std::unique_ptr<Graph> g(newGraph());
  const node a = g->addNode();
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  const edge refused = g->addEdge(a, node(5));
  EXPECT_FALSE(refused.isValid());
  EXPECT_EQ(0u, g->numberOfEdges());
  EXPECT_EQ("cannot add an edge from node 0 to node 5: both ends must belong to the graph\n",
            errors.text());
}

TEST(GraphElements, IdsAreNeverReusedAfterDeletion) {
  std::unique_ptr<Graph> g(newGraph());
  const node a = g->addNode();
  g->delNode(a);
  EXPECT_EQ(1u, g->addNode().id);
  EXPECT_FALSE(g->containsNode(a));
}

TEST(GraphElements, IteratorsWalkTheListsInOrderAndBelongToTheCaller) {
  std::unique_ptr<Graph> g(newGraph());
  const node a = g->addNode(), b = g->addNode(), c = g->addNode();
  g->addEdge(b, c);
  g->addEdge(a, b);
  g->delNode(a);  // removes node 0 and edge 1
  EXPECT_EQ((std::vector<unsigned int>{1, 2}), walk(g->createNodeIterator()));
  EXPECT_EQ((std::vector<unsigned int>{0}), walk(g->createEdgeIterator()));
}

TEST_F(GraphHierarchy, SubGraphsKnowTheirParentsAndTheRoot) {
  EXPECT_EQ(root.get(), sub->getSuperGraph());
  EXPECT_EQ(sub, subSub->getSuperGraph());
  EXPECT_EQ(root.get(), subSub->getRoot());
  ASSERT_EQ(1u, root->subGraphs().size());
  EXPECT_EQ(sub, root->subGraphs()[0]);
  EXPECT_EQ(subSub, subSub->baseIteratorGraph());
}

TEST_F(GraphHierarchy, MembershipFollowsTheHierarchy) {
  EXPECT_EQ((std::vector<unsigned int>{1, 2}), ids(sub->nodeList()));
  EXPECT_EQ((std::vector<unsigned int>{1}), ids(sub->edgeList()));
  EXPECT_EQ((std::vector<unsigned int>{2}), ids(subSub->nodeList()));
  EXPECT_TRUE(sub->containsNode(n[1]));
  EXPECT_FALSE(sub->containsNode(n[0]));
  EXPECT_FALSE(sub->containsEdge(e[0]));
  EXPECT_TRUE(subSub->containsNode(n[2]));
  EXPECT_FALSE(subSub->containsNode(n[1]));
  EXPECT_EQ(0u, subSub->numberOfEdges());
}

TEST_F(GraphHierarchy, NewElementsOfASubGraphReachEveryAncestor) {
  const node fresh = subSub->addNode();
  EXPECT_TRUE(subSub->containsNode(fresh));
  EXPECT_TRUE(sub->containsNode(fresh));
  EXPECT_TRUE(root->containsNode(fresh));
  EXPECT_EQ(4u, fresh.id);
  const edge link = subSub->addEdge(n[2], fresh);
  EXPECT_TRUE(sub->containsEdge(link));
  EXPECT_TRUE(root->containsEdge(link));
  EXPECT_EQ(n[2], root->source(link));
  EXPECT_EQ(fresh, subSub->target(link));
}

TEST_F(GraphHierarchy, SubGraphTakesOnlyElementsOfItsParent) {
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  subSub->addNode(n[0]);  // in the root, not in sub
  subSub->addEdge(e[1]);  // in sub, but node 1 is not in subSub
  subSub->addEdge(e[0]);  // not in sub
  EXPECT_FALSE(subSub->containsNode(n[0]));
  EXPECT_EQ(0u, subSub->numberOfEdges());
  EXPECT_EQ(
      "cannot add node 0 to a sub-graph: its parent graph has no such node\n"
      "cannot add edge 1 to a sub-graph: both ends must belong to the sub-graph\n"
      "cannot add edge 0 to a sub-graph: its parent graph has no such edge\n",
      errors.text());
}

TEST_F(GraphHierarchy, AddingAnElementTwiceKeepsOneEntry) {
  sub->addNode(n[1]);
  sub->addEdge(e[1]);
  EXPECT_EQ(2u, sub->numberOfNodes());
  EXPECT_EQ(1u, sub->numberOfEdges());
}

TEST_F(GraphHierarchy, DeletingANodeFromTheRootReachesEverySubGraphAndItsEdges) {
  root->delNode(n[2]);
  for (const Graph* g : {static_cast<const Graph*>(root.get()), static_cast<const Graph*>(sub),
                         static_cast<const Graph*>(subSub)}) {
    EXPECT_FALSE(g->containsNode(n[2]));
    EXPECT_FALSE(g->containsEdge(e[1]));
    EXPECT_FALSE(g->containsEdge(e[2]));
  }
  EXPECT_EQ((std::vector<unsigned int>{0, 1, 3}), ids(root->nodeList()));
  EXPECT_EQ((std::vector<unsigned int>{0}), ids(root->edgeList()));
  EXPECT_EQ((std::vector<unsigned int>{1}), ids(sub->nodeList()));
  EXPECT_EQ(0u, sub->numberOfEdges());
  EXPECT_EQ(0u, subSub->numberOfNodes());
}

TEST_F(GraphHierarchy, DeletingFromASubGraphLeavesItsAncestors) {
  sub->delNode(n[2]);
  EXPECT_FALSE(sub->containsNode(n[2]));
  EXPECT_FALSE(subSub->containsNode(n[2]));
  EXPECT_FALSE(sub->containsEdge(e[1]));
  EXPECT_TRUE(root->containsNode(n[2]));
  EXPECT_TRUE(root->containsEdge(e[1]));
  EXPECT_TRUE(root->containsEdge(e[2]));
}

TEST_F(GraphHierarchy, DeletingAnEdgeReachesSubGraphsButNotItsEnds) {
  root->delEdge(e[1]);
  EXPECT_FALSE(root->containsEdge(e[1]));
  EXPECT_FALSE(sub->containsEdge(e[1]));
  EXPECT_TRUE(sub->containsNode(n[1]));
  EXPECT_TRUE(sub->containsNode(n[2]));
  EXPECT_EQ((std::vector<unsigned int>{0, 2}), ids(root->edgeList()));
}

TEST_F(GraphHierarchy, DeletingWhatIsNotThereChangesNothing) {
  subSub->delNode(n[0]);
  subSub->delEdge(e[0]);
  root->delNode(node(99));
  root->delEdge(edge());
  EXPECT_EQ(4u, root->numberOfNodes());
  EXPECT_EQ(3u, root->numberOfEdges());
  EXPECT_EQ(1u, subSub->numberOfNodes());
}

TEST_F(GraphHierarchy, IsAncestorOfMeansStrictlyAbove) {
  std::unique_ptr<Graph> stranger(newGraph());
  Graph* sibling = root->addSubGraph();
  EXPECT_TRUE(root->isAncestorOf(sub));
  EXPECT_TRUE(root->isAncestorOf(subSub));
  EXPECT_TRUE(sub->isAncestorOf(subSub));
  EXPECT_FALSE(root->isAncestorOf(root.get()));
  EXPECT_FALSE(sub->isAncestorOf(root.get()));
  EXPECT_FALSE(subSub->isAncestorOf(sub));
  EXPECT_FALSE(sub->isAncestorOf(sibling));
  EXPECT_FALSE(sibling->isAncestorOf(subSub));
  EXPECT_FALSE(root->isAncestorOf(stranger.get()));
  EXPECT_FALSE(root->isAncestorOf(nullptr));
}

// Properties by name, and who deletes them.
class GraphProperties : public GraphHierarchy {
 protected:
  void SetUp() override {
    GraphHierarchy::SetUp();
    destroyedBefore = CountedProperty::destroyed;
  }
  int destroyedSince() const { return CountedProperty::destroyed - destroyedBefore; }
  int destroyedBefore = 0;
};

TEST_F(GraphProperties, AttachedPropertyIsFoundLocallyAndFromEveryDescendant) {
  auto* p = new CountedProperty(root.get(), "viewColor");
  root->attachLocalProperty("viewColor", p);
  EXPECT_TRUE(root->hasLocalProperty("viewColor"));
  EXPECT_TRUE(root->hasProperty("viewColor"));
  EXPECT_EQ(p, root->findProperty("viewColor"));
  EXPECT_FALSE(subSub->hasLocalProperty("viewColor"));
  EXPECT_TRUE(subSub->hasProperty("viewColor"));
  EXPECT_EQ(p, subSub->findProperty("viewColor"));
  EXPECT_EQ(p, sub->findProperty("viewColor"));
}

TEST_F(GraphProperties, UnknownNameIsFoundNowhere) {
  root->attachLocalProperty("viewColor", new CountedProperty(root.get(), "viewColor"));
  EXPECT_FALSE(root->hasProperty("viewcolor"));
  EXPECT_FALSE(sub->hasLocalProperty(""));
  EXPECT_EQ(nullptr, subSub->findProperty("viewSize"));
}

TEST_F(GraphProperties, PropertyOfAnAncestorIsNotVisibleFromAbove) {
  auto* p = new CountedProperty(sub, "viewSize");
  sub->attachLocalProperty("viewSize", p);
  EXPECT_FALSE(root->hasProperty("viewSize"));
  EXPECT_EQ(nullptr, root->findProperty("viewSize"));
  EXPECT_EQ(p, subSub->findProperty("viewSize"));
}

TEST_F(GraphProperties, LocalPropertyHidesTheAncestorsOneOfTheSameName) {
  auto* above = new CountedProperty(root.get(), "viewLabel");
  auto* local = new CountedProperty(sub, "viewLabel");
  root->attachLocalProperty("viewLabel", above);
  sub->attachLocalProperty("viewLabel", local);
  EXPECT_EQ(local, sub->findProperty("viewLabel"));
  EXPECT_EQ(local, subSub->findProperty("viewLabel"));
  EXPECT_EQ(above, root->findProperty("viewLabel"));
}

TEST_F(GraphProperties, AttachingUnderATakenNameDeletesThePreviousProperty) {
  root->attachLocalProperty("p", new CountedProperty(root.get(), "p"));
  auto* second = new CountedProperty(root.get(), "p");
  root->attachLocalProperty("p", second);
  EXPECT_EQ(1, destroyedSince());
  EXPECT_EQ(second, root->findProperty("p"));
  root->attachLocalProperty("p", second);  // the same object again: kept
  EXPECT_EQ(1, destroyedSince());
  EXPECT_EQ(second, root->findProperty("p"));
}

TEST_F(GraphProperties, AttachingNullIsRefusedAndHidesNothing) {
  auto* above = new CountedProperty(root.get(), "viewBorderWidth");
  root->attachLocalProperty("viewBorderWidth", above);
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  sub->attachLocalProperty("viewBorderWidth", nullptr);
  EXPECT_FALSE(sub->hasLocalProperty("viewBorderWidth"));
  EXPECT_EQ(above, sub->findProperty("viewBorderWidth"));
  EXPECT_EQ(
      "cannot attach property 'viewBorderWidth' to the graph: the property is null; expected a "
      "property object\n",
      errors.text());
}

TEST_F(GraphProperties, DeletingALocalPropertyDeletesItAndUncoversTheAncestors) {
  auto* above = new CountedProperty(root.get(), "q");
  root->attachLocalProperty("q", above);
  sub->attachLocalProperty("q", new CountedProperty(sub, "q"));
  sub->delLocalProperty("q");
  EXPECT_EQ(1, destroyedSince());
  EXPECT_FALSE(sub->hasLocalProperty("q"));
  EXPECT_EQ(above, sub->findProperty("q"));
  sub->delLocalProperty("q");  // nothing local any more: nothing happens
  EXPECT_EQ(1, destroyedSince());
  EXPECT_EQ(above, root->findProperty("q"));
}

TEST_F(GraphProperties, LocalPropertyNamesAreListedInNameOrder) {
  sub->attachLocalProperty("viewSize", new CountedProperty(sub, "viewSize"));
  sub->attachLocalProperty("viewColor", new CountedProperty(sub, "viewColor"));
  root->attachLocalProperty("viewLayout", new CountedProperty(root.get(), "viewLayout"));
  EXPECT_EQ((std::vector<std::string>{"viewColor", "viewSize"}), sub->localPropertyNames());
}

TEST_F(GraphProperties, DestroyingTheRootDeletesThePropertiesOfEveryGraph) {
  root->attachLocalProperty("a", new CountedProperty(root.get(), "a"));
  sub->attachLocalProperty("b", new CountedProperty(sub, "b"));
  subSub->attachLocalProperty("c", new CountedProperty(subSub, "c"));
  root.reset();
  EXPECT_EQ(3, destroyedSince());
}

TEST_F(GraphProperties, GetLocalPropertyCreatesAttachesAndThenFinds) {
  const int liveBefore = CountedProperty::live;
  CountedProperty* created = sub->getLocalProperty<CountedProperty>("viewShape");
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(liveBefore + 1, CountedProperty::live);
  EXPECT_EQ(sub, created->getGraph());
  EXPECT_EQ("viewShape", created->getName());
  EXPECT_EQ(created, sub->findProperty("viewShape"));
  EXPECT_EQ(created, sub->getLocalProperty<CountedProperty>("viewShape"));
  EXPECT_EQ(liveBefore + 1, CountedProperty::live);
}

TEST_F(GraphProperties, GetLocalPropertyOfTheWrongClassGivesNullAndKeepsTheProperty) {
  auto* existing = new CountedProperty(root.get(), "viewSize");
  root->attachLocalProperty("viewSize", existing);
  EXPECT_EQ(nullptr, root->getLocalProperty<OtherProperty>("viewSize"));
  EXPECT_EQ(existing, root->findProperty("viewSize"));
  EXPECT_EQ(0, destroyedSince());
}

TEST_F(GraphProperties, GetLocalPropertyIgnoresTheAncestorsOnes) {
  auto* above = new CountedProperty(root.get(), "viewSize");
  root->attachLocalProperty("viewSize", above);
  CountedProperty* local = sub->getLocalProperty<CountedProperty>("viewSize");
  EXPECT_NE(above, local);
  EXPECT_TRUE(sub->hasLocalProperty("viewSize"));
  EXPECT_EQ(above, root->findProperty("viewSize"));
}

// The listening bases of graph iterators register with the graph they walk.
class ProbeIterator : public FactorNodeIterator {
 public:
  explicit ProbeIterator(const Graph* g) : FactorNodeIterator(g) {}
  using FactorNodeIterator::disableListening;
  using FactorNodeIterator::enableListening;
  node next() override { return node(); }
  bool hasNext() override { return false; }
  Graph* walked() const { return parentGraph; }
};

class ProbeEdgeIterator : public FactorEdgeIterator {
 public:
  explicit ProbeEdgeIterator(const Graph* g) : FactorEdgeIterator(g) {}
  using FactorEdgeIterator::disableListening;
  using FactorEdgeIterator::enableListening;
  edge next() override { return edge(); }
  bool hasNext() override { return false; }
};

TEST_F(GraphHierarchy, ListeningIteratorsAreCountedOncePerIterator) {
  ProbeIterator first(sub), second(sub);
  EXPECT_EQ(sub, first.walked());
  first.enableListening(sub);
  first.enableListening(sub);  // already listening: counted once
  second.enableListening(sub);
  EXPECT_EQ(2u, sub->numberOfListeningIterators());
  EXPECT_EQ(0u, root->numberOfListeningIterators());
  first.disableListening(root.get());  // not the graph it listens to: ignored
  EXPECT_EQ(2u, sub->numberOfListeningIterators());
  first.disableListening(sub);
  first.disableListening(sub);
  EXPECT_EQ(1u, sub->numberOfListeningIterators());
  second.disableListening(sub);
  EXPECT_EQ(0u, sub->numberOfListeningIterators());
}

TEST_F(GraphHierarchy, EdgeIteratorsListenLikeNodeIterators) {
  ProbeEdgeIterator it(root.get());
  it.enableListening(root.get());
  EXPECT_EQ(1u, root->numberOfListeningIterators());
  it.disableListening(root.get());
  EXPECT_EQ(0u, root->numberOfListeningIterators());
  it.enableListening(nullptr);
  EXPECT_EQ(0u, root->numberOfListeningIterators());
}

}  // namespace
}  // namespace orl
