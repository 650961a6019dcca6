// tests/propertyqueries/MetaAssignTest.cpp: meta values through the pluggable
// calculator, the refusal of a calculator of the wrong class, and the
// whole-property assignment and copy of the point-list property.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "tests/propertyqueries/PropertyKinds.h"
#include "tests/support/RecordingListener.h"

namespace {

using orl::testsupport::allEdges;
using orl::testsupport::allNodes;
using orl::testsupport::concat;
using orl::testsupport::edgeSet;
using orl::testsupport::EventList;
using orl::testsupport::nodeSet;
using orl::testsupport::RecordingListener;
using propertytest::drainAndDelete;
using propertytest::onePoint;
using propertytest::PointList;
using propertytest::points;
using ::testing::ElementsAre;

// ---- Calculators.

struct NodeCall {
  orl::PointListProperty* property;
  unsigned int n;
  orl::Graph* first;
  orl::Graph* second;
};
struct EdgeCall {
  orl::PointListProperty* property;
  unsigned int e;
  orl::Iterator<orl::edge>* edges;
  orl::Graph* graph;
};

// Records every call and counts its own destruction.
class RecordingCalculator : public orl::PointListProperty::MetaValueCalculator {
 public:
  explicit RecordingCalculator(int* destroyed) : destroyed(destroyed) {}
  ~RecordingCalculator() override { ++*destroyed; }
  void computeMetaValue(orl::PointListProperty* property, orl::node n, orl::Graph* first,
                        orl::Graph* second) override {
    nodeCalls.push_back({property, n.id, first, second});
  }
  void computeMetaValue(orl::PointListProperty* property, orl::edge e,
                        orl::Iterator<orl::edge>* edges, orl::Graph* graph) override {
    edgeCalls.push_back({property, e.id, edges, graph});
  }
  std::vector<NodeCall> nodeCalls;
  std::vector<EdgeCall> edgeCalls;

 private:
  int* destroyed;  // not owned
};

// A subclass of the property's calculator that computes a value: node n
// gets the one point (n, 0, 0), through the property's own write.
class PointCalculator : public RecordingCalculator {
 public:
  using RecordingCalculator::RecordingCalculator;
  void computeMetaValue(orl::PointListProperty* property, orl::node n, orl::Graph* first,
                        orl::Graph* second) override {
    RecordingCalculator::computeMetaValue(property, n, first, second);
    property->setNodeValue(n, onePoint(float(n.id)));
  }
};

// An edge iterator that counts what is asked of it.
class WatchedEdges : public orl::Iterator<orl::edge> {
 public:
  explicit WatchedEdges(int* destroyed) : destroyed(destroyed) {}
  ~WatchedEdges() override { ++*destroyed; }
  orl::edge next() override {
    ++reads;
    return orl::edge(0);
  }
  bool hasNext() override {
    ++reads;
    return true;
  }
  int reads = 0;

