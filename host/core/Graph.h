// host/core/Graph.h: the host's graph, with sub-graphs and named properties.
//
// A root graph (orl::newGraph) owns the element ids: nodes and edges are
// numbered 0, 1, 2, ... in creation order, and an id is never reused. A
// sub-graph (addSubGraph, owned by its parent) holds a subset of its parent's
// elements. Removing an element from a graph removes it from every sub-graph
// below it as well; removing a node removes its edges.
// Each graph owns the properties attached to it; a property is found by name
// on the graph itself first, then on its ancestors.
// Element lists keep insertion order and stay unchanged while nobody writes
// the graph; element iterators belong to the caller.
#ifndef ORLENTA_HOST_CORE_GRAPH_H
#define ORLENTA_HOST_CORE_GRAPH_H

#include <string>
#include <vector>

#include "host/core/PropertyInterface.h"
#include "iteration/Iterator.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl {

class Graph {
 public:
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  // Deletes the sub-graphs and the attached properties.
  virtual ~Graph() {}

  // Elements. addNode(n) and addEdge(e) take an element of the parent (with
  // both ends already in this graph for an edge); on a root they do nothing.
  virtual node addNode() = 0;
  virtual void addNode(const node n) = 0;
  virtual edge addEdge(const node source, const node target) = 0;
  virtual void addEdge(const edge e) = 0;
  virtual void delNode(const node n) = 0;
  virtual void delEdge(const edge e) = 0;
  virtual node source(const edge e) const = 0;
  virtual node target(const edge e) const = 0;
  virtual unsigned int numberOfNodes() const = 0;
  virtual unsigned int numberOfEdges() const = 0;
  virtual const std::vector<node>& nodeList() const = 0;
  virtual const std::vector<edge>& edgeList() const = 0;
  virtual Iterator<node>* createNodeIterator() const = 0;
  virtual Iterator<edge>* createEdgeIterator() const = 0;
  virtual bool containsNode(const node n) const = 0;
  virtual bool containsEdge(const edge e) const = 0;

  // Hierarchy. getSuperGraph() is the graph itself for a root.
  virtual Graph* addSubGraph() = 0;
  virtual Graph* getSuperGraph() const = 0;
  virtual Graph* getRoot() const = 0;
  virtual const std::vector<Graph*>& subGraphs() const = 0;
  // True when g lies below this graph among its sub-graphs (not for g itself).
  virtual bool isAncestorOf(const Graph* g) const = 0;
  // The graph that element iterators over this graph walk.
  virtual Graph* baseIteratorGraph() const = 0;

  // Properties.
  virtual bool hasProperty(const std::string& name) const = 0;
  virtual bool hasLocalProperty(const std::string& name) const = 0;
  // The local property of that name, else the nearest ancestor's, else null.
  virtual PropertyInterface* findProperty(const std::string& name) const = 0;
  // The graph takes property over; a local property of the same name that
  // was there before is deleted. A null property is refused (a line on
  // orl::error()) and changes nothing.
  virtual void attachLocalProperty(const std::string& name, PropertyInterface* property) = 0;
  // Deletes the local property of that name, if any.
  virtual void delLocalProperty(const std::string& name) = 0;
  virtual std::vector<std::string> localPropertyNames() const = 0;

  // The local property of that name when it is a P; else, when there is no
  // local property of that name, a new P attached to this graph; else null.
  template <class P>
  P* getLocalProperty(const std::string& name) {
    if (hasLocalProperty(name)) return dynamic_cast<P*>(findProperty(name));
    P* property = new P(this, name);
    attachLocalProperty(name, property);
    return property;
  }

  // Iterators that watch the graph while they walk it (see FactorNodeIterator).
  virtual void startIteratorListening() const = 0;
  virtual void stopIteratorListening() const = 0;
  virtual unsigned int numberOfListeningIterators() const = 0;
};

// A new, empty root graph, owned by the caller.
Graph* newGraph();

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_GRAPH_H
