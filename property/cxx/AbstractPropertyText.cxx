// property/cxx/AbstractPropertyText.cxx: bodies of the text and untyped views
// of property/AbstractProperty.h.
//
// None of these operations stores anything itself. A read converts the value
// the typed read gives (the stored value or the default of its kind) to text
// with Tnode/Tedge::toString, or copies it into a new TypedValueContainer. A
// write first converts its input to a value, with Tnode/Tedge::fromString or
// from the holder's heldValue, and hands it to the matching typed write,
// called unqualified so that an override in a derived class is the one that
// runs; notifications, default handling and storage are therefore exactly the
// typed writes'. A text that does not parse changes nothing and sends nothing:
// the value is parsed into a local first and only a whole value is passed on.
namespace orl {

// ---- Text reads.

template <class Tnode, class Tedge, class Tprop>
std::string AbstractProperty<Tnode, Tedge, Tprop>::getNodeStringValue(const node n) const {
  return Tnode::toString(getNodeValue(n));
}

template <class Tnode, class Tedge, class Tprop>
std::string AbstractProperty<Tnode, Tedge, Tprop>::getEdgeStringValue(const edge e) const {
  return Tedge::toString(getEdgeValue(e));
}

template <class Tnode, class Tedge, class Tprop>
std::string AbstractProperty<Tnode, Tedge, Tprop>::getNodeDefaultStringValue() const {
  return Tnode::toString(nodeDefaultValue);
}

template <class Tnode, class Tedge, class Tprop>
std::string AbstractProperty<Tnode, Tedge, Tprop>::getEdgeDefaultStringValue() const {
  return Tedge::toString(edgeDefaultValue);
}

// ---- Text writes: parse, then the typed write.

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setNodeStringValue(const node n,
                                                               const std::string& text) {
  NodeValue value = NodeValue();
  if (!Tnode::fromString(value, text)) return false;
  setNodeValue(n, value);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setEdgeStringValue(const edge e,
                                                               const std::string& text) {
  EdgeValue value = EdgeValue();
  if (!Tedge::fromString(value, text)) return false;
  setEdgeValue(e, value);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setNodeDefaultStringValue(const std::string& text) {
  NodeValue value = NodeValue();
  if (!Tnode::fromString(value, text)) return false;
  setNodeDefaultValue(value);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setEdgeDefaultStringValue(const std::string& text) {
  EdgeValue value = EdgeValue();
  if (!Tedge::fromString(value, text)) return false;
  setEdgeDefaultValue(value);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setAllNodeStringValue(const std::string& text) {
  NodeValue value = NodeValue();
  if (!Tnode::fromString(value, text)) return false;
  setAllNodeValue(value);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setAllEdgeStringValue(const std::string& text) {
  EdgeValue value = EdgeValue();
  if (!Tedge::fromString(value, text)) return false;
  setAllEdgeValue(value);
  return true;
}

// True on parsable text even when g is not reached and nothing changes.
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setStringValueToGraphNodes(const std::string& text,
                                                                       const Graph* g) {
  NodeValue value = NodeValue();
  if (!Tnode::fromString(value, text)) return false;
  setValueToGraphNodes(value, g);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setStringValueToGraphEdges(const std::string& text,
                                                                       const Graph* g) {
  EdgeValue value = EdgeValue();
  if (!Tedge::fromString(value, text)) return false;
  setValueToGraphEdges(value, g);
  return true;
}

// No parsing of their own: the graph-restricted text writes.
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setAllNodeStringValue(const std::string& text,
                                                                  const Graph* g) {
  return setStringValueToGraphNodes(text, g);
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::setAllEdgeStringValue(const std::string& text,
                                                                  const Graph* g) {
  return setStringValueToGraphEdges(text, g);
}

// ---- Untyped reads: new holders with copies, owned by the caller.

template <class Tnode, class Tedge, class Tprop>
DataMem* AbstractProperty<Tnode, Tedge, Tprop>::getNodeDefaultDataMemValue() const {
  return new TypedValueContainer<NodeValue>(nodeDefaultValue);
}

template <class Tnode, class Tedge, class Tprop>
DataMem* AbstractProperty<Tnode, Tedge, Tprop>::getEdgeDefaultDataMemValue() const {
  return new TypedValueContainer<EdgeValue>(edgeDefaultValue);
}

template <class Tnode, class Tedge, class Tprop>
DataMem* AbstractProperty<Tnode, Tedge, Tprop>::getNodeDataMemValue(const node n) const {
  return new TypedValueContainer<NodeValue>(getNodeValue(n));
}

template <class Tnode, class Tedge, class Tprop>
DataMem* AbstractProperty<Tnode, Tedge, Tprop>::getEdgeDataMemValue(const edge e) const {
  return new TypedValueContainer<EdgeValue>(getEdgeValue(e));
}

// Null for an element that holds no value of its own: never written, last
// written with a value equal to the default, or outside the container.
template <class Tnode, class Tedge, class Tprop>
DataMem* AbstractProperty<Tnode, Tedge, Tprop>::getNonDefaultDataMemValue(const node n) const {
  bool notDefault = false;
  typename StoredType<NodeValue>::ReturnedValue value = nodeValues.get(n.id, notDefault);
  if (!notDefault) return nullptr;
  return new TypedValueContainer<NodeValue>(value);
}

template <class Tnode, class Tedge, class Tprop>
DataMem* AbstractProperty<Tnode, Tedge, Tprop>::getNonDefaultDataMemValue(const edge e) const {
  bool notDefault = false;
  typename StoredType<EdgeValue>::ReturnedValue value = edgeValues.get(e.id, notDefault);
  if (!notDefault) return nullptr;
  return new TypedValueContainer<EdgeValue>(value);
}

// ---- Untyped writes. The holder must be a TypedValueContainer of the
// value type (the caller's duty, not tested); it is read, never kept.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setNodeDataMemValue(const node n,
                                                                const DataMem* value) {
  setNodeValue(n, static_cast<const TypedValueContainer<NodeValue>*>(value)->heldValue);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setEdgeDataMemValue(const edge e,
                                                                const DataMem* value) {
  setEdgeValue(e, static_cast<const TypedValueContainer<EdgeValue>*>(value)->heldValue);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setAllNodeDataMemValue(const DataMem* value) {
  setAllNodeValue(static_cast<const TypedValueContainer<NodeValue>*>(value)->heldValue);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setAllEdgeDataMemValue(const DataMem* value) {
  setAllEdgeValue(static_cast<const TypedValueContainer<EdgeValue>*>(value)->heldValue);
}

}  // namespace orl
