// render/placement/GraphDistances.h: a layout's graph read both ways, its components and hop counts.
//
// Adjacency is the graph as a stress layout needs it: each node's neighbours once, loops left out,
// an edge seen from both ends, in compressed rows (offsets into one array of neighbours). From it:
// the connected components, the subgraph one component induces, and breadth-first hop counts from
// a set of sources, one row per source, computed on several threads. Rows are written by one
// thread each, so the counts do not depend on the number of threads.
// Plain values owned by the caller. Bodies: GraphDistances.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_GRAPHDISTANCES_H
#define ORLENTA_RENDER_PLACEMENT_GRAPHDISTANCES_H

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace orl::render {

// The hop count of a node that no path reaches.
inline constexpr uint32_t UNREACHED = std::numeric_limits<uint32_t>::max();

struct Adjacency {
  // offsets.size() == nodes + 1; node n's neighbours are targets[offsets[n] .. offsets[n + 1]),
  // in increasing order, none equal to n.
  std::vector<uint32_t> offsets{0};
  std::vector<uint32_t> targets;

  uint32_t nodes() const { return static_cast<uint32_t>(offsets.size() - 1); }
};

// The graph of nodes nodes and these edges read both ways, loops and repeats dropped. Every edge
// end must be below nodes.
Adjacency undirectedAdjacency(uint32_t nodes,
                              const std::vector<std::pair<uint32_t, uint32_t>>& edges);

// Each node's component number, numbered in the order of their lowest nodes; count is set to the
// number of components.
std::vector<uint32_t> componentsOf(const Adjacency& graph, uint32_t& count);

// The subgraph induced by members (node numbers of graph, increasing), its node k being
// members[k].
Adjacency inducedAdjacency(const Adjacency& graph, const std::vector<uint32_t>& members);

// Hop counts from each of sources: row r (graph.nodes() entries, UNREACHED where no path leads)
// holds the counts from sources[r]. threads 0 means one per core.
std::vector<uint32_t> hopsFrom(const Adjacency& graph, const std::vector<uint32_t>& sources,
                               unsigned threads);

// The number of threads a request of threads (0: one per core) means, at least 1.
unsigned threadsToUse(unsigned threads);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_GRAPHDISTANCES_H
