// tests/support/ElementKinds.h: node and edge kinds for typed graph tests.
//
// NodeKind and EdgeKind say how to fill a root graph with elements
// 0 .. count-1 of one kind and how to put one of them into a sub-graph, so
// that one typed test body covers both kinds. Used by the iteration and
// property query suites. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_ELEMENTKINDS_H
#define ORLENTA_TESTS_SUPPORT_ELEMENTKINDS_H

#include "host/core/Graph.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl_test {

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

}  // namespace orl_test

#endif  // ORLENTA_TESTS_SUPPORT_ELEMENTKINDS_H
