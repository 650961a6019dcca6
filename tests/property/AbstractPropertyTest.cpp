// tests/property/AbstractPropertyTest.cpp: construction, typed reads, element,
// whole-kind and graph-restricted writes, element copy and value sizes of the
// generic property, with the exact notifications each write sends.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "tests/property/PropertyTestSupport.h"
#include "tests/support/RecordingListener.h"

namespace orl::testsupport {
namespace {

// Gives tests the property's own default object, which only the class and
// its subclasses can name.
template <class Property>
class ExposedDefaults : public Property {
 public:
  using Property::Property;
  // Returns a reference to the member itself, so a test can pass setAllNodeValue the very object
  // it is about to overwrite. The explicit this-> is needed because the base class depends on the
  // template parameter.
  const typename Property::NodeValue& ownNodeDefault() const { return this->nodeDefaultValue; }
  const typename Property::EdgeValue& ownEdgeDefault() const { return this->edgeDefaultValue; }
};

// ---- Behaviour every instantiation shares.

template <class Kit>
class PropertyWrites : public PropertyFixture<Kit> {};
// Each test below runs once for every kit in AllKits. A kit supplies the property class, its value
// size, the empty value and the sample values a, b and c; the checks only mean something while
// those samples differ from the empty value and from each other. Fixture members are reached
// through this-> because the base is a dependent type.
TYPED_TEST_SUITE(PropertyWrites, AllKits, KitNames);

TYPED_TEST(PropertyWrites, NewPropertyReadsTheEmptyValueEverywhere) {
  const auto empty = TypeParam::empty();
  for (const node n : this->nodes) EXPECT_EQ(this->prop->getNodeValue(n), empty) << n.id;
  for (const edge e : this->edges) EXPECT_EQ(this->prop->getEdgeValue(e), empty) << e.id;
  EXPECT_EQ(this->prop->getNodeValue(this->outsideNode()), empty);
  // A very large id that was never written must simply read the default.
  EXPECT_EQ(this->prop->getNodeValue(node(UINT_MAX - 1)), empty);
  EXPECT_EQ(this->prop->getEdgeValue(edge(0)), empty);
  EXPECT_EQ(this->prop->getNodeDefaultValue(), empty);
  EXPECT_EQ(this->prop->getEdgeDefaultValue(), empty);
  EXPECT_EQ(this->prop->getNodeValues().get(7), empty);  // the container default agrees
  EXPECT_EQ(this->prop->getEdgeValues().get(7), empty);
  EXPECT_EQ(this->storedNodes(), 0u);
  EXPECT_EQ(this->storedEdges(), 0u);
  EXPECT_EQ(this->prop->getMetaValueCalculator(), nullptr);
  EXPECT_EQ(this->prop->getName(), "p");
  EXPECT_EQ(this->prop->getGraph(), this->graph.get());
  // Neither creating the property nor any of the reads above may notify.
  EXPECT_TRUE(this->listener.events.empty());
}

TYPED_TEST(PropertyWrites, ConstructionTakesGraphAndNameAndSendsNothing) {
  RecordingListener early;
  // A null graph is accepted: such a property still has a name and defaults and can be read and
  // written by element.
  typename TypeParam::Property unbound(nullptr, "free standing");
  unbound.addListener(&early);
  EXPECT_EQ(unbound.getGraph(), nullptr);
  EXPECT_EQ(unbound.getName(), "free standing");
  EXPECT_EQ(unbound.getNodeDefaultValue(), TypeParam::empty());
  typename TypeParam::Property bound(this->graph.get(), "");
  EXPECT_EQ(bound.getGraph(), this->graph.get());
  EXPECT_EQ(bound.getName(), "");
  // Creating a property does not attach it: the graph knows only "p".
  EXPECT_FALSE(this->graph->hasLocalProperty(""));
  EXPECT_EQ(this->graph->localPropertyNames(), std::vector<std::string>{"p"});
  EXPECT_TRUE(early.events.empty());
}

TYPED_TEST(PropertyWrites, ValueSizesAreTheFixedSizeOfAValue) {
  EXPECT_EQ(this->prop->nodeValueSize(), TypeParam::VALUE_SIZE);
  EXPECT_EQ(this->prop->edgeValueSize(), TypeParam::VALUE_SIZE);
}

// Even a single element write sends two notifications, one before and one after the value changes;
// nodeSet(2) stands for that pair with node id 2. Neighbouring nodes and the edge with the same id
// must stay at the default, since nodes and edges are stored apart.
TYPED_TEST(PropertyWrites, SetNodeValueStoresAndSendsOnePair) {
  this->prop->setNodeValue(this->nodes[2], TypeParam::a());
  EXPECT_EQ(this->listener.events, nodeSet(2));
  // Two entries because both halves of the pair must name the property as their sender.
  EXPECT_EQ(this->listener.senders, (std::vector<const Observable*>{this->prop, this->prop}));
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[2]), TypeParam::a());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[1]), TypeParam::empty());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[3]), TypeParam::empty());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[2]), TypeParam::empty());
  EXPECT_EQ(this->storedNodes(), 1u);
  EXPECT_EQ(this->storedEdges(), 0u);
}