 private:
  int* destroyed;
};

class MetaValues : public ::testing::Test {
 protected:
  MetaValues() : graph(orl::newGraph()), p(graph.get(), "viewCoords") {
    graph->addNode();
    graph->addNode();
    graph->addEdge(orl::node(0), orl::node(1));
    p.addListener(&events);
  }
  std::unique_ptr<orl::Graph> graph;
  orl::CoordVectorProperty p;
  RecordingListener events;
  int destroyed = 0;
};

TEST_F(MetaValues, WithoutCalculatorNothingHappens) {
  EXPECT_EQ(nullptr, p.getMetaValueCalculator());
  p.setNodeValue(orl::node(1), onePoint(4));
  events.clear();
  int edgesDestroyed = 0;
  WatchedEdges edges(&edgesDestroyed);
  orl::PropertyInterface& host = p;
  host.computeMetaValue(orl::node(1), graph.get(), graph.get());
  host.computeMetaValue(orl::edge(0), &edges, graph.get());
  EXPECT_TRUE(events.events.empty());
  EXPECT_EQ(onePoint(4), p.getNodeValue(orl::node(1)));
  EXPECT_EQ(1u, p.numberOfNonDefaultValuatedNodes(nullptr));
  EXPECT_EQ(0, edges.reads);
}

// Both forms reach the calculator with this property and the arguments
// unchanged; the edge iterator is neither advanced nor released.
TEST_F(MetaValues, CallsArePassedOnUnchanged) {
  RecordingCalculator calculator(&destroyed);
  orl::PropertyInterface& host = p;
  host.setMetaValueCalculator(&calculator);
  EXPECT_EQ(&calculator, p.getMetaValueCalculator());

  orl::Graph* sub = graph->addSubGraph();
  int edgesDestroyed = 0;
  WatchedEdges edges(&edgesDestroyed);
  host.computeMetaValue(orl::node(7), graph.get(), sub);
  host.computeMetaValue(orl::node(8), nullptr, nullptr);
  host.computeMetaValue(orl::edge(3), &edges, sub);

  ASSERT_EQ(2u, calculator.nodeCalls.size());
  EXPECT_EQ(&p, calculator.nodeCalls[0].property);
  EXPECT_EQ(7u, calculator.nodeCalls[0].n);
  EXPECT_EQ(graph.get(), calculator.nodeCalls[0].first);
  EXPECT_EQ(sub, calculator.nodeCalls[0].second);
  EXPECT_EQ(8u, calculator.nodeCalls[1].n);
  EXPECT_EQ(nullptr, calculator.nodeCalls[1].first);
  EXPECT_EQ(nullptr, calculator.nodeCalls[1].second);
  ASSERT_EQ(1u, calculator.edgeCalls.size());
  EXPECT_EQ(&p, calculator.edgeCalls[0].property);
  EXPECT_EQ(3u, calculator.edgeCalls[0].e);
  EXPECT_EQ(&edges, calculator.edgeCalls[0].edges);
  EXPECT_EQ(sub, calculator.edgeCalls[0].graph);
  EXPECT_EQ(0, edges.reads);
  EXPECT_EQ(0, edgesDestroyed);
  EXPECT_TRUE(events.events.empty());  // the property itself writes nothing
}

TEST_F(MetaValues, SubclassOfTheCalculatorIsAcceptedAndDoesItsWork) {
  PointCalculator calculator(&destroyed);
  p.setMetaValueCalculator(&calculator);
  p.computeMetaValue(orl::node(1), graph.get(), nullptr);
  EXPECT_EQ(onePoint(1), p.getNodeValue(orl::node(1)));
  EXPECT_EQ(nodeSet(1), events.events);
}

// Replacing or clearing the calculator releases nothing; after clearing,
// nothing is computed.
TEST_F(MetaValues, ClearingOrReplacingTheCalculatorReleasesNothing) {
  {
    int replacedDestroyed = 0;
    RecordingCalculator first(&replacedDestroyed);
    RecordingCalculator second(&destroyed);
    p.setMetaValueCalculator(&first);
    p.setMetaValueCalculator(&second);
    EXPECT_EQ(0, replacedDestroyed);
    EXPECT_EQ(&second, p.getMetaValueCalculator());
    p.computeMetaValue(orl::node(0), nullptr, nullptr);
    EXPECT_TRUE(first.nodeCalls.empty());
    EXPECT_EQ(1u, second.nodeCalls.size());

    p.setMetaValueCalculator(nullptr);
    EXPECT_EQ(nullptr, p.getMetaValueCalculator());
    p.computeMetaValue(orl::node(0), nullptr, nullptr);
    p.computeMetaValue(orl::edge(0), nullptr, nullptr);
    EXPECT_EQ(1u, second.nodeCalls.size());
    EXPECT_TRUE(second.edgeCalls.empty());
    EXPECT_EQ(0, destroyed);
  }
  EXPECT_EQ(1, destroyed);  // only by its owner, here
}

// ---- A calculator of the wrong class.

// The whole line, byte for byte as the framework writes it for this
// instantiation, whatever compiler built the library.
const char* const WARNING_LINE =
    "Warning : virtual void orl::AbstractProperty<orl::SerializableVectorType<orl::Vector<float, "
    "3, double, float>, orl::PointType, 1>, orl::SerializableVectorType<orl::Vector<float, 3, "
    "double, float>, orl::PointType, 1>, "
    "orl::VectorPropertyInterface>::setMetaValueCalculator(PropertyInterface::MetaValueCalculator "
    "*) [Tnode = orl::SerializableVectorType<orl::Vector<float, 3, double, float>, orl::PointType, "
    "1>, Tedge = orl::SerializableVectorType<orl::Vector<float, 3, double, float>, orl::PointType, "
    "1>, Tprop = orl::VectorPropertyInterface] ... invalid conversion of "
    "PN3orl17PropertyInterface19MetaValueCalculatorE"
    "into PN3orl16AbstractPropertyINS_22SerializableVectorTypeINS_6VectorIfLm3EdfEENS_9PointTypeE"
    "Li1EEES5_NS_23VectorPropertyInterfaceEE19MetaValueCalculatorE\n";

// The death test's output, which also holds gtest's own lines, must contain
// the warning as one whole line: at the start of the output or after an end
// of line. (Death-test matchers see the child's standard error.)
::testing::Matcher<const std::string&> holdsWarningLine() {
  return ::testing::AnyOf(::testing::StartsWith(WARNING_LINE),
                          ::testing::HasSubstr(std::string("\n") + WARNING_LINE));
}

struct ForeignCalculator : orl::PropertyInterface::MetaValueCalculator {};

TEST(WrongCalculatorDeathTest, ProducesTheWarningLineThenAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  ForeignCalculator foreign;
  orl::DoubleProperty::MetaValueCalculator ofDoubles;  // another value type's class
  EXPECT_EXIT(p.setMetaValueCalculator(&foreign), ::testing::KilledBySignal(SIGABRT),
              holdsWarningLine());
  EXPECT_EXIT(p.setMetaValueCalculator(&ofDoubles), ::testing::KilledBySignal(SIGABRT),
              holdsWarningLine());
}

// The line goes to the host's warning stream, whatever that is, and is
// flushed before the end: a buffered file stream holds exactly that line.
TEST(WrongCalculatorDeathTest, WarningIsFlushedToTheWarningStream) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The re-executed child finds the parent's file name in the environment.
  const char* const VARIABLE = "ORLENTA_TEST_WARNING_FILE";
  if (std::getenv(VARIABLE) == nullptr) {
    const std::string name =
        ::testing::TempDir() + "orlenta_warning_" + std::to_string(::getpid()) + ".txt";
    ::setenv(VARIABLE, name.c_str(), 1);
  }
  const std::string path = std::getenv(VARIABLE);
  std::remove(path.c_str());

