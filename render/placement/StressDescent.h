// render/placement/StressDescent.h: positions of one connected graph moved to follow hop counts.
//
// Stochastic gradient descent on stress, the sum over node pairs of w (|xi - xj| - dij)^2 with
// dij the hop count times unit and w = dij^-2: each step takes one term and moves its nodes
// towards distance dij, by a share min(w eta, 1) that falls as eta anneals from 1 / w_min to
// EPSILON / w_max over ITERATIONS rounds. descendAllPairs takes every pair, in a new shuffled
// order each round. descendSparse takes, for each node, its neighbours and a set of pivots, each
// pivot standing for the nodes nearer to it than to any other pivot (its region), so memory and
// time grow with nodes times pivots, not nodes squared. Only movable nodes move (empty movable:
// all). The caller owns the positions, started before the call. Bodies: StressDescent.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_STRESSDESCENT_H
#define ORLENTA_RENDER_PLACEMENT_STRESSDESCENT_H

#include <cstdint>
#include <random>
#include <vector>

#include "render/placement/GraphDistances.h"
#include "render/placement/PlacementGraph.h"

namespace orl::render {

inline constexpr unsigned STRESS_ITERATIONS = 30;
inline constexpr double STRESS_EPSILON = 0.1;

// Every pair's term; graph must be connected. Hop counts are taken on threads threads.
void descendAllPairs(const Adjacency& graph, double unit, const std::vector<bool>& movable,
                     std::mt19937_64& random, unsigned threads,
                     std::vector<PlacementPoint>& positions);

// One node's term towards one pivot: the distance (hops times unit) and the weight, 0 where the
// pivot is the node or a neighbour (the neighbour terms speak for those).
struct PivotTerm {
  float distance;
  float weight;
};

// The pivots of a sparse descent and their terms.
struct PivotTerms {
  std::vector<uint32_t> pivots;  // node numbers, distinct
  // Node-major: terms[n * pivots.size() + p] is node n's term towards pivots[p].
  std::vector<PivotTerm> terms;
};

// count pivots (all nodes when fewer) drawn at random from random; graph must be connected.
PivotTerms pivotTermsOf(const Adjacency& graph, uint32_t count, double unit,
                        std::mt19937_64& random, unsigned threads);

// Neighbour and pivot terms only.
void descendSparse(const Adjacency& graph, const PivotTerms& terms, double unit,
                   const std::vector<bool>& movable, std::mt19937_64& random,
                   std::vector<PlacementPoint>& positions);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_STRESSDESCENT_H
