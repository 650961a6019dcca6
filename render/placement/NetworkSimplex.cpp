// render/placement/NetworkSimplex.cpp: the tight tree, cut values and pivots.
//
// Cut values need no incremental bookkeeping here. Removing the tree edge above node x splits
// the tree into x's subtree S and the rest; an edge with both ends in S or both outside does not
// cross, so the weight leaving S minus the weight entering it is the sum over S's nodes of their
// out-degree minus in-degree. The cut value is that sum, negated when the tree edge points into
// S. One post-order pass gives every cut value, and the tree is rebuilt after each pivot, which
// keeps each pivot O(V + E) with a small constant. Subtree membership is read from post-order
// numbers: y is in x's subtree when low[x] <= lim[y] <= lim[x].
#include "render/placement/NetworkSimplex.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace orl::render {

namespace {

constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();

class Simplex {
 public:
  Simplex(uint32_t nodes, const std::vector<std::pair<uint32_t, uint32_t>>& edgeList,
          const std::vector<uint32_t>& layer)
      : n(nodes),
        edges(edgeList),
        rank(layer.begin(), layer.end()),
        incident(nodes),
        net(nodes, 0) {
    for (uint32_t e = 0; e < edges.size(); ++e) {
      incident[edges[e].first].push_back(e);
      incident[edges[e].second].push_back(e);
      ++net[edges[e].first];
      --net[edges[e].second];
    }
    inTree.assign(edges.size(), false);
  }

  void run(size_t maxPivots) {
    feasibleTree();
    buildTree();
    for (size_t pivot = 0; pivot < maxPivots; ++pivot) {
      const uint32_t leaving = negativeTreeEdge();
      if (leaving == NONE) break;
      exchange(leaving);
      buildTree();
    }
  }

  std::vector<uint32_t> layers() const {
    int64_t lowest = std::numeric_limits<int64_t>::max();
    for (int64_t r : rank) lowest = std::min(lowest, r);
    std::vector<uint32_t> result(n);
    for (uint32_t v = 0; v < n; ++v) result[v] = static_cast<uint32_t>(rank[v] - lowest);
    return result;
  }

 private:
  int64_t slack(uint32_t e) const { return rank[edges[e].second] - rank[edges[e].first] - 1; }
  uint32_t otherEnd(uint32_t e, uint32_t v) const {
    return edges[e].first == v ? edges[e].second : edges[e].first;
  }

  // Adds to the tree every node reachable from the tree's newest nodes by tight edges.
  void growTight(std::vector<uint32_t>& members, std::vector<bool>& member) {
    for (size_t k = grown; k < members.size(); ++k)
      for (uint32_t e : incident[members[k]]) {
        const uint32_t w = otherEnd(e, members[k]);
        if (member[w] || slack(e) != 0) continue;
        member[w] = true;
        inTree[e] = true;
        members.push_back(w);
      }
    grown = members.size();
  }

  // A spanning forest of tight edges: each tree grown from its lowest node, and where no tight
  // edge leaves it, the whole tree shifted to make the tightest edge leaving it tight.
  void feasibleTree() {
    std::vector<bool> member(n, false);
    for (uint32_t start = 0; start < n; ++start) {
      if (member[start]) continue;
      std::vector<uint32_t> members{start};
      member[start] = true;
      grown = 0;
      for (;;) {
        growTight(members, member);
        uint32_t best = NONE;
        for (uint32_t v : members)
          for (uint32_t e : incident[v])
            if (!member[otherEnd(e, v)] && (best == NONE || slack(e) < slack(best))) best = e;
        if (best == NONE) break;
        const bool fromInside = member[edges[best].first];
        const int64_t delta = fromInside ? slack(best) : -slack(best);
        for (uint32_t v : members) rank[v] += delta;
        const uint32_t outside = fromInside ? edges[best].second : edges[best].first;
        member[outside] = true;
        inTree[best] = true;
        members.push_back(outside);
      }
    }
  }