  orl::CoordVectorProperty p(nullptr, "viewCoords");
  ForeignCalculator foreign;
  EXPECT_EXIT(
      {
        std::ofstream out(path);
        orl::setWarningStream(&out);
        p.setMetaValueCalculator(&foreign);
      },
      ::testing::KilledBySignal(SIGABRT), ::testing::Not(::testing::HasSubstr("Warning : ")));

  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_EQ(WARNING_LINE, text);  // exactly the one line, flushed
}

// ---- Whole-property assignment.

// Records when clone_handler runs and with what; counts the assignments
// that reach it through the virtual operator=.
class TrackingProperty : public orl::CoordVectorProperty {
 public:
  TrackingProperty(orl::Graph* graph, const std::string& name, const RecordingListener* listener)
      : orl::CoordVectorProperty(graph, name), listener(listener) {}

  orl::PointListProperty& operator=(orl::PointListProperty& source) override {
    ++assignments;
    return orl::PointListProperty::operator=(source);
  }
  void clone_handler(orl::PointListProperty& source) override {
    cloneSources.push_back(&source);
    eventsAtClone.push_back(listener->events.size());
  }

  int assignments = 0;
  std::vector<const orl::PointListProperty*> cloneSources;
  std::vector<size_t> eventsAtClone;  // notifications seen when clone_handler ran

 private:
  const RecordingListener* listener;  // not owned
};

// A root graph with nodes 0 .. 5 and edges i: i -> i + 1 (0 .. 4).
class Assignment : public ::testing::Test {
 protected:
  Assignment() : graph(orl::newGraph()) {
    for (int i = 0; i < 6; ++i) graph->addNode();
    for (unsigned int i = 0; i < 5; ++i) graph->addEdge(orl::node(i), orl::node(i + 1));
  }

