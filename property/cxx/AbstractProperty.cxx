// property/cxx/AbstractProperty.cxx: bodies of property/AbstractProperty.h for
// construction, typed reads, element and whole-kind writes, graph-restricted
// writes, element copy, value sizes and the default-value change.
//
// Writes and notifications. Every single-element write is
// notifyBefore..., one container write, notifyAfter..., even when nothing
// changes; every whole-kind write is the set-all pair around one container
// reset. Operations that forward to another operation of the class call it
// unqualified, so an override in a derived class is the one that runs.
//
// Aliasing. A value argument may be one of this property's own values (a
// reference from getNodeValue, or the default itself). The container copies a
// value before it releases anything; the graph walks copy the value once
// before the first write; setAllNodeValue copies into the default before the
// reset; the default change reads the argument only before it releases
// anything. So every operation behaves as if it had been given a copy.
//
// Left open, made harmless: a graph-restricted write with a null graph, or on
// a property without a graph, changes nothing; the default change on a
// property without a graph only swaps the default (there is no element whose
// visible value must be kept); an element copy from a property of another
// class returns false and writes nothing.
namespace orl {

template <class Tnode, class Tedge, class Tprop>
AbstractProperty<Tnode, Tedge, Tprop>::AbstractProperty(Graph* graph, const std::string& name)
    : Tprop(), nodeValues(), edgeValues(), nodeDefaultValue(), edgeDefaultValue() {
  this->graph = graph;
  this->name = name;
  nodeValues.setAll(nodeDefaultValue);
  edgeValues.setAll(edgeDefaultValue);
  this->metaValueCalculator = nullptr;
}

template <class Tnode, class Tedge, class Tprop>
AbstractProperty<Tnode, Tedge, Tprop>::~AbstractProperty() {
  // The declared layout (property/PropertyLayout.h): the host's fields, then
  // the four own ones in their order.
  typedef DeclaredPropertyLayout<Tnode, Tedge, Tprop> Declared;
  static_assert(sizeof(AbstractProperty) == sizeof(Declared), "the property's size moved");
  ORLENTA_SAME_OFFSET(AbstractProperty, Declared, nodeValues)
  ORLENTA_SAME_OFFSET(AbstractProperty, Declared, edgeValues)
  ORLENTA_SAME_OFFSET(AbstractProperty, Declared, nodeDefaultValue)
  ORLENTA_SAME_OFFSET(AbstractProperty, Declared, edgeDefaultValue)
}

// ---- Typed reads.

template <class Tnode, class Tedge, class Tprop>
typename AbstractProperty<Tnode, Tedge, Tprop>::NodeConstValue
AbstractProperty<Tnode, Tedge, Tprop>::getNodeValue(const node n) const {
  return nodeValues.get(n.id);
}

template <class Tnode, class Tedge, class Tprop>
typename AbstractProperty<Tnode, Tedge, Tprop>::EdgeConstValue
AbstractProperty<Tnode, Tedge, Tprop>::getEdgeValue(const edge e) const {
  return edgeValues.get(e.id);
}

template <class Tnode, class Tedge, class Tprop>
typename Tnode::RealType AbstractProperty<Tnode, Tedge, Tprop>::getNodeDefaultValue() const {
  return nodeDefaultValue;
}

template <class Tnode, class Tedge, class Tprop>
typename Tedge::RealType AbstractProperty<Tnode, Tedge, Tprop>::getEdgeDefaultValue() const {
  return edgeDefaultValue;
}

// ---- Element writes.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setNodeValue(const node n, const NodeValue& value) {
  this->notifyBeforeSetNodeValue(n);
  nodeValues.set(n.id, value, false);
  this->notifyAfterSetNodeValue(n);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setEdgeValue(const edge e, const EdgeValue& value) {
  this->notifyBeforeSetEdgeValue(e);
  edgeValues.set(e.id, value, false);
  this->notifyAfterSetEdgeValue(e);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::erase(const node n) {
  setNodeValue(n, nodeDefaultValue);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::erase(const edge e) {
  setEdgeValue(e, edgeDefaultValue);
}

// ---- Whole-kind writes.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setAllNodeValue(const NodeValue& value) {
  this->notifyBeforeSetAllNodeValue();
  if (&value == &nodeDefaultValue) {
    nodeValues.setAll(nodeDefaultValue);
  } else {
    // Copied, then given to the container, then moved in: a failed copy
    // leaves both copies of the default as they were.
    NodeValue copy(value);
    nodeValues.setAll(copy);
    nodeDefaultValue = std::move(copy);
  }
  this->notifyAfterSetAllNodeValue();
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setAllEdgeValue(const EdgeValue& value) {
  this->notifyBeforeSetAllEdgeValue();
  if (&value == &edgeDefaultValue) {
    edgeValues.setAll(edgeDefaultValue);
  } else {
    // Copied, then given to the container, then moved in: a failed copy
    // leaves both copies of the default as they were.
    EdgeValue copy(value);
    edgeValues.setAll(copy);
    edgeDefaultValue = std::move(copy);
  }
  this->notifyAfterSetAllEdgeValue();
}

// ---- Graph-restricted writes.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setAllNodeValue(const NodeValue& value,
                                                            const Graph* g) {
  setValueToGraphNodes(value, g);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setAllEdgeValue(const EdgeValue& value,
                                                            const Graph* g) {
  setValueToGraphEdges(value, g);
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::reachesGraph(const Graph* own, const Graph* g) {
  if (g == nullptr || own == nullptr) return false;
  return g == own || own->isAncestorOf(g);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setValueToGraphNodes(const NodeValue& value,
                                                                 const Graph* g) {
  if (!reachesGraph(this->graph, g)) return;
  const NodeValue copied(value);  // value may be replaced by a write of the walk
  for (const node n : g->nodeList()) setNodeValue(n, copied);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setValueToGraphEdges(const EdgeValue& value,
                                                                 const Graph* g) {
  if (!reachesGraph(this->graph, g)) return;
  const EdgeValue copied(value);
  for (const edge e : g->edgeList()) setEdgeValue(e, copied);
}

// ---- Element copy.

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::copy(const node destination, const node source,
                                                 PropertyInterface* property, bool skipDefault) {
  if (property == nullptr) return false;
  auto* other = dynamic_cast<AbstractProperty<Tnode, Tedge, Tprop>*>(property);
  if (other == nullptr) return false;  // another value type: nothing to convert
  bool notDefault = false;
  const NodeValue& value = other->nodeValues.get(source.id, notDefault);
  if (skipDefault && !notDefault) return false;
  setNodeValue(destination, value);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::copy(const edge destination, const edge source,
                                                 PropertyInterface* property, bool skipDefault) {
  if (property == nullptr) return false;
  auto* other = dynamic_cast<AbstractProperty<Tnode, Tedge, Tprop>*>(property);
  if (other == nullptr) return false;
  bool notDefault = false;
  const EdgeValue& value = other->edgeValues.get(source.id, notDefault);
  if (skipDefault && !notDefault) return false;
  setEdgeValue(destination, value);
  return true;
}

// ---- Sizes and the assignment hook.

template <class Tnode, class Tedge, class Tprop>
unsigned int AbstractProperty<Tnode, Tedge, Tprop>::nodeValueSize() const {
  if (StoredType<NodeValue>::HELD_BY_POINTER) return 0;
  return static_cast<unsigned int>(sizeof(NodeValue));
}

template <class Tnode, class Tedge, class Tprop>
unsigned int AbstractProperty<Tnode, Tedge, Tprop>::edgeValueSize() const {
  if (StoredType<EdgeValue>::HELD_BY_POINTER) return 0;
  return static_cast<unsigned int>(sizeof(EdgeValue));
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::clone_handler(
    AbstractProperty<Tnode, Tedge, Tprop>& /*property*/) {}

// ---- Default-value change.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setNodeDefaultValue(const NodeValue& value) {
  changeDefault(nodeValues, nodeDefaultValue, value,
                this->graph == nullptr ? nullptr : &this->graph->nodeList());
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::setEdgeDefaultValue(const EdgeValue& value) {
  changeDefault(edgeValues, edgeDefaultValue, value,
                this->graph == nullptr ? nullptr : &this->graph->edgeList());
}

// The elements are classified before anything is written: those reading the
// old default keep it as a stored value, those already holding the new value
// give their copy up. From the swap on only defaultValue (the property's own
// copy) stands for the new value: value may be a stored copy released below.
//
// Releasing with forceDefault applies to values held by pointer only: the
// listed element still has its own copy then, and the container releases it.
// For values held by value, replaceDefault has already turned such elements
// into default holders (and lowered the count); forcing would lower it again.
template <class Tnode, class Tedge, class Tprop>
template <class ELEMENT, class VALUE>
void AbstractProperty<Tnode, Tedge, Tprop>::changeDefault(MutableContainer<VALUE>& values,
                                                          VALUE& defaultValue, const VALUE& value,
                                                          const std::vector<ELEMENT>* elements) {
  typedef StoredType<VALUE> Traits;
  if (Traits::equal(value, defaultValue)) return;
  const VALUE oldDefault(defaultValue);
  std::vector<ELEMENT> keepOld;
  std::vector<ELEMENT> becomeDefault;
  if (elements != nullptr) {
    for (const ELEMENT element : *elements) {
      typename Traits::ReturnedConstValue current = values.get(element.id);
      if (Traits::equal(current, oldDefault))
        keepOld.push_back(element);
      else if (Traits::equal(current, value))
        becomeDefault.push_back(element);
    }
  }
  // The container's copy changes first, from a copy of value: when either
  // copy fails, the two defaults still agree (and nothing has changed).
  VALUE newDefault(value);
  values.replaceDefault(newDefault);
  defaultValue = std::move(newDefault);
  for (const ELEMENT element : keepOld) values.set(element.id, oldDefault, false);
  for (const ELEMENT element : becomeDefault)
    values.set(element.id, defaultValue, Traits::HELD_BY_POINTER);
}

}  // namespace orl