TYPED_TEST(PropertyWrites, OverwritingAndRestoringTheDefault) {
  const node n = this->nodes[4];
  this->prop->setNodeValue(n, TypeParam::a());
  this->prop->setNodeValue(n, TypeParam::b());
  EXPECT_EQ(this->prop->getNodeValue(n), TypeParam::b());
  EXPECT_EQ(this->storedNodes(), 1u);
  // Writing the default value drops the stored entry instead of storing a copy of the default, so
  // the count goes from 1 back to 0.
  this->prop->setNodeValue(n, TypeParam::empty());
  EXPECT_EQ(this->prop->getNodeValue(n), TypeParam::empty());
  EXPECT_FALSE(this->storesNode(n));
  EXPECT_EQ(this->storedNodes(), 0u);
  // Three writes give three pairs; the write that removes the entry is announced like the others.
  EXPECT_EQ(this->listener.events, concat({nodeSet(4), nodeSet(4), nodeSet(4)}));
}

// Notification does not depend on whether anything changes: listeners hear of each write, even
// when the element already reads that value and no entry results.
TYPED_TEST(PropertyWrites, WritingTheDefaultStoresNothingButStillNotifies) {
  this->prop->setNodeValue(this->nodes[0], TypeParam::empty());
  this->prop->setEdgeValue(this->edges[0], TypeParam::empty());
  EXPECT_EQ(this->storedNodes(), 0u);
  EXPECT_EQ(this->storedEdges(), 0u);
  EXPECT_EQ(this->listener.events, concat({nodeSet(0), edgeSet(0)}));
}

// Element writes do not check that the element belongs to the property's graph. The outside
// elements have id 100 and are stored and announced as usual, unlike the graph-restricted writes
// further down, which do check the graph.
TYPED_TEST(PropertyWrites, ElementsOutsideTheGraphAreWrittenAllTheSame) {
  this->prop->setNodeValue(this->outsideNode(), TypeParam::a());
  this->prop->setEdgeValue(this->outsideEdge(), TypeParam::b());
  EXPECT_EQ(this->prop->getNodeValue(this->outsideNode()), TypeParam::a());
  EXPECT_EQ(this->prop->getEdgeValue(this->outsideEdge()), TypeParam::b());
  EXPECT_TRUE(this->storesNode(this->outsideNode()));
  EXPECT_TRUE(this->storesEdge(this->outsideEdge()));
  EXPECT_EQ(this->listener.events, concat({nodeSet(100), edgeSet(100)}));
}

TYPED_TEST(PropertyWrites, SetEdgeValueStoresAndSendsOnePair) {
  this->prop->setEdgeValue(this->edges[3], TypeParam::c());
  EXPECT_EQ(this->listener.events, edgeSet(3));
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[3]), TypeParam::c());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[2]), TypeParam::empty());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[3]), TypeParam::empty());
  EXPECT_EQ(this->storedEdges(), 1u);
  EXPECT_EQ(this->storedNodes(), 0u);
}

TYPED_TEST(PropertyWrites, EraseResetsToTheDefaultWithBothNotifications) {
  this->prop->setNodeValue(this->nodes[1], TypeParam::a());
  this->prop->setEdgeValue(this->edges[1], TypeParam::a());
  // Drops the events of the preparing writes, so that the comparison below sees only what erase
  // sends.
  this->listener.clear();
  this->prop->erase(this->nodes[1]);
  this->prop->erase(this->edges[1]);
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[1]), TypeParam::empty());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[1]), TypeParam::empty());
  EXPECT_EQ(this->storedNodes(), 0u);
  EXPECT_EQ(this->storedEdges(), 0u);
  // An erase looks to listeners exactly like a set of the same element; there is no event of its
  // own for it.
  EXPECT_EQ(this->listener.events, concat({nodeSet(1), edgeSet(1)}));
}

