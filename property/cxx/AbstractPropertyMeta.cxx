// property/cxx/AbstractPropertyMeta.cxx: bodies of the meta-value operations,
// the whole-property assignment and the whole-property copy of
// property/AbstractProperty.h.
//
// Meta values. The property only forwards to its calculator, which it does
// not own. It keeps only calculators of its own nested class (or a subclass),
// so the forwarding casts without a test; any other calculator is a
// programming error reported on the warning stream before the process ends,
// since no later call could use it.
//
// Assignment. On one graph the target takes everything: both defaults (one
// set-all pair each), then the source's non-default elements one by one. On
// two graphs it takes, element by element, the values of the elements both
// graphs hold, and keeps its defaults. Every change goes through the virtual
// writes, so observers see their notifications in that order.
//
// Left open, made harmless: a source without a graph, given to a target on a
// graph, shares no element with it, so nothing is assigned (clone_handler
// still runs); copy() of a null property or of a property of another class
// does nothing.
#include <cstdlib>
#include <memory>
#include <ostream>
#include <typeinfo>

#include "host/core/Diagnostics.h"

namespace orl {

namespace property_detail {

// set(element) for each element it yields, in its order; deletes it, also
// when set throws.
template <typename T, typename SET>
void forEachAndDelete(Iterator<T>* it, SET set) {
  std::unique_ptr<Iterator<T>> owned(it);
  while (owned->hasNext()) set(owned->next());
}

}  // namespace property_detail

// ---- Meta values.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::computeMetaValue(node n, Graph* first, Graph* second) {
  if (this->metaValueCalculator == nullptr) return;
  static_cast<MetaValueCalculator*>(this->metaValueCalculator)
      ->computeMetaValue(this, n, first, second);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::computeMetaValue(edge e, Iterator<edge>* edges,
                                                             Graph* g) {
  if (this->metaValueCalculator == nullptr) return;
  static_cast<MetaValueCalculator*>(this->metaValueCalculator)->computeMetaValue(this, e, edges, g);
}

// The warning names the parameter's declared type and the class expected,
// whatever the class of the object passed; the signature is the framework's
// literal text (property/PropertySignatures.h).
template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setMetaValueCalculator(
    PropertyInterface::MetaValueCalculator* calculator) {
  if (calculator != nullptr && dynamic_cast<MetaValueCalculator*>(calculator) == nullptr) {
    std::ostream& out = warning();
    out << "Warning : ";
    writeSetMetaValueCalculatorSignature<Tnode, Tedge, Tprop>(out);
    out << " ... invalid conversion of " << typeid(PropertyInterface::MetaValueCalculator*).name()
        << "into " << typeid(MetaValueCalculator*).name() << std::endl;
    std::abort();
  }
  this->metaValueCalculator = calculator;
}

// ---- Whole-property assignment and copy.

template <class Tnode, class Tedge, class Tprop>
AbstractProperty<Tnode, Tedge, Tprop>& AbstractProperty<Tnode, Tedge, Tprop>::operator=(
    AbstractProperty<Tnode, Tedge, Tprop>& property) {
  if (this == &property) return *this;
  if (this->graph == nullptr) this->graph = property.graph;
  const Graph* sourceGraph = property.graph;
  if (this->graph == sourceGraph) {
    setAllNodeValue(property.nodeDefaultValue);
    setAllEdgeValue(property.edgeDefaultValue);
    property_detail::forEachAndDelete(property.getNonDefaultValuatedNodes(nullptr),
                                      [&](node n) { setNodeValue(n, property.getNodeValue(n)); });
    property_detail::forEachAndDelete(property.getNonDefaultValuatedEdges(nullptr),
                                      [&](edge e) { setEdgeValue(e, property.getEdgeValue(e)); });
  } else if (sourceGraph != nullptr) {
    for (const node n : this->graph->nodeList())
      if (sourceGraph->containsNode(n)) setNodeValue(n, property.getNodeValue(n));
    for (const edge e : this->graph->edgeList())
      if (sourceGraph->containsEdge(e)) setEdgeValue(e, property.getEdgeValue(e));
  }
  clone_handler(property);
  return *this;
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::copy(PropertyInterface* property) {
  auto* source = dynamic_cast<AbstractProperty<Tnode, Tedge, Tprop>*>(property);
  if (source == nullptr) return;  // null, or a property of another class
  this->operator=(*source);
}

}  // namespace orl