  // A property on graph g, listened to by `events`.
  std::unique_ptr<TrackingProperty> tracked(orl::Graph* g, const std::string& name) {
    auto p = std::make_unique<TrackingProperty>(g, name, &events);
    p->addListener(&events);
    return p;
  }

  std::unique_ptr<orl::Graph> graph;
  RecordingListener events;
  const PointList a = onePoint(1, 2, 3);
  const PointList b = points({{4, 5, 6}, {7, 8, 9}});
  const PointList s = onePoint(1, 1, 1);   // source node default
  const PointList t = onePoint(9, 9, 9);   // target node default
  const PointList es = onePoint(2, 2, 2);  // source edge default
  const PointList et = onePoint(8, 8, 8);  // target edge default
};

TEST_F(Assignment, SelfAssignmentDoesNothing) {
  auto target = tracked(graph.get(), "target");
  target->setNodeValue(orl::node(1), a);
  events.clear();
  orl::PointListProperty& base = *target;
  orl::PointListProperty& same = *target;
  base = same;
  EXPECT_TRUE(events.events.empty());
  EXPECT_TRUE(target->cloneSources.empty());
  EXPECT_EQ(a, target->getNodeValue(orl::node(1)));
}

// On one graph the target takes both defaults, then each non-default element
// of the source, in the order the source's queries yield them.
TEST_F(Assignment, SameGraphTakesEverything) {
  auto target = tracked(graph.get(), "target");
  int destroyed = 0;
  RecordingCalculator calculator(&destroyed);
  target->setMetaValueCalculator(&calculator);
  target->setAllNodeValue(t);
  target->setAllEdgeValue(et);
  target->setNodeValue(orl::node(1), b);
  target->setNodeValue(orl::node(3), b);
  target->setEdgeValue(orl::edge(0), b);
  orl::CoordVectorProperty source(graph.get(), "source");
  source.setAllNodeValue(s);
  source.setAllEdgeValue(es);
  source.setNodeValue(orl::node(4), b);
  source.setNodeValue(orl::node(3), a);
  source.setEdgeValue(orl::edge(2), a);
  events.clear();

  orl::PointListProperty& base = *target;
  EXPECT_EQ(&base, &(base = source));

  EXPECT_EQ(concat({allNodes(), allEdges(), nodeSet(3), nodeSet(4), edgeSet(2)}), events.events);
  EXPECT_EQ(s, target->getNodeDefaultValue());
  EXPECT_EQ(es, target->getEdgeDefaultValue());
  EXPECT_EQ(s, target->getNodeValue(orl::node(1)));  // the target's own value is gone
  EXPECT_EQ(a, target->getNodeValue(orl::node(3)));
  EXPECT_EQ(b, target->getNodeValue(orl::node(4)));
  EXPECT_EQ(es, target->getEdgeValue(orl::edge(0)));
  EXPECT_EQ(a, target->getEdgeValue(orl::edge(2)));
  EXPECT_THAT(drainAndDelete(target->getNonDefaultValuatedNodes(nullptr)), ElementsAre(3u, 4u));
  EXPECT_THAT(drainAndDelete(target->getNonDefaultValuatedEdges(nullptr)), ElementsAre(2u));
  // Neither the name nor the calculator is taken over.
  EXPECT_EQ("target", target->getName());
  EXPECT_EQ(&calculator, target->getMetaValueCalculator());
  // clone_handler runs once, last.
  ASSERT_EQ(1u, target->cloneSources.size());
  EXPECT_EQ(&source, target->cloneSources[0]);
  EXPECT_EQ(events.events.size(), target->eventsAtClone[0]);
}