// The default is changed to b first to show that erase falls back to the current default and not
// to the empty value the property began with.
TYPED_TEST(PropertyWrites, EraseOfADefaultHolderNotifiesAndChangesNothing) {
  this->prop->setAllNodeValue(TypeParam::b());
  this->listener.clear();
  this->prop->erase(this->nodes[2]);
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[2]), TypeParam::b());
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::b());
  EXPECT_EQ(this->storedNodes(), 0u);
  EXPECT_EQ(this->listener.events, nodeSet(2));
}

// Setting all nodes replaces the default and releases every stored value, so the cost and the
// events do not grow with the graph: one pair covers the whole kind. That is also why a node
// outside the graph and the never used id 5000 read the new value.
TYPED_TEST(PropertyWrites, SetAllNodeValueReplacesEveryNodeWithOnePair) {
  this->prop->setNodeValue(this->nodes[0], TypeParam::a());
  this->prop->setNodeValue(this->outsideNode(), TypeParam::b());
  this->prop->setEdgeValue(this->edges[0], TypeParam::a());
  this->listener.clear();
  this->prop->setAllNodeValue(TypeParam::c());
  EXPECT_EQ(this->listener.events, allNodes());
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::c());
  for (const node n : this->nodes) EXPECT_EQ(this->prop->getNodeValue(n), TypeParam::c()) << n.id;
  EXPECT_EQ(this->prop->getNodeValue(this->outsideNode()), TypeParam::c());
  EXPECT_EQ(this->prop->getNodeValues().get(5000), TypeParam::c());
  EXPECT_EQ(this->storedNodes(), 0u);
  // Edges are another kind: untouched.
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[0]), TypeParam::a());
  EXPECT_EQ(this->prop->getEdgeDefaultValue(), TypeParam::empty());
  // A node created afterwards reads the new default too.
  EXPECT_EQ(this->prop->getNodeValue(this->graph->addNode()), TypeParam::c());
}

// The edge counterpart: the stored value of edge 4 gives way to the new default, while the node
// value and the node default stay as they were.
TYPED_TEST(PropertyWrites, SetAllEdgeValueReplacesEveryEdgeWithOnePair) {
  this->prop->setEdgeValue(this->edges[4], TypeParam::a());
  this->prop->setNodeValue(this->nodes[4], TypeParam::a());
  this->listener.clear();
  this->prop->setAllEdgeValue(TypeParam::b());
  EXPECT_EQ(this->listener.events, allEdges());
  EXPECT_EQ(this->prop->getEdgeDefaultValue(), TypeParam::b());
  for (const edge e : this->edges) EXPECT_EQ(this->prop->getEdgeValue(e), TypeParam::b()) << e.id;
  EXPECT_EQ(this->storedEdges(), 0u);
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[4]), TypeParam::a());
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::empty());
}

// The argument is the same object as the member being assigned. Treating that as nothing to do
// would leave c stored on node 0 and edge 0; the stored values must still be released, so both
// read their defaults a and b again.
TYPED_TEST(PropertyWrites, SetAllWithTheOwnDefaultObjectReleasesStoredValues) {
  ExposedDefaults<typename TypeParam::Property> own(this->graph.get(), "own");
  own.setAllNodeValue(TypeParam::a());
  own.setAllEdgeValue(TypeParam::b());
  own.setNodeValue(this->nodes[0], TypeParam::c());
  own.setEdgeValue(this->edges[0], TypeParam::c());
  RecordingListener recorder;
  // Registered after the preparing writes, so it records only the two calls that follow.
  own.addListener(&recorder);
  own.setAllNodeValue(own.ownNodeDefault());
  own.setAllEdgeValue(own.ownEdgeDefault());
  EXPECT_EQ(own.getNodeDefaultValue(), TypeParam::a());
  EXPECT_EQ(own.getEdgeDefaultValue(), TypeParam::b());
  EXPECT_EQ(own.getNodeValue(this->nodes[0]), TypeParam::a());
  EXPECT_EQ(own.getEdgeValue(this->edges[0]), TypeParam::b());
  EXPECT_EQ(own.getNodeValues().countNonDefault(), 0u);
  EXPECT_EQ(own.getEdgeValues().countNonDefault(), 0u);
  // Both calls notify although neither default changed in value.
  EXPECT_EQ(recorder.events, concat({allNodes(), allEdges()}));
}

