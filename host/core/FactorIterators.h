// host/core/FactorIterators.h: bases of node and edge iterators over a graph.
//
// A listening iterator watches the graph it walks from enableListening to
// disableListening; the host counts such iterators per graph
// (Graph::numberOfListeningIterators), which is how misuse (a graph written
// while an iterator still walks it) can be found.
#ifndef ORLENTA_HOST_CORE_FACTORITERATORS_H
#define ORLENTA_HOST_CORE_FACTORITERATORS_H

#include "host/core/Graph.h"
#include "iteration/Iterator.h"

namespace orl {

struct NodeIterator : public Iterator<node> {};
struct EdgeIterator : public Iterator<edge> {};

class FactorNodeIterator : public NodeIterator {
 public:
  explicit FactorNodeIterator(const Graph* graph)
      : parentGraph(graph->baseIteratorGraph()), listenedGraph(nullptr) {}

 protected:
  void enableListening(const Graph* graph);
  void disableListening(const Graph* graph);

  Graph* parentGraph;          // the graph's base iterator graph; not owned
  const Graph* listenedGraph;  // the graph watched now, or null; not owned
};

class FactorEdgeIterator : public EdgeIterator {
 public:
  explicit FactorEdgeIterator(const Graph* graph)
      : parentGraph(graph->baseIteratorGraph()), listenedGraph(nullptr) {}

 protected:
  void enableListening(const Graph* graph);
  void disableListening(const Graph* graph);

  Graph* parentGraph;
  const Graph* listenedGraph;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_FACTORITERATORS_H
