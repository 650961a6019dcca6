// tests/property/VirtualDispatchTest.cpp: operations that forward to another
// operation go through the virtual one, so a derived class's override runs;
// the order of the virtual operations and the run-time type names the host
// relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "tests/property/PropertyTestSupport.h"
#include "tests/support/RecordingListener.h"

namespace orl::testsupport {
namespace {

// One call of an overridden operation: which, on what element, with how
// many points.
struct Call {
  std::string operation;
  // The plain setAll overloads have no graph to count, so they record 0 here; the operation name
  // tells such an entry from a write to element 0.
  unsigned int id;  // element id; for graph walks the number of nodes or edges of g
  size_t points;

  // Lets a test compare whole call vectors at once, so an extra call, a missing one or a changed
  // order fails the expectation.
  bool operator==(const Call& other) const {
    return operation == other.operation && id == other.id && points == other.points;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Call.
// A failing comparison then prints entries such as "setNodeValue(1, 2 points)" instead of raw
// bytes.
void PrintTo(const Call& c, std::ostream* out) {
  *out << c.operation << '(' << c.id << ", " << c.points << " points)";
}

// Records every call of the overridable write operations, then does what
// the base does.
class SpyProperty : public CoordVectorProperty {
 public:
  using CoordVectorProperty::CoordVectorProperty;

  // The call is recorded before it is forwarded, here and in the overrides below, so an outer
  // operation precedes the ones it triggers. The class-qualified forward bypasses virtual
  // dispatch; an unqualified call would come straight back to this override and recurse without
  // end.
  void setNodeValue(const node n, const PointList& v) override {
    calls.push_back({"setNodeValue", n.id, v.size()});
    CoordVectorProperty::setNodeValue(n, v);
  }
  void setEdgeValue(const edge e, const PointList& v) override {
    calls.push_back({"setEdgeValue", e.id, v.size()});
    CoordVectorProperty::setEdgeValue(e, v);
  }
  void setAllNodeValue(const PointList& v) override {
    calls.push_back({"setAllNodeValue", 0, v.size()});
    CoordVectorProperty::setAllNodeValue(v);
  }
  // The "(g)" suffix keeps this overload apart from the one-argument form in the log. The graph is
  // dereferenced to record its node count, so g must not be null.
  void setAllNodeValue(const PointList& v, const Graph* g) override {
    calls.push_back({"setAllNodeValue(g)", g->numberOfNodes(), v.size()});
    CoordVectorProperty::setAllNodeValue(v, g);
  }
  // The recorded count shows which graph was walked: with the fixture below it is 3 for the root
  // and 1 for the sub-graph.
  void setValueToGraphNodes(const PointList& v, const Graph* g) override {
    calls.push_back({"setValueToGraphNodes", g->numberOfNodes(), v.size()});
    CoordVectorProperty::setValueToGraphNodes(v, g);
  }
  void setAllEdgeValue(const PointList& v) override {
    calls.push_back({"setAllEdgeValue", 0, v.size()});
    CoordVectorProperty::setAllEdgeValue(v);
  }
  void setAllEdgeValue(const PointList& v, const Graph* g) override {
    calls.push_back({"setAllEdgeValue(g)", g->numberOfEdges(), v.size()});
    CoordVectorProperty::setAllEdgeValue(v, g);
  }
  void setValueToGraphEdges(const PointList& v, const Graph* g) override {
    calls.push_back({"setValueToGraphEdges", g->numberOfEdges(), v.size()});
    CoordVectorProperty::setValueToGraphEdges(v, g);
  }

  std::vector<Call> calls;
};

class VirtualDispatch : public ::testing::Test {
 protected:
  // Builds nodes 0 to 2, edges 0 (0 to 1) and 1 (1 to 2), and a sub-graph that holds node 2 and no
  // edge. The expected call lists depend on these ids and counts.
  void SetUp() override {
    graph.reset(newGraph());
    for (int i = 0; i < 3; ++i) graph->addNode();
    graph->addEdge(node(0), node(1));
    graph->addEdge(node(1), node(2));
    sub = graph->addSubGraph();
    sub->addNode(node(2));
    spy = graph->getLocalProperty<SpyProperty>("spy");
    // The two defaults differ in length, two points for nodes and one for edges, so the size in a
    // recorded call shows which default was written.
    spy->setAllNodeValue({Coord(1, 1, 1), Coord(2, 2, 2)});
    spy->setAllEdgeValue({Coord(3, 3, 3)});
    // The two default writes above went through the spy as well; without this each test would find
    // them at the head of its list.
    spy->calls.clear();
    asHost = spy;
  }

  std::unique_ptr<Graph> graph;
  Graph* sub = nullptr;
  SpyProperty* spy = nullptr;           // owned by graph
  // Calls through this base pointer can reach the spy's overrides only by virtual dispatch inside
  // the property.
  PropertyInterface* asHost = nullptr;  // the same object as the host sees it
};

// Erasing leaves a set call carrying the default: node 1 is written with the two-point node
// default and edge 0 with the one-point edge default.
TEST_F(VirtualDispatch, EraseWritesTheDefaultThroughSetValue) {
  asHost->erase(node(1));
  asHost->erase(edge(0));
  EXPECT_EQ(spy->calls, (std::vector<Call>{{"setNodeValue", 1, 2}, {"setEdgeValue", 0, 1}}));
}

TEST_F(VirtualDispatch, TwoArgumentSetAllForwardsToTheGraphWalkWhichWritesEachElement) {
  spy->setAllNodeValue({Coord(5, 5, 5)}, graph.get());
  // In the first two entries 3 is the node count of the root; in the last three the number is the
  // id of the node written. The order also fixes the nesting: overload, then walk, then single
  // writes in node order.
  EXPECT_EQ(spy->calls, (std::vector<Call>{{"setAllNodeValue(g)", 3, 1},
                                           {"setValueToGraphNodes", 3, 1},
                                           {"setNodeValue", 0, 1},
                                           {"setNodeValue", 1, 1},
                                           {"setNodeValue", 2, 1}}));
  spy->calls.clear();
  // An empty list is written to both edges like any other value, so each entry shows 0 points.
  spy->setAllEdgeValue({}, graph.get());
  EXPECT_EQ(spy->calls, (std::vector<Call>{{"setAllEdgeValue(g)", 2, 0},
                                           {"setValueToGraphEdges", 2, 0},
                                           {"setEdgeValue", 0, 0},
                                           {"setEdgeValue", 1, 0}}));
}

TEST_F(VirtualDispatch, GraphWalkOfASubGraphWritesItsElementsOnly) {
  spy->setValueToGraphNodes({Coord(7, 7, 7)}, sub);
  // The walk entry holds the node count 1, the write entry the node id 2. Nodes 0 and 1 belong to
  // the root alone and get no call.
  EXPECT_EQ(spy->calls,
            (std::vector<Call>{{"setValueToGraphNodes", 1, 1}, {"setNodeValue", 2, 1}}));
}

TEST_F(VirtualDispatch, ElementCopyWritesThroughSetValue) {
  CoordVectorProperty source(graph.get(), "source");
  source.setNodeValue(node(0), {Coord(0, 0, 0), Coord(1, 1, 1), Coord(2, 2, 2)});
  // The last argument restricts the copy to stored values. Node 0 of the source stores three
  // points, so the copy happens and is reported as done.
  EXPECT_TRUE(asHost->copy(node(2), node(0), &source, true));
  // With false the source's default is copied too, which gives a write of 0 points to edge 1.
  EXPECT_TRUE(asHost->copy(edge(1), edge(0), &source, false));  // the source's empty default
  EXPECT_FALSE(asHost->copy(node(1), node(1), &source, true));  // nothing stored: no call
  EXPECT_EQ(spy->calls, (std::vector<Call>{{"setNodeValue", 2, 3}, {"setEdgeValue", 1, 0}}));
}

TEST_F(VirtualDispatch, AnOverrideThatDeclinesTheWriteIsRespected) {
  // A derived class that keeps one node fixed: every forwarding path obeys.
  class FrozenNode : public CoordVectorProperty {
   public:
    using CoordVectorProperty::CoordVectorProperty;
    // Writes to node 1 are dropped silently; other nodes go to the base. The tests below try to
    // change node 1 by three routes that end in this function.
    void setNodeValue(const node n, const PointList& v) override {
      if (n.id != 1) CoordVectorProperty::setNodeValue(n, v);
    }
  };
  FrozenNode frozen(graph.get(), "frozen");
  frozen.setNodeValue(node(0), {Coord(4, 4, 4)});
  // The qualified call skips the override; it is the one way here to give node 1 its starting
  // value.
  frozen.CoordVectorProperty::setNodeValue(node(1), {Coord(4, 4, 4)});
  PropertyInterface& host = frozen;
  // Erase would put node 1 back to the empty default if it wrote to the storage directly.
  host.erase(node(1));
  // The walk visits nodes 0, 1 and 2, so the same call must change the neighbours and leave node 1
  // alone.
  frozen.setAllNodeValue({Coord(9, 9, 9)}, graph.get());
  // This property stores nothing, and the false below lets its empty default be copied, so a copy
  // that bypassed the override would empty node 1.
  CoordVectorProperty empty(graph.get(), "empty");
  host.copy(node(1), node(0), &empty, false);
  EXPECT_TRUE(sameBits(frozen.getNodeValue(node(1)), {Coord(4, 4, 4)}));
  EXPECT_TRUE(sameBits(frozen.getNodeValue(node(0)), {Coord(9, 9, 9)}));
  EXPECT_TRUE(sameBits(frozen.getNodeValue(node(2)), {Coord(9, 9, 9)}));
}

// ---- The order of the virtual operations.
//
// On the Itanium C++ ABI (GCC, Clang) a pointer to a virtual member function
// holds 1 + the byte offset of its slot in the virtual table; the slot index
// is therefore the position the host's calls rely on.
#if defined(__GNUC__) && !defined(_MSC_VER)
template <class F>
long slotOf(F f) {
  // Mirrors the two-word layout of a member function pointer: the function address or encoded
  // slot, then the adjustment of this. The assertion below stops the build where the sizes differ.
  struct {
    std::uintptr_t ptr;
    std::ptrdiff_t adjust;
  } rep;
  static_assert(sizeof(rep) == sizeof(F), "Itanium member function pointer layout");
  // The bytes are copied because the language has no cast from a member function pointer to an
  // integer.
  std::memcpy(&rep, &f, sizeof rep);
  if ((rep.ptr & 1) == 0) return -1;  // not a virtual function
  // With 8-byte pointers, slot 4 lies at byte offset 32 and is held as 33; (33 - 1) / 8 gives 4
  // again.
  return static_cast<long>((rep.ptr - 1) / sizeof(void*));
}

typedef PointListProperty P;
typedef PointList L;

// One row of the table below. The slot is computed when the table is initialised, and the test
// only compares it with the expected position. Overloaded operations need a cast in their row to
// select one signature. The two calculator rows index the calculator's own virtual table, not the
// property's, which is why their numbers start again at 2.
struct SlotCase {
  const char* name;
  long slot;
  long expected;
};

// Slots 0 and 1 are the two destructors, 2 and 3 treatEvents and treatEvent.
const SlotCase kSlots[] = {
    {"erase_node", slotOf(static_cast<void (P::*)(const node)>(&P::erase)), 4},
    {"erase_edge", slotOf(static_cast<void (P::*)(const edge)>(&P::erase)), 5},
    {"copy_node",
     slotOf(static_cast<bool (P::*)(const node, const node, PropertyInterface*, bool)>(&P::copy)),
     6},
    {"copy_edge",
     slotOf(static_cast<bool (P::*)(const edge, const edge, PropertyInterface*, bool)>(&P::copy)),
     7},
    {"copy_property", slotOf(static_cast<void (P::*)(PropertyInterface*)>(&P::copy)), 8},
    {"clonePrototype", slotOf(&P::clonePrototype), 9},
    {"getTypename", slotOf(&P::getTypename), 10},
    {"getNodeStringValue", slotOf(&P::getNodeStringValue), 11},
    {"setStringValueToGraphEdges", slotOf(&P::setStringValueToGraphEdges), 24},
    {"getNodeDefaultDataMemValue", slotOf(&P::getNodeDefaultDataMemValue), 25},
    {"setEdgeDataMemValue", slotOf(&P::setEdgeDataMemValue), 34},
    {"getNonDefaultValuatedNodes", slotOf(&P::getNonDefaultValuatedNodes), 35},
    {"numberOfNonDefaultValuatedEdges", slotOf(&P::numberOfNonDefaultValuatedEdges), 40},
    {"nodeValueSize", slotOf(&P::nodeValueSize), 41},
    {"writeNodeDefaultValue", slotOf(&P::writeNodeDefaultValue), 42},
    {"readNodeValue", slotOf(&P::readNodeValue), 45},
    {"edgeValueSize", slotOf(&P::edgeValueSize), 46},
    {"writeEdgeDefaultValue", slotOf(&P::writeEdgeDefaultValue), 47},
    {"readEdgeValue", slotOf(&P::readEdgeValue), 50},
    {"computeMetaValue_node",
     slotOf(static_cast<void (P::*)(node, Graph*, Graph*)>(&P::computeMetaValue)), 51},
    {"computeMetaValue_edge",
     slotOf(static_cast<void (P::*)(edge, Iterator<edge>*, Graph*)>(&P::computeMetaValue)), 52},
    {"setMetaValueCalculator", slotOf(&P::setMetaValueCalculator), 53},
    {"compare_node", slotOf(static_cast<int (P::*)(const node, const node) const>(&P::compare)),
     54},
    {"compare_edge", slotOf(static_cast<int (P::*)(const edge, const edge) const>(&P::compare)),
     55},
    {"setNodeStringValueAsVector", slotOf(&P::setNodeStringValueAsVector), 56},
    {"getElementTypename", slotOf(&P::getElementTypename), 60},
    {"getNodesEqualTo", slotOf(&P::getNodesEqualTo), 61},
    {"getEdgesEqualTo", slotOf(&P::getEdgesEqualTo), 62},
    {"setNodeValue", slotOf(&P::setNodeValue), 63},
    {"setEdgeValue", slotOf(&P::setEdgeValue), 64},
    {"setAllNodeValue", slotOf(static_cast<void (P::*)(const L&)>(&P::setAllNodeValue)), 65},
    {"setNodeDefaultValue", slotOf(&P::setNodeDefaultValue), 66},
    {"setAllNodeValue_graph",
     slotOf(static_cast<void (P::*)(const L&, const Graph*)>(&P::setAllNodeValue)), 67},
    {"setValueToGraphNodes", slotOf(&P::setValueToGraphNodes), 68},
    {"setEdgeDefaultValue", slotOf(&P::setEdgeDefaultValue), 69},
    {"setAllEdgeValue", slotOf(static_cast<void (P::*)(const L&)>(&P::setAllEdgeValue)), 70},
    {"setAllEdgeValue_graph",
     slotOf(static_cast<void (P::*)(const L&, const Graph*)>(&P::setAllEdgeValue)), 71},
    {"setValueToGraphEdges", slotOf(&P::setValueToGraphEdges), 72},
    {"operator_assign", slotOf(&P::operator=), 73},
    {"clone_handler", slotOf(&P::clone_handler), 74},
    {"calculator_node",
     slotOf(static_cast<void (P::MetaValueCalculator::*)(P*, node, Graph*, Graph*)>(
         &P::MetaValueCalculator::computeMetaValue)),
     2},
    {"calculator_edge",
     slotOf(static_cast<void (P::MetaValueCalculator::*)(P*, edge, Iterator<edge>*, Graph*)>(
         &P::MetaValueCalculator::computeMetaValue)),
     3},
};

// Each row runs as a test of its own, so a moved operation is reported by name and does not hide
// the others. Inserting a virtual function in the middle shifts the later rows together.
class VirtualTableOrder : public ::testing::TestWithParam<SlotCase> {};

TEST_P(VirtualTableOrder, OperationSitsInItsSlot) {
  EXPECT_EQ(GetParam().slot, GetParam().expected);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(PointListProperty, VirtualTableOrder, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

// CoordVectorProperty appends nothing before what it inherits: its own
// overrides keep the inherited slots.
TEST(VirtualTableOrderOfTheHostClass, OverridesKeepTheInheritedSlots) {
  EXPECT_EQ(slotOf(&CoordVectorProperty::clonePrototype), 9);
  EXPECT_EQ(slotOf(&CoordVectorProperty::getTypename), 10);
  // Slots 58 and 59 have no row in the table above; they lie between the last string-vector setter
  // at 57 and getElementTypename at 60.
  EXPECT_EQ(slotOf(&CoordVectorProperty::nodeVectorSize), 58);
  EXPECT_EQ(slotOf(&CoordVectorProperty::edgeVectorSize), 59);
  EXPECT_EQ(slotOf(&CoordVectorProperty::setEdgeStringValueAsVector), 57);
}
#endif

// ---- Run-time type names.

TEST(RunTimeTypeNames, CalculatorPointerTypesMangleAsTheHostExpects) {
  // The mangled name spells out the namespace, class names and their lengths, such as 17 for
  // PropertyInterface, so renaming or moving the class changes the string. The leading P marks a
  // pointer type.
  EXPECT_STREQ(typeid(PropertyInterface::MetaValueCalculator*).name(),
               "PN3orl17PropertyInterface19MetaValueCalculatorE");
  // The template arguments are part of this name, so changing the vector's component types, its
  // dimension 3 or the property base breaks the match. S5_ stands for the second descriptor
  // argument, abbreviated because it repeats the first.
  EXPECT_STREQ(typeid(PointListProperty::MetaValueCalculator*).name(),
               "PN3orl16AbstractPropertyINS_22SerializableVectorTypeINS_6VectorIfLm3EdfEENS_"
               "9PointTypeELi1EEES5_NS_23VectorPropertyInterfaceEE19MetaValueCalculatorE");
}

}  // namespace
}  // namespace orl::testsupport