// With a graph argument the same method name works differently: it walks the graph's nodes and
// stores the value on each, instead of replacing the default. Code that relies on later nodes
// getting the value must use the one-argument form.
TYPED_TEST(PropertyWrites, GraphWideWriteGivesEachNodeItsOwnPairAndKeepsTheDefault) {
  this->prop->setNodeValue(this->outsideNode(), TypeParam::b());
  this->listener.clear();
  this->prop->setAllNodeValue(TypeParam::a(), this->graph.get());
  // Five nodes give five pairs, in the order of the walk, where the one-argument form sends a
  // single pair.
  EXPECT_EQ(this->listener.events,
            concat({nodeSet(0), nodeSet(1), nodeSet(2), nodeSet(3), nodeSet(4)}));
  for (const node n : this->nodes) EXPECT_EQ(this->prop->getNodeValue(n), TypeParam::a()) << n.id;
  // Five nodes of the graph plus the outside node written at the start, which the walk does not
  // reach.
  EXPECT_EQ(this->storedNodes(), 6u);
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::empty());
  EXPECT_EQ(this->prop->getNodeValue(this->outsideNode()), TypeParam::b());
  // A node created afterwards reads the default, which did not change.
  EXPECT_EQ(this->prop->getNodeValue(this->graph->addNode()), TypeParam::empty());
}

// The sub-graph holds nodes 1 and 3 and edge 4, as the expected events show. The property belongs
// to the graph above it, and writing through a graph below the property's own is allowed.
TYPED_TEST(PropertyWrites, SubGraphWriteTouchesOnlyTheSubGraphsElements) {
  this->prop->setValueToGraphNodes(TypeParam::a(), this->sub);
  this->prop->setValueToGraphEdges(TypeParam::b(), this->sub);
  EXPECT_EQ(this->listener.events, concat({nodeSet(1), nodeSet(3), edgeSet(4)}));
  // Indexed by node position: only places 1 and 3 hold the written value.
  const typename TypeParam::Value expectedNodes[] = {
      TypeParam::empty(), TypeParam::a(), TypeParam::empty(), TypeParam::a(), TypeParam::empty()};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(this->prop->getNodeValue(this->nodes[i]), expectedNodes[i]);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(this->prop->getEdgeValue(this->edges[i]), TypeParam::empty()) << i;
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[4]), TypeParam::b());
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::empty());
  EXPECT_EQ(this->prop->getEdgeDefaultValue(), TypeParam::empty());
}

// The edge form follows the same rule as the node form: one pair for each edge, no change of the
// default, and no effect on nodes.
TYPED_TEST(PropertyWrites, TwoArgumentSetAllEdgeValueWalksTheGraphsEdges) {
  this->prop->setAllEdgeValue(TypeParam::c(), this->graph.get());
  EXPECT_EQ(this->listener.events,
            concat({edgeSet(0), edgeSet(1), edgeSet(2), edgeSet(3), edgeSet(4)}));
  for (const edge e : this->edges) EXPECT_EQ(this->prop->getEdgeValue(e), TypeParam::c());
  EXPECT_EQ(this->prop->getEdgeDefaultValue(), TypeParam::empty());
  EXPECT_EQ(this->storedNodes(), 0u);
}

// A graph-restricted write takes effect only if the given graph is the property's own or lies
// below it. Otherwise it returns without writing or notifying.
TYPED_TEST(PropertyWrites, GraphWritesToAGraphNotBelowThePropertysChangeNothing) {
  std::unique_ptr<Graph> unrelated(newGraph());
  unrelated->addNode();
  const edge far = unrelated->addEdge(unrelated->addNode(), unrelated->addNode());
  // Because ids overlap, a check by element id alone would let these writes through and change
  // node 0 and edge 0 of the property's graph.
  ASSERT_EQ(far.id, 0u);  // ids overlap with the property's graph on purpose
  this->prop->setValueToGraphNodes(TypeParam::a(), unrelated.get());
  this->prop->setAllNodeValue(TypeParam::a(), unrelated.get());
  this->prop->setValueToGraphEdges(TypeParam::a(), unrelated.get());
  this->prop->setAllEdgeValue(TypeParam::a(), unrelated.get());
  EXPECT_TRUE(this->listener.events.empty());
  EXPECT_EQ(this->storedNodes(), 0u);
  EXPECT_EQ(this->storedEdges(), 0u);

  // A property of a sub-graph is not written through its parent either.
  auto* below = this->sub->template getLocalProperty<typename TypeParam::Property>("below");
  RecordingListener belowListener;
  below->addListener(&belowListener);
  // The relation has one direction only: the parent contains all elements of the sub-graph, yet it
  // is not below it, so the write is refused.
  below->setValueToGraphNodes(TypeParam::a(), this->graph.get());
  below->setValueToGraphEdges(TypeParam::a(), this->graph.get());
  EXPECT_TRUE(belowListener.events.empty());
  EXPECT_EQ(below->getNodeValues().countNonDefault(), 0u);
  EXPECT_EQ(below->getEdgeValues().countNonDefault(), 0u);
}

