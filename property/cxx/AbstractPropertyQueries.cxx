// Not built yet: non-default queries, equality search and compare; these bodies are placeholders
// until that work lands.
//
// property/cxx/AbstractPropertyQueries.cxx: bodies of the queries of
// property/AbstractProperty.h. Until then every query answers "nothing": null
// iterators, false, 0.
namespace orl {

template <class Tnode, class Tedge, class Tprop>
Iterator<node>* AbstractProperty<Tnode, Tedge, Tprop>::getNonDefaultValuatedNodes(
    const Graph*) const {
  return nullptr;
}
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::hasNonDefaultValuatedNodes(const Graph*) const {
  return false;
}
template <class Tnode, class Tedge, class Tprop>
unsigned int AbstractProperty<Tnode, Tedge, Tprop>::numberOfNonDefaultValuatedNodes(
    const Graph*) const {
  return 0;
}
template <class Tnode, class Tedge, class Tprop>
Iterator<edge>* AbstractProperty<Tnode, Tedge, Tprop>::getNonDefaultValuatedEdges(
    const Graph*) const {
  return nullptr;
}
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::hasNonDefaultValuatedEdges(const Graph*) const {
  return false;
}
template <class Tnode, class Tedge, class Tprop>
unsigned int AbstractProperty<Tnode, Tedge, Tprop>::numberOfNonDefaultValuatedEdges(
    const Graph*) const {
  return 0;
}

template <class Tnode, class Tedge, class Tprop>
Iterator<node>* AbstractProperty<Tnode, Tedge, Tprop>::getNodesEqualTo(const NodeValue&,
                                                                       const Graph*) const {
  return nullptr;
}
template <class Tnode, class Tedge, class Tprop>
Iterator<edge>* AbstractProperty<Tnode, Tedge, Tprop>::getEdgesEqualTo(const EdgeValue&,
                                                                       const Graph*) const {
  return nullptr;
}

template <class Tnode, class Tedge, class Tprop>
int AbstractProperty<Tnode, Tedge, Tprop>::compare(const node, const node) const {
  return 0;
}
template <class Tnode, class Tedge, class Tprop>
int AbstractProperty<Tnode, Tedge, Tprop>::compare(const edge, const edge) const {
  return 0;
}

}  // namespace orl
