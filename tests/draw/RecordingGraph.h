// tests/draw/RecordingGraph.h: a graph that forwards to another one and records the property
// lookups made on it.
//
// RecordingGraph(inner) answers every operation with inner's answer and appends each property
// lookup by name (hasProperty, hasLocalProperty, findProperty, attachLocalProperty) to calls,
// in order, as "operation name". hideFromHasProperty lists names for which hasProperty answers
// false while the graph still has them locally: a host whose search by name misses what the
// graph holds. Owns nothing: inner must outlive it, and properties attached through it belong
// to inner. Header-only.
#ifndef ORLENTA_TESTS_DRAW_RECORDINGGRAPH_H
#define ORLENTA_TESTS_DRAW_RECORDINGGRAPH_H

#include <new>
#include <set>
#include <string>
#include <vector>

#include "host/core/Graph.h"

namespace orl::testsupport {

class RecordingGraph : public Graph {
 public:
  explicit RecordingGraph(Graph* inner) : inner(inner) {}

  // attachLocalProperty hands the property to the inner graph and then
  // throws, as a graph whose bookkeeping after taking it runs out of memory.
  bool failAfterAttaching = false;

  node addNode() override { return inner->addNode(); }
  void addNode(const node n) override { inner->addNode(n); }
  edge addEdge(const node source, const node target) override {
    return inner->addEdge(source, target);
  }
  void addEdge(const edge e) override { inner->addEdge(e); }
  void delNode(const node n) override { inner->delNode(n); }
  void delEdge(const edge e) override { inner->delEdge(e); }
  node source(const edge e) const override { return inner->source(e); }
  node target(const edge e) const override { return inner->target(e); }
  unsigned int numberOfNodes() const override { return inner->numberOfNodes(); }
  unsigned int numberOfEdges() const override { return inner->numberOfEdges(); }
  const std::vector<node>& nodeList() const override { return inner->nodeList(); }
  const std::vector<edge>& edgeList() const override { return inner->edgeList(); }
  Iterator<node>* createNodeIterator() const override { return inner->createNodeIterator(); }
  Iterator<edge>* createEdgeIterator() const override { return inner->createEdgeIterator(); }
  bool containsNode(const node n) const override { return inner->containsNode(n); }
  bool containsEdge(const edge e) const override { return inner->containsEdge(e); }

  Graph* addSubGraph() override { return inner->addSubGraph(); }
  Graph* getSuperGraph() const override { return inner->getSuperGraph(); }
  Graph* getRoot() const override { return inner->getRoot(); }
  const std::vector<Graph*>& subGraphs() const override { return inner->subGraphs(); }
  bool isAncestorOf(const Graph* g) const override { return inner->isAncestorOf(g); }
  Graph* baseIteratorGraph() const override { return inner->baseIteratorGraph(); }

  bool hasProperty(const std::string& name) const override {
    calls.push_back("hasProperty " + name);
    return hideFromHasProperty.count(name) == 0 && inner->hasProperty(name);
  }
  bool hasLocalProperty(const std::string& name) const override {
    calls.push_back("hasLocalProperty " + name);
    return inner->hasLocalProperty(name);
  }
  PropertyInterface* findProperty(const std::string& name) const override {
    calls.push_back("findProperty " + name);
    return inner->findProperty(name);
  }
  void attachLocalProperty(const std::string& name, PropertyInterface* property) override {
    calls.push_back("attachLocalProperty " + name);
    inner->attachLocalProperty(name, property);
    if (failAfterAttaching) throw std::bad_alloc();  // the inner graph owns it already
  }
  void delLocalProperty(const std::string& name) override { inner->delLocalProperty(name); }
  std::vector<std::string> localPropertyNames() const override {
    return inner->localPropertyNames();
  }

  void startIteratorListening() const override { inner->startIteratorListening(); }
  void stopIteratorListening() const override { inner->stopIteratorListening(); }
  unsigned int numberOfListeningIterators() const override {
    return inner->numberOfListeningIterators();
  }

  Graph* const inner;  // not owned
  mutable std::vector<std::string> calls;
  std::set<std::string> hideFromHasProperty;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_DRAW_RECORDINGGRAPH_H