// Null does not stand for the property's own graph, nor for all elements: the two-argument setAll
// forms must not fall back to the one-argument ones, so the default stays empty.
TYPED_TEST(PropertyWrites, GraphWritesWithANullGraphChangeNothing) {
  this->prop->setValueToGraphNodes(TypeParam::a(), nullptr);
  this->prop->setAllNodeValue(TypeParam::a(), nullptr);
  this->prop->setValueToGraphEdges(TypeParam::a(), nullptr);
  this->prop->setAllEdgeValue(TypeParam::a(), nullptr);
  EXPECT_TRUE(this->listener.events.empty());
  EXPECT_EQ(this->storedNodes(), 0u);
  EXPECT_EQ(this->storedEdges(), 0u);
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::empty());
}

// Without a graph of its own the property has nothing the given graph could lie below, so each
// graph-restricted write is refused.
TYPED_TEST(PropertyWrites, GraphWritesOnAPropertyWithoutAGraphChangeNothing) {
  typename TypeParam::Property unbound(nullptr, "unbound");
  RecordingListener recorder;
  unbound.addListener(&recorder);
  unbound.setValueToGraphNodes(TypeParam::a(), this->graph.get());
  unbound.setAllNodeValue(TypeParam::a(), this->graph.get());
  unbound.setValueToGraphEdges(TypeParam::a(), this->sub);
  // Here the property's graph and the argument are both null. That equality must not count as a
  // match.
  unbound.setAllEdgeValue(TypeParam::a(), nullptr);
  unbound.setValueToGraphNodes(TypeParam::a(), nullptr);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(unbound.getNodeValues().countNonDefault(), 0u);
  EXPECT_EQ(unbound.getEdgeValues().countNonDefault(), 0u);
  EXPECT_EQ(unbound.getGraph(), nullptr);
}

TYPED_TEST(PropertyWrites, CopyOfAStoredValue) {
  typename TypeParam::Property source(this->graph.get(), "source");
  source.setNodeValue(this->nodes[0], TypeParam::a());
  source.setEdgeValue(this->edges[0], TypeParam::b());
  // The destination comes first and the source second. A stored source value is copied whether or
  // not defaults are skipped, so one call uses true and the other false.
  EXPECT_TRUE(this->prop->copy(this->nodes[3], this->nodes[0], &source, true));
  EXPECT_TRUE(this->prop->copy(this->edges[2], this->edges[0], &source, false));
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[3]), TypeParam::a());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[2]), TypeParam::b());
  // Node 0 is the source element only; the same id in the destination property must not be
  // written.
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[0]), TypeParam::empty());
  EXPECT_EQ(this->listener.events, concat({nodeSet(3), edgeSet(2)}));
  // The source is read, not changed.
  EXPECT_EQ(source.getNodeValue(this->nodes[0]), TypeParam::a());
  EXPECT_EQ(source.getNodeValues().countNonDefault(), 1u);
}

// The source elements read b and c only through the source's defaults. The last argument decides
// what that means: with true the copy is declined and returns false, with false the value is
// copied like any other.
TYPED_TEST(PropertyWrites, CopyOfAnElementWithoutAStoredValue) {
  typename TypeParam::Property source(this->graph.get(), "source");
  source.setAllNodeValue(TypeParam::b());
  source.setAllEdgeValue(TypeParam::c());
  this->prop->setNodeValue(this->nodes[2], TypeParam::a());
  // Clears the event of the preparing write, so the first half can show that a declined copy sends
  // nothing.
  this->listener.clear();
  // Skipping defaults: nothing happens.
  EXPECT_FALSE(this->prop->copy(this->nodes[2], this->nodes[1], &source, true));
  EXPECT_FALSE(this->prop->copy(this->edges[2], this->edges[1], &source, true));
  EXPECT_TRUE(this->listener.events.empty());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[2]), TypeParam::a());
  // Not skipping: the destination gets the source's default, stored explicitly.
  EXPECT_TRUE(this->prop->copy(this->nodes[2], this->nodes[1], &source, false));
  EXPECT_TRUE(this->prop->copy(this->edges[2], this->edges[1], &source, false));
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[2]), TypeParam::b());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[2]), TypeParam::c());
  // An entry exists because b differs from this property's own default, the empty value. Whether a
  // copy is stored depends on the destination's default, not on the source's.
  EXPECT_TRUE(this->storesNode(this->nodes[2]));
  EXPECT_TRUE(this->storesEdge(this->edges[2]));
  EXPECT_EQ(this->listener.events, concat({nodeSet(2), edgeSet(2)}));
}

