// Not built yet: meta values, operator= and copy(PropertyInterface*); these bodies are placeholders
// until that work lands.
//
// property/cxx/AbstractPropertyMeta.cxx: bodies of the meta-value operations
// and the whole-property assignment of property/AbstractProperty.h. Until
// then nothing is computed, no calculator is kept and nothing is assigned.
namespace orl {

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::computeMetaValue(node, Graph*, Graph*) {}
template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::computeMetaValue(edge, Iterator<edge>*, Graph*) {}
template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setMetaValueCalculator(
    PropertyInterface::MetaValueCalculator*) {}

template <class Tnode, class Tedge, class Tprop>
AbstractProperty<Tnode, Tedge, Tprop>& AbstractProperty<Tnode, Tedge, Tprop>::operator=(
    AbstractProperty<Tnode, Tedge, Tprop>&) {
  return *this;
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::copy(PropertyInterface*) {}

}  // namespace orl