  // Parent edges, post-order numbers and cut values of the present tree.
  void buildTree() {
    std::vector<std::vector<uint32_t>> treeIncident(n);
    for (uint32_t e = 0; e < edges.size(); ++e)
      if (inTree[e]) {
        treeIncident[edges[e].first].push_back(e);
        treeIncident[edges[e].second].push_back(e);
      }
    parentEdge.assign(n, NONE);
    low.assign(n, 0);
    lim.assign(n, 0);
    cut.assign(edges.size(), 0);
    std::vector<bool> seen(n, false);
    std::vector<int64_t> subtreeNet(n, 0);
    std::vector<std::pair<uint32_t, size_t>> stack;  // (node, next tree edge to look at)
    uint32_t next = 0;
    for (uint32_t root = 0; root < n; ++root) {
      if (seen[root]) continue;
      seen[root] = true;
      stack.emplace_back(root, 0);
      low[root] = next;
      while (!stack.empty()) {
        auto& [v, k] = stack.back();
        if (k < treeIncident[v].size()) {
          const uint32_t e = treeIncident[v][k++];
          const uint32_t w = otherEnd(e, v);
          if (seen[w]) continue;
          seen[w] = true;
          parentEdge[w] = e;
          low[w] = next;
          stack.emplace_back(w, 0);
          continue;
        }
        const uint32_t done = v;
        stack.pop_back();
        lim[done] = next++;
        subtreeNet[done] += net[done];
        if (parentEdge[done] == NONE) continue;
        const uint32_t e = parentEdge[done];
        subtreeNet[otherEnd(e, done)] += subtreeNet[done];
        cut[e] = edges[e].first == done ? subtreeNet[done] : -subtreeNet[done];
      }
    }
  }

  // A tree edge with a negative cut value, searched from where the last search stopped, so
  // that every edge gets its turn; NONE when the tree is optimal.
  uint32_t negativeTreeEdge() {
    const uint32_t m = static_cast<uint32_t>(edges.size());
    for (uint32_t k = 0; k < m; ++k) {
      const uint32_t e = (cursor + k) % m;
      if (inTree[e] && cut[e] < 0) return cursor = (e + 1) % m, e;
    }
    return NONE;
  }

  bool inSubtree(uint32_t y, uint32_t x) const { return low[x] <= lim[y] && lim[y] <= lim[x]; }

  // Replaces leaving by the tightest edge from its head side to its tail side, shifting the
  // subtree below leaving so that edge becomes tight.
  void exchange(uint32_t leaving) {
    const uint32_t x =
        parentEdge[edges[leaving].first] == leaving ? edges[leaving].first : edges[leaving].second;
    const bool subtreeIsTail = edges[leaving].first == x;
    uint32_t entering = NONE;
    for (uint32_t e = 0; e < edges.size(); ++e) {
      if (inTree[e]) continue;
      const bool fromInside = inSubtree(edges[e].first, x);
      const bool toInside = inSubtree(edges[e].second, x);
      if (fromInside == toInside || toInside != subtreeIsTail) continue;
      if (entering == NONE || slack(e) < slack(entering)) entering = e;
    }
    assert(entering != NONE && "a negative cut value has an edge crossing it the other way");
    const int64_t delta = subtreeIsTail ? -slack(entering) : slack(entering);
    for (uint32_t v = 0; v < n; ++v)
      if (inSubtree(v, x)) rank[v] += delta;
    inTree[leaving] = false;
    inTree[entering] = true;
  }

  const uint32_t n;
  const std::vector<std::pair<uint32_t, uint32_t>>& edges;
  std::vector<int64_t> rank;                    // by node
  std::vector<std::vector<uint32_t>> incident;  // by node: its edges, either end
  std::vector<int64_t> net;                     // by node: out-degree minus in-degree
  std::vector<bool> inTree;                     // by edge
  size_t grown = 0;                             // members already grown from in feasibleTree
  // Of the present tree, rebuilt by buildTree: by node, the edge to its parent (NONE at a
  // root) and post-order numbers (low: the lowest in its subtree); by edge, the cut value.
  std::vector<uint32_t> parentEdge;
  std::vector<uint32_t> low;
  std::vector<uint32_t> lim;
  std::vector<int64_t> cut;
  uint32_t cursor = 0;  // where negativeTreeEdge starts
};

}  // namespace

void minimiseEdgeLengths(uint32_t nodes, const std::vector<std::pair<uint32_t, uint32_t>>& edges,
                         std::vector<uint32_t>& layer, size_t maxPivots) {
  if (nodes == 0) return;
  Simplex simplex(nodes, edges, layer);
  simplex.run(maxPivots);
  layer = simplex.layers();
}

}  // namespace orl::render