TYPED_TEST(PropertyWrites, CopyOfTheOwnDefaultStoresNothing) {
  typename TypeParam::Property source(this->graph.get(), "source");
  this->prop->setNodeValue(this->nodes[1], TypeParam::a());
  this->listener.clear();
  // The source's default equals this property's: the destination gives its
  // value up.
  EXPECT_TRUE(this->prop->copy(this->nodes[1], this->nodes[4], &source, false));
  // The copy returned true although no entry is left: the result says that the copy was carried
  // out, not that a value is now stored.
  EXPECT_FALSE(this->storesNode(this->nodes[1]));
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[1]), TypeParam::empty());
  EXPECT_EQ(this->listener.events, nodeSet(1));
}

// Both settings of the flag are tried, since a null source has to be refused before anything is
// asked about its stored values.
TYPED_TEST(PropertyWrites, CopyFromNullReturnsFalseAndSendsNothing) {
  for (const bool skipDefault : {false, true}) {
    EXPECT_FALSE(this->prop->copy(this->nodes[0], this->nodes[1], nullptr, skipDefault));
    EXPECT_FALSE(this->prop->copy(this->edges[0], this->edges[1], nullptr, skipDefault));
  }
  EXPECT_TRUE(this->listener.events.empty());
  EXPECT_EQ(this->storedNodes(), 0u);
}

TYPED_TEST(PropertyWrites, CopyFromAPropertyOfAnotherClassIsRefused) {
  // Each value type refuses a property of another one: a point-list property
  // for the host properties, a double property for the point-list property.
  std::unique_ptr<PropertyInterface> foreign;
  // An ordinary run-time condition, so both branches are compiled for every kit. That works
  // because neither branch uses the kit's own types.
  if (std::is_same<TypeParam, PointListKit>::value) {
    auto* other = new DoubleProperty(this->graph.get(), "foreign");
    // The foreign property gets values of its own on node 0 and edge 0. Otherwise a false result
    // with skipDefault set could come from skipping a default rather than from the differing
    // class.
    other->setNodeValue(this->nodes[0], 3.5);
    other->setEdgeValue(this->edges[0], 3.5);
    // From here the unique_ptr owns the property; the typed pointer was needed only for the
    // setters, which the interface pointer is not used for.
    foreign.reset(other);
  } else {
    auto* other = new CoordVectorProperty(this->graph.get(), "foreign");
    other->setNodeValue(this->nodes[0], PointListKit::a());
    other->setEdgeValue(this->edges[0], PointListKit::a());
    foreign.reset(other);
  }
  this->prop->setNodeValue(this->nodes[2], TypeParam::a());
  this->listener.clear();
  for (const bool skipDefault : {false, true}) {
    EXPECT_FALSE(this->prop->copy(this->nodes[2], this->nodes[0], foreign.get(), skipDefault));
    EXPECT_FALSE(this->prop->copy(this->edges[2], this->edges[0], foreign.get(), skipDefault));
  }
  EXPECT_TRUE(this->listener.events.empty());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[2]), TypeParam::a());
  // Still the single value written above: a refused copy neither adds nor removes entries.
  EXPECT_EQ(this->storedNodes(), 1u);
  EXPECT_EQ(this->storedEdges(), 0u);
}

TYPED_TEST(PropertyWrites, CopyWithinTheSameProperty) {
  this->prop->setNodeValue(this->nodes[0], TypeParam::a());
  this->listener.clear();
  EXPECT_TRUE(this->prop->copy(this->nodes[1], this->nodes[0], this->prop, true));
  // Source and destination are the same element. The value must survive being written over itself,
  // and the copy still reports true and sends its pair.
  EXPECT_TRUE(this->prop->copy(this->nodes[0], this->nodes[0], this->prop, true));
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[0]), TypeParam::a());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[1]), TypeParam::a());
  EXPECT_EQ(this->storedNodes(), 2u);
  EXPECT_EQ(this->listener.events, concat({nodeSet(1), nodeSet(0)}));
}

