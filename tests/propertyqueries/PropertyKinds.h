// tests/propertyqueries/PropertyKinds.h: node and edge twins of the point-list
// property's operations, so that one typed test body covers both kinds.
//
// NodeOps and EdgeOps extend the shared NodeKind / EdgeKind (how
// to fill a root graph with elements 0 .. count-1 and put one into a
// sub-graph) with the property operations of that kind, by element id.
// Also: point-list builders, the raw bytes of a value, and drainAndDelete()
// which empties a returned iterator into a list of ids and deletes it.
// Header-only.
#ifndef ORLENTA_TESTS_PROPERTYQUERIES_PROPERTYKINDS_H
#define ORLENTA_TESTS_PROPERTYQUERIES_PROPERTYKINDS_H

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "iteration/Iterator.h"
#include "tests/support/ElementKinds.h"
#include "types/Vector.h"

namespace propertytest {

using PointList = std::vector<orl::Coord>;
using orl::Coord;

inline PointList points(std::initializer_list<Coord> list) { return PointList(list); }
inline PointList onePoint(float x, float y = 0, float z = 0) { return {Coord(x, y, z)}; }

// The ids an element iterator yields, in order; the iterator is deleted.
template <typename T>
std::vector<unsigned int> drainAndDelete(orl::Iterator<T>* it) {
  std::unique_ptr<orl::Iterator<T>> owned(it);
  std::vector<unsigned int> ids;
  while (owned->hasNext()) ids.push_back(owned->next().id);
  return ids;
}

// Exact (bitwise) equality of two point lists, unlike the tolerant ==.
inline bool sameBits(const PointList& a, const PointList& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Coord)) == 0);
}

// The raw form of a list built by hand: count, then x, y, z of each point,
// in native byte order.
inline std::string rawForm(const PointList& list) {
  std::string bytes;
  const std::uint32_t count = static_cast<std::uint32_t>(list.size());
  bytes.append(reinterpret_cast<const char*>(&count), sizeof(count));
  for (const Coord& c : list)
    for (int k = 0; k < 3; ++k) {
      const float component = c[k];
      bytes.append(reinterpret_cast<const char*>(&component), sizeof(component));
    }
  return bytes;
}

struct NodeOps : orl_test::NodeKind {
  static constexpr const char* KIND = "node";
  static void set(orl::CoordVectorProperty& p, unsigned int id, const PointList& v) {
    p.setNodeValue(orl::node(id), v);
  }
  static const PointList& get(const orl::CoordVectorProperty& p, unsigned int id) {
    return p.getNodeValue(orl::node(id));
  }
  static void setAll(orl::CoordVectorProperty& p, const PointList& v) { p.setAllNodeValue(v); }
  static PointList defaultValue(const orl::CoordVectorProperty& p) {
    return p.getNodeDefaultValue();
  }
  static const orl::MutableContainer<PointList>& values(const orl::CoordVectorProperty& p) {
    return p.getNodeValues();
  }
  static void remove(orl::Graph* g, unsigned int id) { g->delNode(orl::node(id)); }

  static orl::Iterator<Element>* nonDefault(const orl::CoordVectorProperty& p,
                                            const orl::Graph* g) {
    return p.getNonDefaultValuatedNodes(g);
  }
  static bool hasNonDefault(const orl::CoordVectorProperty& p, const orl::Graph* g) {
    return p.hasNonDefaultValuatedNodes(g);
  }
  static unsigned int numberNonDefault(const orl::CoordVectorProperty& p, const orl::Graph* g) {
    return p.numberOfNonDefaultValuatedNodes(g);
  }
  static orl::Iterator<Element>* equalTo(const orl::CoordVectorProperty& p, const PointList& v,
                                         const orl::Graph* g) {
    return p.getNodesEqualTo(v, g);
  }
  static int compare(const orl::CoordVectorProperty& p, unsigned int a, unsigned int b) {
    return p.compare(orl::node(a), orl::node(b));
  }

  static void writeDefault(const orl::CoordVectorProperty& p, std::ostream& out) {
    p.writeNodeDefaultValue(out);
  }
  static void write(const orl::CoordVectorProperty& p, std::ostream& out, unsigned int id) {
    p.writeNodeValue(out, orl::node(id));
  }
  static bool readDefault(orl::CoordVectorProperty& p, std::istream& in) {
    return p.readNodeDefaultValue(in);
  }
  static bool read(orl::CoordVectorProperty& p, std::istream& in, unsigned int id) {
    return p.readNodeValue(in, orl::node(id));
  }
  static std::string defaultText(const orl::CoordVectorProperty& p) {
    return p.getNodeDefaultStringValue();
  }
};

struct EdgeOps : orl_test::EdgeKind {
  static constexpr const char* KIND = "edge";
  static void set(orl::CoordVectorProperty& p, unsigned int id, const PointList& v) {
    p.setEdgeValue(orl::edge(id), v);
  }
  static const PointList& get(const orl::CoordVectorProperty& p, unsigned int id) {
    return p.getEdgeValue(orl::edge(id));
  }
  static void setAll(orl::CoordVectorProperty& p, const PointList& v) { p.setAllEdgeValue(v); }
  static PointList defaultValue(const orl::CoordVectorProperty& p) {
    return p.getEdgeDefaultValue();
  }
  static const orl::MutableContainer<PointList>& values(const orl::CoordVectorProperty& p) {
    return p.getEdgeValues();
  }
  static void remove(orl::Graph* g, unsigned int id) { g->delEdge(orl::edge(id)); }

  static orl::Iterator<Element>* nonDefault(const orl::CoordVectorProperty& p,
                                            const orl::Graph* g) {
    return p.getNonDefaultValuatedEdges(g);
  }
  static bool hasNonDefault(const orl::CoordVectorProperty& p, const orl::Graph* g) {
    return p.hasNonDefaultValuatedEdges(g);
  }
  static unsigned int numberNonDefault(const orl::CoordVectorProperty& p, const orl::Graph* g) {
    return p.numberOfNonDefaultValuatedEdges(g);
  }
  static orl::Iterator<Element>* equalTo(const orl::CoordVectorProperty& p, const PointList& v,
                                         const orl::Graph* g) {
    return p.getEdgesEqualTo(v, g);
  }
  static int compare(const orl::CoordVectorProperty& p, unsigned int a, unsigned int b) {
    return p.compare(orl::edge(a), orl::edge(b));
  }

  static void writeDefault(const orl::CoordVectorProperty& p, std::ostream& out) {
    p.writeEdgeDefaultValue(out);
  }
  static void write(const orl::CoordVectorProperty& p, std::ostream& out, unsigned int id) {
    p.writeEdgeValue(out, orl::edge(id));
  }
  static bool readDefault(orl::CoordVectorProperty& p, std::istream& in) {
    return p.readEdgeDefaultValue(in);
  }
  static bool read(orl::CoordVectorProperty& p, std::istream& in, unsigned int id) {
    return p.readEdgeValue(in, orl::edge(id));
  }
  static std::string defaultText(const orl::CoordVectorProperty& p) {
    return p.getEdgeDefaultStringValue();
  }
};

// Prints "node" / "edge" in typed test names.
struct KindNames {
  template <typename T>
  static std::string GetName(int) {
    return T::KIND;
  }
};

}  // namespace propertytest

#endif  // ORLENTA_TESTS_PROPERTYQUERIES_PROPERTYKINDS_H