// An unnamed source yields only the elements of its graph; a named one also
// those that left it, so the target takes them too.
TEST_F(Assignment, SameGraphFollowsTheSourcesNamingRule) {
  for (const char* name : {"", "source"}) {
    auto target = tracked(graph.get(), "target");
    orl::CoordVectorProperty source(graph.get(), name);
    source.setNodeValue(orl::node(2), a);
    source.setNodeValue(orl::node(9), b);  // no node 9 in the graph
    events.clear();
    *target = source;
    const bool named = *name != '\0';
    EXPECT_EQ(named ? concat({allNodes(), allEdges(), nodeSet(2), nodeSet(9)})
                    : concat({allNodes(), allEdges(), nodeSet(2)}),
              events.events)
        << "source name '" << name << "'";
    EXPECT_EQ(named ? b : PointList(), target->getNodeValue(orl::node(9)));
    EXPECT_EQ(a, target->getNodeValue(orl::node(2)));
  }
}

TEST_F(Assignment, TargetWithoutGraphTakesTheSourcesGraphAndEverything) {
  auto target = tracked(nullptr, "loose");
  target->setNodeValue(orl::node(1), b);
  orl::CoordVectorProperty source(graph.get(), "source");
  source.setAllNodeValue(s);
  source.setAllEdgeValue(es);
  source.setNodeValue(orl::node(3), a);
  source.setEdgeValue(orl::edge(4), a);
  events.clear();

  *target = source;

  EXPECT_EQ(graph.get(), target->getGraph());
  EXPECT_EQ(concat({allNodes(), allEdges(), nodeSet(3), edgeSet(4)}), events.events);
  EXPECT_EQ(s, target->getNodeDefaultValue());
  EXPECT_EQ(es, target->getEdgeDefaultValue());
  EXPECT_EQ(s, target->getNodeValue(orl::node(1)));
  EXPECT_EQ(a, target->getNodeValue(orl::node(3)));
  EXPECT_EQ(a, target->getEdgeValue(orl::edge(4)));
  EXPECT_EQ(1u, target->cloneSources.size());
}

// Two properties bound to no graph count as bound to the same one.
TEST_F(Assignment, NeitherWithAGraphTakesEverything) {
  auto target = tracked(nullptr, "loose");
  orl::CoordVectorProperty source(nullptr, "other");
  source.setAllEdgeValue(es);
  source.setNodeValue(orl::node(12), a);
  events.clear();
  *target = source;
  EXPECT_EQ(nullptr, target->getGraph());
  EXPECT_EQ(concat({allNodes(), allEdges(), nodeSet(12)}), events.events);
  EXPECT_EQ(a, target->getNodeValue(orl::node(12)));
  EXPECT_EQ(es, target->getEdgeValue(orl::edge(0)));
}

// On two graphs the target takes, element by element in its graph's order,
// the source's value (stored or default) of each element both graphs hold;
// its defaults and the elements the source's graph lacks stay.
TEST_F(Assignment, DifferentGraphsTakeTheSharedElements) {
  orl::Graph* sub = graph->addSubGraph();
  for (unsigned int n : {3u, 2u, 1u}) sub->addNode(orl::node(n));
  for (unsigned int e : {2u, 1u}) sub->addEdge(orl::edge(e));
  auto target = tracked(graph.get(), "target");
  target->setAllNodeValue(t);
  target->setAllEdgeValue(et);
  target->setNodeValue(orl::node(0), b);
  target->setNodeValue(orl::node(3), b);
  target->setNodeValue(orl::node(5), b);
  orl::CoordVectorProperty source(sub, "source");
  source.setAllNodeValue(s);
  source.setAllEdgeValue(es);
  source.setNodeValue(orl::node(2), a);
  source.setNodeValue(orl::node(5), a);  // stored, but node 5 is not in sub
  source.setEdgeValue(orl::edge(1), a);
  events.clear();

  *target = source;

  EXPECT_EQ(concat({nodeSet(1), nodeSet(2), nodeSet(3), edgeSet(1), edgeSet(2)}), events.events);
  EXPECT_EQ(t, target->getNodeDefaultValue());
  EXPECT_EQ(et, target->getEdgeDefaultValue());
  EXPECT_EQ(b, target->getNodeValue(orl::node(0)));
  EXPECT_EQ(s, target->getNodeValue(orl::node(1)));
  EXPECT_EQ(a, target->getNodeValue(orl::node(2)));
  EXPECT_EQ(s, target->getNodeValue(orl::node(3)));
  EXPECT_EQ(t, target->getNodeValue(orl::node(4)));
  EXPECT_EQ(b, target->getNodeValue(orl::node(5)));
  EXPECT_EQ(a, target->getEdgeValue(orl::edge(1)));
  EXPECT_EQ(es, target->getEdgeValue(orl::edge(2)));
  EXPECT_EQ(et, target->getEdgeValue(orl::edge(0)));
  // The source's default is kept as a stored value where it differs from
  // the target's default.
  EXPECT_THAT(drainAndDelete(target->getNonDefaultValuatedNodes(nullptr)),
              ElementsAre(0u, 1u, 2u, 3u, 5u));
  EXPECT_EQ(graph.get(), target->getGraph());
  ASSERT_EQ(1u, target->cloneSources.size());
  EXPECT_EQ(events.events.size(), target->eventsAtClone[0]);
}

