// host/core/FactorIterators.cpp: listening registration of graph iterators.
#include "host/core/FactorIterators.h"

namespace orl {
namespace {
void startListening(const Graph* graph, const Graph*& listened) {
  // An iterator counts at most once on its graph: a second start, even with another graph, does
  // nothing until the first one is stopped.
  if (graph == nullptr || listened != nullptr) return;
  graph->startIteratorListening();
  listened = graph;
}
void stopListening(const Graph* graph, const Graph*& listened) {
  // Only the graph that was started is decremented, so a repeated stop or one for another graph
  // leaves the counts balanced.
  if (graph == nullptr || listened != graph) return;
  graph->stopIteratorListening();
  listened = nullptr;
}
}  // namespace

void FactorNodeIterator::enableListening(const Graph* graph) { startListening(graph, listenedGraph); }
void FactorNodeIterator::disableListening(const Graph* graph) { stopListening(graph, listenedGraph); }
void FactorEdgeIterator::enableListening(const Graph* graph) { startListening(graph, listenedGraph); }
void FactorEdgeIterator::disableListening(const Graph* graph) { stopListening(graph, listenedGraph); }

}  // namespace orl
