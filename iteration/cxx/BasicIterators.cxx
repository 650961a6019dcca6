// iteration/cxx/BasicIterators.cxx: bodies of iteration/BasicIterators.h.
namespace orl {

namespace iteration_detail {
// The graph's membership test for each element type.
inline bool belongsTo(const Graph* graph, const node n) { return graph->containsNode(n); }
inline bool belongsTo(const Graph* graph, const edge e) { return graph->containsEdge(e); }
}  // namespace iteration_detail

template <typename T>
UINTIterator<T>::~UINTIterator() {
  delete source;
}

template <typename T>
T UINTIterator<T>::next() {
  return T(source->next());
}

template <typename T>
bool UINTIterator<T>::hasNext() {
  return source->hasNext();
}

template <typename VALUE_TYPE>
SGraphNodeIterator<VALUE_TYPE>::SGraphNodeIterator(const Graph* graph,
                                                   const MutableContainer<VALUE_TYPE>& values,
                                                   const VALUE_TYPE& value)
    : FactorNodeIterator(graph),
      graph(graph),
      graphElements(nullptr),
      current(),
      referenceValue(value),
      values(values) {
  enableListening(graph);
  // Without its own iterator the object is not built and its destructor will
  // not run: stop listening here, or the graph would count this iterator as
  // watching it for good.
  try {
    graphElements = graph->createNodeIterator();
  } catch (...) {
    disableListening(graph);
    throw;
  }
  prepareNext();
}

template <typename VALUE_TYPE>
SGraphNodeIterator<VALUE_TYPE>::~SGraphNodeIterator() {
  disableListening(graph);
  delete graphElements;
}

template <typename VALUE_TYPE>
node SGraphNodeIterator<VALUE_TYPE>::next() {
  const node result = current;
  prepareNext();
  return result;
}

template <typename VALUE_TYPE>
bool SGraphNodeIterator<VALUE_TYPE>::hasNext() {
  return current.isValid();
}

// Moves current to the next node whose value equals referenceValue.
template <typename VALUE_TYPE>
void SGraphNodeIterator<VALUE_TYPE>::prepareNext() {
  while (graphElements->hasNext()) {
    current = graphElements->next();
    if (StoredType<VALUE_TYPE>::equal(values.get(current.id), referenceValue)) return;
  }
  current = node();
}

template <typename VALUE_TYPE>
SGraphEdgeIterator<VALUE_TYPE>::SGraphEdgeIterator(const Graph* graph,
                                                   const MutableContainer<VALUE_TYPE>& values,
                                                   const VALUE_TYPE& value)
    : FactorEdgeIterator(graph),
      graph(graph),
      graphElements(nullptr),
      current(),
      referenceValue(value),
      values(values) {
  graphElements = graph->createEdgeIterator();
  prepareNext();
}

template <typename VALUE_TYPE>
SGraphEdgeIterator<VALUE_TYPE>::~SGraphEdgeIterator() {
  delete graphElements;
}

template <typename VALUE_TYPE>
edge SGraphEdgeIterator<VALUE_TYPE>::next() {
  const edge result = current;
  prepareNext();
  return result;
}

template <typename VALUE_TYPE>
bool SGraphEdgeIterator<VALUE_TYPE>::hasNext() {
  return current.isValid();
}

template <typename VALUE_TYPE>
void SGraphEdgeIterator<VALUE_TYPE>::prepareNext() {
  while (graphElements->hasNext()) {
    current = graphElements->next();
    if (StoredType<VALUE_TYPE>::equal(values.get(current.id), referenceValue)) return;
  }
  current = edge();
}

}  // namespace orl

template <typename T>
GraphEltIterator<T>::GraphEltIterator(const orl::Graph* graph, orl::Iterator<T>* it)
    : source(it), filterGraph(graph), current(), hasCurrent(false) {
  advance();
}

template <typename T>
GraphEltIterator<T>::~GraphEltIterator() {
  delete source;
}

template <typename T>
T GraphEltIterator<T>::next() {
  const T result = current;
  advance();
  return result;
}

template <typename T>
bool GraphEltIterator<T>::hasNext() {
  return hasCurrent;
}

// Draws elements from source until one passes the filter or source ends.
template <typename T>
void GraphEltIterator<T>::advance() {
  hasCurrent = source->hasNext();
  while (hasCurrent) {
    current = source->next();
    if (filterGraph == nullptr) return;
    hasCurrent = orl::iteration_detail::belongsTo(filterGraph, current);
    if (hasCurrent) return;
    hasCurrent = source->hasNext();
  }
}
