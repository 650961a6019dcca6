// plugin/cxx/TypedProperty.cxx: bodies of plugin/TypedProperty.h.
#include <memory>

namespace orl {

template <class T>
T* getTypedProperty(Graph* graph, const std::string& name) {
  // An existing property keeps its class: dynamic_cast yields null for another class (and
  // for a null lookup result).
  if (graph->hasProperty(name)) return dynamic_cast<T*>(graph->findProperty(name));
  if (graph->hasLocalProperty(name)) return dynamic_cast<T*>(graph->findProperty(name));
  // Held until the graph has taken it, so an allocation failure inside the graph frees it.
  std::unique_ptr<T> created(new T(graph, name));
  graph->attachLocalProperty(name, created.get());
  return created.release();
}

}  // namespace orl
