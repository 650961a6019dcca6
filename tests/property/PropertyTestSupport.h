// tests/property/PropertyTestSupport.h: value kits and a graph fixture for the property suites.
//
// A kit names one concrete property class and three distinct non-default
// values of its type (a, b, c), so that the behaviour every instantiation of
// the generic property shares is checked once, as a typed test, over the
// point-list property and the host's double, colour and text properties.
// PropertyFixture<Kit> builds a root graph with nodes 0..4 and edges 0..4, a
// sub-graph holding nodes 1 and 3 and edge 4, and a property attached to the
// root under "p" with a RecordingListener on it. Header-only.
#ifndef ORLENTA_TESTS_PROPERTY_PROPERTYTESTSUPPORT_H
#define ORLENTA_TESTS_PROPERTY_PROPERTYTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/core/StringProperty.h"
#include "tests/support/RecordingListener.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace orl::testsupport {

typedef std::vector<Coord> PointList;

// Component for component, bit for bit: no tolerance.
inline bool sameBits(const PointList& a, const PointList& b) {
  if (a.size() != b.size()) return false;
  return a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Coord)) == 0;
}

struct PointListKit {
  typedef CoordVectorProperty Property;
  typedef PointList Value;
  static constexpr unsigned int VALUE_SIZE = 0;  // each value carries its length
  static Value empty() { return {}; }
  static Value a() { return {Coord(1, 2, 3)}; }
  static Value b() { return {Coord(4, 5, 6), Coord(-7, 8.5f, 0)}; }
  static Value c() { return {Coord(0, 0, 0), Coord(0, 0, 0), Coord(1e6f, -1e-6f, 2)}; }
};

struct DoubleKit {
  typedef DoubleProperty Property;
  typedef double Value;
  static constexpr unsigned int VALUE_SIZE = sizeof(double);
  static Value empty() { return 0.0; }
  static Value a() { return 1.5; }
  static Value b() { return -2.25; }
  static Value c() { return 1e300; }
};

struct ColorKit {
  typedef ColorProperty Property;
  typedef Color Value;
  static constexpr unsigned int VALUE_SIZE = sizeof(Color);
  static Value empty() { return Color(0, 0, 0, 255); }
  static Value a() { return Color(255, 0, 0, 255); }
  static Value b() { return Color(0, 128, 255, 10); }
  static Value c() { return Color(1, 2, 3, 4); }
};

struct StringKit {
  typedef StringProperty Property;
  typedef std::string Value;
  static constexpr unsigned int VALUE_SIZE = 0;
  static Value empty() { return std::string(); }
  static Value a() { return "alpha"; }
  static Value b() { return "beta with spaces"; }
  static Value c() { return std::string(300, 'c'); }  // longer than any small-string buffer
};

typedef ::testing::Types<PointListKit, DoubleKit, ColorKit, StringKit> AllKits;

// Names the typed-test instances after the value type.
struct KitNames {
  template <typename Kit>
  static std::string GetName(int) {
    if (std::is_same<Kit, PointListKit>::value) return "PointList";
    if (std::is_same<Kit, DoubleKit>::value) return "Double";
    if (std::is_same<Kit, ColorKit>::value) return "Color";
    return "String";
  }
};

template <class Kit>
class PropertyFixture : public ::testing::Test {
 protected:
  typedef typename Kit::Property Property;
  typedef typename Kit::Value Value;

  void SetUp() override {
    graph.reset(newGraph());
    for (int i = 0; i < 5; ++i) nodes.push_back(graph->addNode());
    edges.push_back(graph->addEdge(nodes[0], nodes[1]));
    edges.push_back(graph->addEdge(nodes[1], nodes[2]));
    edges.push_back(graph->addEdge(nodes[2], nodes[3]));
    edges.push_back(graph->addEdge(nodes[3], nodes[4]));
    edges.push_back(graph->addEdge(nodes[1], nodes[3]));
    sub = graph->addSubGraph();
    sub->addNode(nodes[1]);
    sub->addNode(nodes[3]);
    sub->addEdge(edges[4]);
    prop = graph->template getLocalProperty<Property>("p");
    ASSERT_NE(prop, nullptr);
    prop->addListener(&listener);
  }

  // Elements that no graph here holds; the property accepts them all the same.
  static node outsideNode() { return node(100); }
  static edge outsideEdge() { return edge(100); }

  unsigned int storedNodes() const { return prop->getNodeValues().countNonDefault(); }
  unsigned int storedEdges() const { return prop->getEdgeValues().countNonDefault(); }
  bool storesNode(node n) const {
    bool notDefault = false;
    prop->getNodeValues().get(n.id, notDefault);
    return notDefault;
  }
  bool storesEdge(edge e) const {
    bool notDefault = false;
    prop->getEdgeValues().get(e.id, notDefault);
    return notDefault;
  }

  RecordingListener listener;  // declared first: outlives the graph and its property
  std::unique_ptr<Graph> graph;
  Graph* sub = nullptr;      // owned by graph: nodes 1 and 3, edge 4
  Property* prop = nullptr;  // owned by graph
  std::vector<node> nodes;
  std::vector<edge> edges;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_PROPERTY_PROPERTYTESTSUPPORT_H
