// tests/support/CountingGraph.h: a graph that counts what is asked of it.
//
// CountingGraph forwards every operation to a real host graph (not owned) and
// counts the membership tests per element, the listening calls and the
// element iterators handed out; it can be told to fail when asked for an
// element iterator. Used by the iteration and property query suites.
// Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_COUNTINGGRAPH_H
#define ORLENTA_TESTS_SUPPORT_COUNTINGGRAPH_H

#include <map>
#include <new>
#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "iteration/Iterator.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl_test {

class CountingGraph : public orl::Graph {
 public:
  explicit CountingGraph(orl::Graph* inner) : inner(inner) {}

  // What was asked of this graph.
  // containsNode/containsEdge are const in the interface; what they count
  // is not part of the graph's state.
  mutable std::map<unsigned int, int> nodeTests;  // containsNode calls, by node id
  mutable std::map<unsigned int, int> edgeTests;  // containsEdge calls, by edge id
  mutable int startListeningCalls = 0;
  mutable int stopListeningCalls = 0;
  mutable int nodeIteratorsCreated = 0;
  mutable int edgeIteratorsCreated = 0;
  // When set, createNodeIterator / createEdgeIterator throw std::bad_alloc.
  bool failIteratorCreation = false;

  int testsOf(orl::node n) const { return count(nodeTests, n.id); }
  int testsOf(orl::edge e) const { return count(edgeTests, e.id); }
  int totalTests() const {
    int total = 0;
    for (const auto& entry : nodeTests) total += entry.second;
    for (const auto& entry : edgeTests) total += entry.second;
    return total;
  }

  orl::node addNode() override { return inner->addNode(); }
  void addNode(const orl::node n) override { inner->addNode(n); }
  orl::edge addEdge(const orl::node s, const orl::node t) override { return inner->addEdge(s, t); }
  void addEdge(const orl::edge e) override { inner->addEdge(e); }
  void delNode(const orl::node n) override { inner->delNode(n); }
  void delEdge(const orl::edge e) override { inner->delEdge(e); }
  orl::node source(const orl::edge e) const override { return inner->source(e); }
  orl::node target(const orl::edge e) const override { return inner->target(e); }
  unsigned int numberOfNodes() const override { return inner->numberOfNodes(); }
  unsigned int numberOfEdges() const override { return inner->numberOfEdges(); }
  const std::vector<orl::node>& nodeList() const override { return inner->nodeList(); }
  const std::vector<orl::edge>& edgeList() const override { return inner->edgeList(); }
  orl::Iterator<orl::node>* createNodeIterator() const override {
    if (failIteratorCreation) throw std::bad_alloc();
    ++nodeIteratorsCreated;
    return inner->createNodeIterator();
  }
  orl::Iterator<orl::edge>* createEdgeIterator() const override {
    if (failIteratorCreation) throw std::bad_alloc();
    ++edgeIteratorsCreated;
    return inner->createEdgeIterator();
  }
  bool containsNode(const orl::node n) const override {
    ++nodeTests[n.id];
    return inner->containsNode(n);
  }
  bool containsEdge(const orl::edge e) const override {
    ++edgeTests[e.id];
    return inner->containsEdge(e);
  }
  orl::Graph* addSubGraph() override { return inner->addSubGraph(); }
  orl::Graph* getSuperGraph() const override { return inner->getSuperGraph(); }
  orl::Graph* getRoot() const override { return inner->getRoot(); }
  const std::vector<orl::Graph*>& subGraphs() const override { return inner->subGraphs(); }
  bool isAncestorOf(const orl::Graph* g) const override { return inner->isAncestorOf(g); }
  orl::Graph* baseIteratorGraph() const override { return const_cast<CountingGraph*>(this); }
  bool hasProperty(const std::string& name) const override { return inner->hasProperty(name); }
  bool hasLocalProperty(const std::string& name) const override {
    return inner->hasLocalProperty(name);
  }
  orl::PropertyInterface* findProperty(const std::string& name) const override {
    return inner->findProperty(name);
  }
  void attachLocalProperty(const std::string& name, orl::PropertyInterface* p) override {
    inner->attachLocalProperty(name, p);
  }
  void delLocalProperty(const std::string& name) override { inner->delLocalProperty(name); }
  std::vector<std::string> localPropertyNames() const override {
    return inner->localPropertyNames();
  }
  void startIteratorListening() const override {
    ++startListeningCalls;
    inner->startIteratorListening();
  }
  void stopIteratorListening() const override {
    ++stopListeningCalls;
    inner->stopIteratorListening();
  }
  unsigned int numberOfListeningIterators() const override {
    return inner->numberOfListeningIterators();
  }

 private:
  static int count(const std::map<unsigned int, int>& tests, unsigned int id) {
    const auto found = tests.find(id);
    return found == tests.end() ? 0 : found->second;
  }
  orl::Graph* inner;  // not owned
};

}  // namespace orl_test

#endif  // ORLENTA_TESTS_SUPPORT_COUNTINGGRAPH_H