// Where the source's default equals the target's, the shared elements that
// the source stores nothing for end without a stored value.
TEST_F(Assignment, DifferentGraphsStoreNothingForAnEqualDefault) {
  orl::Graph* sub = graph->addSubGraph();
  sub->addNode(orl::node(1));
  sub->addNode(orl::node(2));
  auto target = tracked(graph.get(), "target");
  target->setAllNodeValue(t);
  target->setNodeValue(orl::node(1), b);
  orl::CoordVectorProperty source(sub, "source");
  source.setAllNodeValue(onePoint(9.0002f, 9, 9));  // t within the tolerance
  events.clear();

  *target = source;

  EXPECT_EQ(concat({nodeSet(1), nodeSet(2)}), events.events);
  EXPECT_EQ(0u, target->numberOfNonDefaultValuatedNodes(nullptr));
  EXPECT_EQ(t, target->getNodeValue(orl::node(1)));
}

// Left open for a source without a graph: it shares no element with the
// target's graph, so nothing is assigned; clone_handler still runs.
TEST_F(Assignment, SourceWithoutGraphAssignsNothingToATargetWithOne) {
  auto target = tracked(graph.get(), "target");
  target->setAllNodeValue(t);
  target->setNodeValue(orl::node(1), b);
  orl::CoordVectorProperty source(nullptr, "loose");
  source.setAllNodeValue(s);
  source.setNodeValue(orl::node(1), a);
  events.clear();

  *target = source;

  EXPECT_TRUE(events.events.empty());
  EXPECT_EQ(graph.get(), target->getGraph());
  EXPECT_EQ(t, target->getNodeDefaultValue());
  EXPECT_EQ(b, target->getNodeValue(orl::node(1)));
  EXPECT_EQ(t, target->getNodeValue(orl::node(2)));
  EXPECT_EQ(1u, target->cloneSources.size());
}

// ---- Whole-property copy.

TEST_F(Assignment, CopyAssignsThroughTheVirtualOperator) {
  auto target = tracked(graph.get(), "target");
  orl::CoordVectorProperty source(graph.get(), "source");
  source.setAllNodeValue(s);
  source.setNodeValue(orl::node(2), a);
  events.clear();

  orl::PropertyInterface& host = *target;
  host.copy(&source);

  EXPECT_EQ(1, target->assignments);
  EXPECT_EQ(concat({allNodes(), allEdges(), nodeSet(2)}), events.events);
  EXPECT_EQ(a, target->getNodeValue(orl::node(2)));
  EXPECT_EQ(s, target->getNodeValue(orl::node(0)));
  EXPECT_EQ(1u, target->cloneSources.size());
}

// Left open: a null property or one of another class is ignored.
TEST_F(Assignment, CopyOfNullOrForeignPropertyDoesNothing) {
  auto target = tracked(graph.get(), "target");
  target->setNodeValue(orl::node(2), a);
  orl::DoubleProperty numbers(graph.get(), "numbers");
  numbers.setNodeValue(orl::node(2), 5.0);
  events.clear();

  target->copy(static_cast<orl::PropertyInterface*>(nullptr));
  target->copy(&numbers);

  EXPECT_EQ(0, target->assignments);
  EXPECT_TRUE(events.events.empty());
  EXPECT_TRUE(target->cloneSources.empty());
  EXPECT_EQ(a, target->getNodeValue(orl::node(2)));
}

}  // namespace
