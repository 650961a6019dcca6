// iteration/BasicIterators.h: element-id adapters and value-filtered graph iterators.
//
// UINTIterator<T> turns an iterator over plain ids into one over nodes or
// edges; GraphEltIterator<T> (global scope) lets through only the elements of
// one graph. Both own the iterator they wrap. SGraphNodeIterator<V> and
// SGraphEdgeIterator<V> walk a graph's own elements and yield those whose
// value in a MutableContainer<V> equals a reference value; their objects come
// from the per-thread pool of iteration/memorypool.h. Every iterator here
// belongs to whoever created it and is deleted through Iterator's virtual
// destructor. Bodies: iteration/cxx/BasicIterators.cxx
#ifndef ORLENTA_ITERATION_BASICITERATORS_H
#define ORLENTA_ITERATION_BASICITERATORS_H

#include "host/core/FactorIterators.h"
#include "host/core/Graph.h"
#include "iteration/Iterator.h"
#include "iteration/memorypool.h"
#include "storage/MutableContainer.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl {

// The elements whose ids a plain id iterator yields, in its order.
template <typename T>
class UINTIterator : public Iterator<T> {
 public:
  // Takes source over.
  explicit UINTIterator(Iterator<unsigned int>* source) : source(source) {}
  ~UINTIterator() override;
  UINTIterator(const UINTIterator&) = delete;
  UINTIterator& operator=(const UINTIterator&) = delete;

  // The element whose id is source->next().
  T next() override;
  bool hasNext() override;

 private:
  Iterator<unsigned int>* source;  // owned; may be null only if never read
};

// Yields, in graph's own order, its elements whose value in `values` equals
// the reference value under the container's equality (point lists: the
// tolerant point-list equality). Elements without a stored value count with
// the container's default. The node variant watches the graph (the host's
// listening) from construction to destruction; the edge variant does not.
template <typename VALUE_TYPE>
class SGraphNodeIterator : public FactorNodeIterator,
                           public MemoryPool<SGraphNodeIterator<VALUE_TYPE>> {
 public:
  // Positioned on the first matching node, or exhausted. graph and values
  // are not owned and must outlive the iterator and stay unchanged meanwhile.
  SGraphNodeIterator(const Graph* graph, const MutableContainer<VALUE_TYPE>& values,
                     const VALUE_TYPE& value);
  ~SGraphNodeIterator() override;
  SGraphNodeIterator(const SGraphNodeIterator&) = delete;
  SGraphNodeIterator& operator=(const SGraphNodeIterator&) = delete;

  // The current node; then moves to the next matching one.
  node next() override;
  // Whether a matching node is left.
  bool hasNext() override;

 private:
  void prepareNext();

  const Graph* graph;             // the graph walked; not owned
  Iterator<node>* graphElements;  // the graph's own node iterator; owned
  node current;                   // returned by the next next(); invalid when exhausted
  VALUE_TYPE referenceValue;      // owned copy of the value to match
  const MutableContainer<VALUE_TYPE>& values;  // not owned
};

// As SGraphNodeIterator, over edges, without listening.
template <typename VALUE_TYPE>
class SGraphEdgeIterator : public FactorEdgeIterator,
                           public MemoryPool<SGraphEdgeIterator<VALUE_TYPE>> {
 public:
  SGraphEdgeIterator(const Graph* graph, const MutableContainer<VALUE_TYPE>& values,
                     const VALUE_TYPE& value);
  ~SGraphEdgeIterator() override;
  SGraphEdgeIterator(const SGraphEdgeIterator&) = delete;
  SGraphEdgeIterator& operator=(const SGraphEdgeIterator&) = delete;

  edge next() override;
  bool hasNext() override;

 private:
  void prepareNext();

  const Graph* graph;                          // not owned
  Iterator<edge>* graphElements;               // the graph's own edge iterator; owned
  edge current;                                // invalid when exhausted
  VALUE_TYPE referenceValue;                   // owned copy
  const MutableContainer<VALUE_TYPE>& values;  // not owned
};

}  // namespace orl

// The elements of an element iterator that belong to one graph, in the
// source's order. Always one element ahead: the element the next next()
// returns was drawn and tested already, and each drawn element is tested for
// membership once.
template <typename T>
class GraphEltIterator : public orl::Iterator<T> {
 public:
  // Takes it over; a null graph lets every element through.
  GraphEltIterator(const orl::Graph* graph, orl::Iterator<T>* it);
  ~GraphEltIterator() override;
  GraphEltIterator(const GraphEltIterator&) = delete;
  GraphEltIterator& operator=(const GraphEltIterator&) = delete;

  // The element found by the previous advance; then advances.
  T next() override;
  // Whether an element is waiting; does not touch the source.
  bool hasNext() override;

 private:
  void advance();

  orl::Iterator<T>* source;       // owned
  const orl::Graph* filterGraph;  // not owned; null lets everything through
  // hasCurrent is true exactly when current came from source, passed the
  // filter and has not been returned yet. current starts invalid.
  T current;
  bool hasCurrent;
};

#include "iteration/cxx/BasicIterators.cxx"

#endif  // ORLENTA_ITERATION_BASICITERATORS_H
