// Not built yet: raw stream form; these bodies are placeholders until that work lands.
//
// property/cxx/AbstractPropertyStream.cxx: bodies of the raw stream form of
// property/AbstractProperty.h. Until then writes write nothing and reads
// read nothing and report failure.
namespace orl {

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeNodeDefaultValue(std::ostream&) const {}
template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeNodeValue(std::ostream&, node) const {}
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readNodeDefaultValue(std::istream&) {
  return false;
}
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readNodeValue(std::istream&, node) {
  return false;
}
template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeEdgeDefaultValue(std::ostream&) const {}
template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeEdgeValue(std::ostream&, edge) const {}
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readEdgeDefaultValue(std::istream&) {
  return false;
}
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readEdgeValue(std::istream&, edge) {
  return false;
}

}  // namespace orl
