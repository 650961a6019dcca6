// tests/iteration/IterationFixtures.h: helpers shared by the iteration suites.
//
// CountingGraph forwards every operation to a real host graph (not owned) and
// counts the membership tests per element, the listening calls and the
// element iterators handed out; it can be told to fail when asked for an
// element iterator. ListSource is an element iterator over a fixed list that
// counts its reads and its destruction.
#ifndef ORLENTA_TESTS_ITERATION_ITERATIONFIXTURES_H
#define ORLENTA_TESTS_ITERATION_ITERATIONFIXTURES_H

#include <initializer_list>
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

// An iterator over a fixed list of elements (or plain ids) that counts how
// often it is read and when it is destroyed.
template <typename T>
class ListSource : public orl::Iterator<T> {
 public:
  ListSource(std::vector<T> items, int* destructions)
      : items(std::move(items)), destructions(destructions) {}
  ~ListSource() override { ++*destructions; }
  T next() override {
    ++nextCalls;
    return items[position++];
  }
  bool hasNext() override {
    ++hasNextCalls;
    return position < items.size();
  }

  int nextCalls = 0;
  int hasNextCalls = 0;

 private:
  std::vector<T> items;
  size_t position = 0;
  int* destructions;  // not owned
};

// How to build a root graph with elements 0 .. count-1 of one kind, and how
// to put one of them into a sub-graph.
struct NodeKind {
  using Element = orl::node;
  static void fill(orl::Graph* root, unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) root->addNode();
  }
  static void addTo(orl::Graph* sub, const orl::Graph*, unsigned int id) {
    sub->addNode(orl::node(id));
  }
};
struct EdgeKind {
  using Element = orl::edge;
  // Edge i runs from node i to node i + 1 (the last one back to node 0).
  static void fill(orl::Graph* root, unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) root->addNode();
    for (unsigned int i = 0; i < count; ++i)
      root->addEdge(orl::node(i), orl::node((i + 1) % count));
  }
  static void addTo(orl::Graph* sub, const orl::Graph* root, unsigned int id) {
    sub->addNode(root->source(orl::edge(id)));
    sub->addNode(root->target(orl::edge(id)));
    sub->addEdge(orl::edge(id));
  }
};

// The elements with these ids.
template <typename T>
std::vector<T> elements(std::initializer_list<unsigned int> ids) {
  std::vector<T> out;
  for (unsigned int id : ids) out.push_back(T(id));
  return out;
}

// Everything an iterator yields, in order.
template <typename T>
std::vector<T> drain(orl::Iterator<T>& it) {
  std::vector<T> out;
  while (it.hasNext()) out.push_back(it.next());
  return out;
}

}  // namespace orl_test

#endif  // ORLENTA_TESTS_ITERATION_ITERATIONFIXTURES_H
