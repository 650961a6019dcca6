// plugin/cxx/TypedProperty.cxx: bodies of plugin/TypedProperty.h.
namespace orl {

template <class T>
T* getTypedProperty(Graph* graph, const std::string& name) {
  // An existing property keeps its class: dynamic_cast yields null for another class (and
  // for a null lookup result).
  if (graph->hasProperty(name)) return dynamic_cast<T*>(graph->findProperty(name));
  if (graph->hasLocalProperty(name)) return dynamic_cast<T*>(graph->findProperty(name));
  // The graph owns the new property from the call on, also when the call throws (it may have
  // taken it before failing): the lookup never deletes it.
  T* created = new T(graph, name);
  graph->attachLocalProperty(name, created);
  return created;
}

}  // namespace orl