// ---- Arguments that are the property's own values behave as copies.

TYPED_TEST(PropertyWrites, OwnStoredValueAsArgumentOfElementWrites) {
  this->prop->setNodeValue(this->nodes[0], TypeParam::a());
  // A read can return a reference into the property's storage, as the point-list tests show, so
  // the argument may be the very object this write replaces.
  this->prop->setNodeValue(this->nodes[0], this->prop->getNodeValue(this->nodes[0]));
  // Here the write adds a new entry while the argument may refer to an existing one, so the value
  // has to survive whatever the container does to make room.
  this->prop->setNodeValue(this->nodes[1], this->prop->getNodeValue(this->nodes[0]));
  this->prop->setEdgeValue(this->edges[0], TypeParam::b());
  this->prop->setEdgeValue(this->edges[0], this->prop->getEdgeValue(this->edges[0]));
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[0]), TypeParam::a());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[1]), TypeParam::a());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[0]), TypeParam::b());
  EXPECT_EQ(this->storedNodes(), 2u);
}

TYPED_TEST(PropertyWrites, OwnStoredValueAsArgumentOfSetAll) {
  this->prop->setNodeValue(this->nodes[3], TypeParam::c());
  this->prop->setEdgeValue(this->edges[3], TypeParam::c());
  // setAll releases the very value the argument refers to.
  this->prop->setAllNodeValue(this->prop->getNodeValue(this->nodes[3]));
  this->prop->setAllEdgeValue(this->prop->getEdgeValue(this->edges[3]));
  // Had the value been read only after the release, the new default could be something other than
  // c.
  EXPECT_EQ(this->prop->getNodeDefaultValue(), TypeParam::c());
  EXPECT_EQ(this->prop->getEdgeDefaultValue(), TypeParam::c());
  EXPECT_EQ(this->prop->getNodeValue(this->nodes[0]), TypeParam::c());
  EXPECT_EQ(this->prop->getEdgeValue(this->edges[0]), TypeParam::c());
  EXPECT_EQ(this->storedNodes(), 0u);
}

TYPED_TEST(PropertyWrites, OwnStoredValueAsArgumentOfAGraphWalk) {
  // Node 0 and edge 0 come first in the walk: their writes replace the very
  // values the arguments refer to, before the other elements are written.
  this->prop->setNodeValue(this->nodes[0], TypeParam::b());
  this->prop->setEdgeValue(this->edges[0], TypeParam::c());
  this->prop->setValueToGraphNodes(this->prop->getNodeValue(this->nodes[0]), this->graph.get());
  this->prop->setValueToGraphEdges(this->prop->getEdgeValue(this->edges[0]), this->graph.get());
  // Every element must read the value as it was when the call began, including those written after
  // the first one was replaced.
  for (const node n : this->nodes) EXPECT_EQ(this->prop->getNodeValue(n), TypeParam::b()) << n.id;
  for (const edge e : this->edges) EXPECT_EQ(this->prop->getEdgeValue(e), TypeParam::c()) << e.id;
}

// ---- Point lists: the tolerant equality and references into the storage.

class PointListWrites : public PropertyFixture<PointListKit> {};

struct ToleranceCase {
  const char* name;
  float x;      // the written point is (x, 0, 0); the default is (0, 0, 0)
  bool stored;  // whether a value of its own is stored
};

// Gives the next larger float after the limit, provided the limit is below 1, since nextafter
// steps towards its second argument. Casting first matters: the table's exact case uses the same
// cast, so the two cases are neighbouring floats with nothing between them.
float justAbove(double limit) { return std::nextafter(static_cast<float>(limit), 1.0f); }

// The tolerance is inclusive and works on the size of the difference: a point exactly at it, on
// either side of zero, still counts as the default, and the next float beyond does not.
const ToleranceCase kToleranceCases[] = {
    {"SameValue", 0.0f, false},
    {"WellWithinTolerance", 0.0002f, false},
    {"ExactlyAtTolerance", static_cast<float>(POINT_TOLERANCE), false},
    {"NegativeAtTolerance", -static_cast<float>(POINT_TOLERANCE), false},
    {"JustPastTolerance", justAbove(POINT_TOLERANCE), true},
    {"ClearlyDifferent", 0.001f, true},
};

class PointListToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(PointListToleranceTest, AValueWithinToleranceOfTheDefaultIsNotStored) {
  const ToleranceCase& c = GetParam();
  // Element writes need no graph, so the property stands alone and node 4 is just an id.
  CoordVectorProperty prop(nullptr, "tolerance");
  prop.setAllNodeValue({Coord(0, 0, 0)});
  RecordingListener recorder;
  prop.addListener(&recorder);
  prop.setNodeValue(node(4), {Coord(c.x, 0, 0)});
  EXPECT_EQ(prop.getNodeValues().countNonDefault(), c.stored ? 1u : 0u);
  // A stored value reads back exactly; otherwise the node reads the default.
  const PointList expected{Coord(c.stored ? c.x : 0.0f, 0, 0)};
  // Compared bit by bit because the tolerant equality would accept 0.0002 in place of 0 and hide
  // which of the two the node really reads.
  EXPECT_TRUE(sameBits(prop.getNodeValue(node(4)), expected));
  // The pair is sent in both outcomes, stored or not.
  EXPECT_EQ(recorder.events, nodeSet(4));
}

INSTANTIATE_TEST_SUITE_P(Default, PointListToleranceTest, ::testing::ValuesIn(kToleranceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tolerance applies between points of lists of equal length. An empty list and a list that repeats
// the default's point are both values of their own and get stored, so an empty list must not be
// taken for a missing value.
TEST_F(PointListWrites, ListsOfAnotherLengthAreNeverTheDefault) {
  prop->setAllNodeValue({Coord(1, 1, 1)});
  prop->setNodeValue(nodes[0], {});
  prop->setNodeValue(nodes[1], {Coord(1, 1, 1), Coord(1, 1, 1)});
  EXPECT_EQ(storedNodes(), 2u);
  EXPECT_TRUE(prop->getNodeValue(nodes[0]).empty());
  EXPECT_EQ(prop->getNodeValue(nodes[1]).size(), 2u);
}

// Compares addresses, not contents: two reads of the same stored list must return the same object,
// which means reads of point lists make no copy. Such a reference is tied to the storage, so
// callers should not expect it to outlast a later write.
TEST_F(PointListWrites, ReadsReferToTheStoredList) {
  prop->setNodeValue(nodes[2], PointListKit::b());
  const PointList& first = prop->getNodeValue(nodes[2]);
  const PointList& again = prop->getNodeValue(nodes[2]);
  EXPECT_EQ(&first, &again);
  // A default holder reads the container's own default object.
  EXPECT_EQ(&prop->getNodeValue(nodes[0]), &prop->getNodeValue(nodes[4]));
  EXPECT_NE(&prop->getNodeValue(nodes[0]), &first);
}

TEST_F(PointListWrites, DefaultIsACopyNotAReference) {
  prop->setAllNodeValue(PointListKit::a());
  PointList copied = prop->getNodeDefaultValue();
  copied.push_back(Coord(9, 9, 9));
  EXPECT_TRUE(sameBits(prop->getNodeDefaultValue(), PointListKit::a()));
  EXPECT_TRUE(sameBits(prop->getNodeValue(nodes[0]), PointListKit::a()));
}

// Records what a node reads at each notification, to show the order of
// notification and write.
class ValueProbe : public Observable {
 public:
  // Keeps a reference, so the property must outlive the probe's use.
  ValueProbe(const CoordVectorProperty& prop, node n) : prop(prop), n(n) {}
  // Reads the property from inside the notification and ignores what the event says, so an entry
  // is added for writes to other nodes too. The size is enough to tell the sample lists apart: a
  // has 1 point, b has 2 and c has 3.
  void treatEvent(const Event&) override { seen.push_back(prop.getNodeValue(n).size()); }
  const CoordVectorProperty& prop;
  const node n;
  std::vector<size_t> seen;  // number of points read at each notification
};

TEST_F(PointListWrites, BeforeNotificationSeesTheOldValueAfterSeesTheNew) {
  ValueProbe probe(*prop, nodes[1]);
  prop->addListener(&probe);
  prop->setNodeValue(nodes[1], PointListKit::b());     // 0 points, then 2
  prop->setAllNodeValue(PointListKit::c());            // 2, then 3
  prop->setValueToGraphNodes(PointListKit::a(), sub);  // node 1: 3 then 1; node 3: 1, 1
  // Read as pairs of before and after: 0 to 2 for the element write, 2 to 3 for the write to all
  // nodes, 3 to 1 for node 1 in the walk. The last pair belongs to node 3, while the probe still
  // reads node 1, which already holds its one point.
  EXPECT_EQ(probe.seen, (std::vector<size_t>{0, 2, 2, 3, 3, 1, 1, 1}));
}

}  // namespace
}  // namespace orl::testsupport
