// property/cxx/AbstractPropertyQueries.cxx: bodies of the non-default queries,
// the equality search and compare of property/AbstractProperty.h.
//
// Where the answers come from. The elements holding a value of their own are
// listed by the container itself (findAllValues with the default and equal
// false), wrapped into node or edge ids and, when a graph restricts the
// answer, filtered by membership one element ahead of the caller. A named
// property trusts its container for its own graph (elements deleted from the
// graph are still listed); an unnamed one is always filtered by a graph, its
// own when none is given. Counts and "is there any" for no graph are the
// container's maintained count.
//
// The equality search lists the container's matches when it can. It cannot
// for the default (default holders are not stored) nor for a foreign graph
// (the container knows no membership): then a pooled SGraph...Iterator walks
// the graph and tests every element's value. Class-specific operator delete
// gives the pool slot back by itself when building such an iterator throws.
//
// Order of values: points compare component by component and only a
// difference beyond the point tolerance decides; lists compare
// lexicographically under that order, a proper prefix first.
//
// A container in an impossible storage form reports it (findAllValues writes
// the internal-error line and returns null); the non-default queries then
// answer with no element instead of reading through the null iterator.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "iteration/BasicIterators.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace orl {

namespace property_detail {

// Yields nothing: the answer of a query whose container could not list its
// values (impossible storage form, already reported by the container).
template <typename T>
class NoElementIterator : public Iterator<T> {
 public:
  T next() override { return T(); }
  bool hasNext() override { return false; }
};

// The elements of ids (taken over; null when the container could not list
// its values) as nodes or edges, filtered by filterGraph unless filter is
// false. Nothing leaks when an allocation or the first membership test
// throws.
template <typename T>
Iterator<T>* elementsOf(Iterator<unsigned int>* ids, bool filter, const Graph* filterGraph) {
  if (ids == nullptr) return new NoElementIterator<T>();
  std::unique_ptr<Iterator<unsigned int>> ownedIds(ids);
  // The allocation comes before the argument: ids stay owned if it throws.
  std::unique_ptr<Iterator<T>> elements(new UINTIterator<T>(ownedIds.release()));
  if (!filter) return elements.release();
  // The filter finds its first element while it is built, which may throw:
  // it owns elements only once it is complete.
  Iterator<T>* filtered = new GraphEltIterator<T>(filterGraph, elements.get());
  static_cast<void>(elements.release());
  return filtered;
}

// The non-default elements restricted as the queries' naming and graph rules
// say: unnamed properties filter by g, or by their own graph for a null g;
// named ones filter only by a g other than their own graph.
template <typename T>
Iterator<T>* nonDefaultElements(Iterator<unsigned int>* ids, const std::string& name,
                                const Graph* own, const Graph* g) {
  if (name.empty()) return elementsOf<T>(ids, true, g != nullptr ? g : own);
  return elementsOf<T>(ids, g != nullptr && g != own, g);
}

// How many elements it yields; deletes it.
template <typename T>
unsigned int countAndDelete(Iterator<T>* it) {
  std::unique_ptr<Iterator<T>> owned(it);
  unsigned int count = 0;
  for (; owned->hasNext(); owned->next()) ++count;
  return count;
}

// Whether it yields anything; deletes it.
template <typename T>
bool anyAndDelete(Iterator<T>* it) {
  std::unique_ptr<Iterator<T>> owned(it);
  return owned->hasNext();
}

// "a orders before b" for every value type a property holds. Plain values
// use their own order; a Color its components red, green, blue, alpha.
template <typename VALUE>
bool ordersBefore(const VALUE& a, const VALUE& b) {
  return a < b;
}

inline bool ordersBefore(const Color& a, const Color& b) {
  for (size_t i = 0; i < 4; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

// The first component whose difference (in OTYPE) lies beyond the tolerance
// decides; differences within it neither order nor distinguish. A NaN
// difference lies within it.
template <typename TYPE, size_t SIZE, typename OTYPE, typename DTYPE>
bool ordersBefore(const Vector<TYPE, SIZE, OTYPE, DTYPE>& a,
                  const Vector<TYPE, SIZE, OTYPE, DTYPE>& b) {
  const OTYPE tolerance = Vector<TYPE, SIZE, OTYPE, DTYPE>::tolerance();
  for (size_t i = 0; i < SIZE; ++i) {
    const OTYPE d = static_cast<OTYPE>(a[i]) - static_cast<OTYPE>(b[i]);
    if (d > tolerance) return false;
    if (d < -tolerance) return true;
  }
  return false;
}

// Lexicographic under the elements' order: the first position where one
// element orders before the other decides; otherwise the shorter list first.
template <typename ELT, typename ALLOC>
bool ordersBefore(const std::vector<ELT, ALLOC>& a, const std::vector<ELT, ALLOC>& b) {
  for (size_t i = 0; i < b.size(); ++i) {
    if (i == a.size()) return true;
    if (ordersBefore(a[i], b[i])) return true;
    if (ordersBefore(b[i], a[i])) return false;
  }
  return false;
}

// -1, 0 or 1 as compare() answers: before, equal (the container's equality),
// anything else.
template <typename VALUE>
int compareValues(const VALUE& a, const VALUE& b) {
  if (ordersBefore(a, b)) return -1;
  if (StoredType<VALUE>::equal(a, b)) return 0;
  return 1;
}

}  // namespace property_detail

// ---- Non-default queries.

template <class Tnode, class Tedge, class Tprop>
Iterator<node>* AbstractProperty<Tnode, Tedge, Tprop>::getNonDefaultValuatedNodes(
    const Graph* g) const {
  return property_detail::nonDefaultElements<node>(
      nodeValues.findAllValues(nodeDefaultValue, false), this->name, this->graph, g);
}

template <class Tnode, class Tedge, class Tprop>
Iterator<edge>* AbstractProperty<Tnode, Tedge, Tprop>::getNonDefaultValuatedEdges(
    const Graph* g) const {
  return property_detail::nonDefaultElements<edge>(
      edgeValues.findAllValues(edgeDefaultValue, false), this->name, this->graph, g);
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::hasNonDefaultValuatedNodes(const Graph* g) const {
  if (g == nullptr) return nodeValues.countNonDefault() != 0;
  return property_detail::anyAndDelete(getNonDefaultValuatedNodes(g));
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::hasNonDefaultValuatedEdges(const Graph* g) const {
  if (g == nullptr) return edgeValues.countNonDefault() != 0;
  return property_detail::anyAndDelete(getNonDefaultValuatedEdges(g));
}

template <class Tnode, class Tedge, class Tprop>
unsigned int AbstractProperty<Tnode, Tedge, Tprop>::numberOfNonDefaultValuatedNodes(
    const Graph* g) const {
  if (g == nullptr) return nodeValues.countNonDefault();
  return property_detail::countAndDelete(getNonDefaultValuatedNodes(g));
}

template <class Tnode, class Tedge, class Tprop>
unsigned int AbstractProperty<Tnode, Tedge, Tprop>::numberOfNonDefaultValuatedEdges(
    const Graph* g) const {
  if (g == nullptr) return edgeValues.countNonDefault();
  return property_detail::countAndDelete(getNonDefaultValuatedEdges(g));
}

// ---- Equality search.

template <class Tnode, class Tedge, class Tprop>
Iterator<node>* AbstractProperty<Tnode, Tedge, Tprop>::getNodesEqualTo(const NodeValue& value,
                                                                       const Graph* g) const {
  if (g != nullptr && g != this->graph)
    return new SGraphNodeIterator<NodeValue>(g, nodeValues, value);
  IteratorValue* ids = nodeValues.findAllValues(value, true);
  if (ids != nullptr) return property_detail::elementsOf<node>(ids, false, nullptr);
  return new SGraphNodeIterator<NodeValue>(this->graph, nodeValues, value);
}

template <class Tnode, class Tedge, class Tprop>
Iterator<edge>* AbstractProperty<Tnode, Tedge, Tprop>::getEdgesEqualTo(const EdgeValue& value,
                                                                       const Graph* g) const {
  if (g != nullptr && g != this->graph)
    return new SGraphEdgeIterator<EdgeValue>(g, edgeValues, value);
  IteratorValue* ids = edgeValues.findAllValues(value, true);
  if (ids != nullptr) return property_detail::elementsOf<edge>(ids, false, nullptr);
  return new SGraphEdgeIterator<EdgeValue>(this->graph, edgeValues, value);
}

// ---- Order of two elements' values.

template <class Tnode, class Tedge, class Tprop>
int AbstractProperty<Tnode, Tedge, Tprop>::compare(const node first, const node second) const {
  return property_detail::compareValues<NodeValue>(getNodeValue(first), getNodeValue(second));
}

template <class Tnode, class Tedge, class Tprop>
int AbstractProperty<Tnode, Tedge, Tprop>::compare(const edge first, const edge second) const {
  return property_detail::compareValues<EdgeValue>(getEdgeValue(first), getEdgeValue(second));
}

}  // namespace orl
