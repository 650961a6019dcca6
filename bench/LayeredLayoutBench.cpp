// bench/LayeredLayoutBench.cpp: the layered layout beside Graphviz's dot on random DAGs.
//
// Graphs: 30, 80 and 200 nodes, five seeds each; nodes in a shuffled order, 1.5 edges a node,
// each from one node to one 1 to 8 places later in that order (no edge twice). Each goes to
// `dot -Tplain` as DOT (small fixed-size circles, no labels) and to layeredLayout (top to bottom)
// in this process, alternating, ROUNDS times (ORLENTA_BENCH_ROUNDS overrides); the median
// wall-clock times are compared (dot's includes starting the program and reading DOT, a few
// milliseconds). Crossings are counted alike for both drawings: every edge becomes one point
// on each rank from its tail's to its head's (ours: the nodes and the bends layeredLayout
// hands back; dot's: its nodes, and where its edge spline, sampled finely, meets each rank
// between), and two segments between the same neighbouring ranks cross when their ends are in
// opposite orders on the two ranks (a shared end is no crossing). That is the count of crossings
// the rank orders make, which the two programs minimise; a spline's own wiggles are not counted.
// Printed per graph and as the median over graphs: crossings ours / dot's and time ours / dot's.
//
// Printed too: the edges' total length in ranks, which both layerings minimise.
//
// Measured (15 cores, load about 8 from other builds; medians of 5 runs): crossings ours / dot's
// 0.989 on the median of the 15 graphs, worst 1.167 (7 against 6 at 30 nodes), 0.92 to 0.99 on
// all five 200-node graphs; total rank lengths equal to dot's on 14 graphs, one shorter. Time
// 0.05 to 0.21 of dot's, median 0.10: 0.5 ms at 30 nodes, 1.1 to 1.6 ms at 80, 4 to 5 ms at 200
// (dot 10, 13 and 25 ms). Outside this program, on the same kind of DAG: 1,000 nodes 0.02 s,
// 10,000 0.32 s, 100,000 2.7 s.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/placement/LayeredLayout.h"

namespace {

using namespace orl::render;

constexpr int ROUNDS = 5;
constexpr int CURVE_SAMPLES = 64;  // points a cubic piece of dot's splines is sampled at

PlacementGraph randomDag(uint32_t nodes, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<uint32_t> order(nodes);
  for (uint32_t n = 0; n < nodes; ++n) order[n] = n;
  for (size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[random() % k]);
  PlacementGraph g{nodes, {}};
  std::set<std::pair<uint32_t, uint32_t>> seen;
  while (g.edges.size() < nodes * 3 / 2) {
    const uint64_t from = random() % nodes;
    const uint64_t to = from + 1 + random() % 8;
    if (to >= nodes || !seen.emplace(order[from], order[to]).second) continue;
    g.edges.emplace_back(order[from], order[to]);
  }
  return g;
}

void writeDot(const PlacementGraph& g, const std::string& path) {
  std::ofstream out(path);
  out << "digraph G {\n  node [shape=circle, fixedsize=true, width=0.3, height=0.3, label=\"\"];\n";
  for (uint32_t n = 0; n < g.nodes; ++n) out << "  n" << n << ";\n";
  for (const auto& [a, b] : g.edges) out << "  n" << a << " -> n" << b << ";\n";
  out << "}\n";
}

// A drawing in ranks: each edge's place on every rank from its upper end's to its lower end's.
struct RankedEdge {
  size_t firstRank = 0;
  std::vector<double> places;  // one a rank, from firstRank down
  uint32_t upper = 0;          // the end nodes, so that segments sharing one do not count
  uint32_t lower = 0;
};

// Crossing pairs of segments between neighbouring ranks, as the file's note says.
uint64_t rankCrossings(const std::vector<RankedEdge>& edges) {
  std::map<size_t, std::vector<std::pair<double, double>>> segments;  // by upper rank
  for (const RankedEdge& e : edges)
    for (size_t k = 0; k + 1 < e.places.size(); ++k)
      segments[e.firstRank + k].emplace_back(e.places[k], e.places[k + 1]);
  uint64_t crossings = 0;
  for (const auto& [rank, list] : segments)
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j) {
        const double top = list[i].first - list[j].first;
        const double bottom = list[i].second - list[j].second;
        if (std::fabs(top) > 1e-6 && std::fabs(bottom) > 1e-6 && (top < 0) != (bottom < 0))
          ++crossings;
      }
  return crossings;
}

std::vector<RankedEdge> ourRanks(const PlacementGraph& g, const Placement& p,
                                 const std::vector<std::vector<PlacementPoint>>& bends) {
  std::vector<RankedEdge> edges;
  for (size_t e = 0; e < g.edges.size(); ++e) {
    const auto [a, b] = g.edges[e];
    RankedEdge r{static_cast<size_t>(std::lround(-p.positions[a].y / EDGE_LENGTH)), {}, a, b};
    r.places.push_back(p.positions[a].x);
    for (PlacementPoint q : bends[e]) r.places.push_back(q.x);
    r.places.push_back(p.positions[b].x);
    edges.push_back(std::move(r));
  }
  return edges;
}

// dot's plain output read into ranks: node ranks from their y (largest first), each edge's
// places where its sampled spline meets the ranks between. Empty when the text is not dot's.
std::vector<RankedEdge> dotRanks(const std::string& plain) {
  std::istringstream in(plain);
  std::unordered_map<std::string, std::pair<double, double>> at;  // by name: (x, y)
  std::vector<std::tuple<std::string, std::string, std::vector<std::pair<double, double>>>> curves;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "node") {
      std::string name;
      double x = 0, y = 0;
      words >> name >> x >> y;
      at[name] = {x, y};
    } else if (kind == "edge") {
      std::string tail, head;
      size_t count = 0;
      words >> tail >> head >> count;
      std::vector<std::pair<double, double>> points(count);
      for (auto& [x, y] : points) words >> x >> y;
      curves.emplace_back(tail, head, std::move(points));
    }
  }
  std::vector<double> rankYs;
  for (const auto& [name, xy] : at) rankYs.push_back(xy.second);
  std::sort(rankYs.begin(), rankYs.end(), std::greater<double>());
  rankYs.erase(std::unique(rankYs.begin(), rankYs.end(),
                           [](double a, double b) { return std::fabs(a - b) < 1e-3; }),
               rankYs.end());
  const auto rankOf = [&](double y) {
    size_t best = 0;
    for (size_t r = 1; r < rankYs.size(); ++r)
      if (std::fabs(rankYs[r] - y) < std::fabs(rankYs[best] - y)) best = r;
    return best;
  };
  std::vector<RankedEdge> edges;
  for (const auto& [tail, head, points] : curves) {
    std::vector<std::pair<double, double>> line;  // the spline sampled
    for (size_t k = 0; k + 3 < points.size(); k += 3)
      for (int s = 0; s <= CURVE_SAMPLES; ++s) {
        const double t = double(s) / CURVE_SAMPLES, u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        line.emplace_back(w0 * points[k].first + w1 * points[k + 1].first +
                              w2 * points[k + 2].first + w3 * points[k + 3].first,
                          w0 * points[k].second + w1 * points[k + 1].second +
                              w2 * points[k + 2].second + w3 * points[k + 3].second);
      }
    auto upper = at[tail];
    auto lower = at[head];
    uint32_t upperNode = static_cast<uint32_t>(std::stoul(tail.substr(1)));
    uint32_t lowerNode = static_cast<uint32_t>(std::stoul(head.substr(1)));
    if (upper.second < lower.second) std::swap(upper, lower), std::swap(upperNode, lowerNode);
    RankedEdge r{rankOf(upper.second), {upper.first}, upperNode, lowerNode};
    const size_t lastRank = rankOf(lower.second);
    for (size_t rank = r.firstRank + 1; rank < lastRank; ++rank) {
      const double y = rankYs[rank];
      double x = upper.first;
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        const auto [x0, y0] = line[i];
        const auto [x1, y1] = line[i + 1];
        if ((y0 - y) * (y1 - y) > 0 || y0 == y1) continue;
        x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        break;
      }
      r.places.push_back(x);
    }
    r.places.push_back(lower.first);
    edges.push_back(std::move(r));
  }
  return edges;
}

// The edges' lengths in ranks, summed (what layering minimises).
size_t ranksCrossed(const std::vector<RankedEdge>& edges) {
  size_t total = 0;
  for (const RankedEdge& e : edges) total += e.places.size() - 1;
  return total;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double secondsOf(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ours / dot's, 1 when both are 0.
double ratio(double ours, double theirs) {
  if (theirs == 0) return ours == 0 ? 1 : INFINITY;
  return ours / theirs;
}

struct Result {
  double crossings = 0;
  double time = 0;
};

bool compare(uint32_t nodes, uint64_t seed, int rounds, const std::string& folder,
             std::vector<Result>& results) {
  const PlacementGraph g = randomDag(nodes, seed);
  const std::string dotFile = folder + "/graph.dot";
  const std::string plainFile = folder + "/graph.plain";
  writeDot(g, dotFile);
  const std::string command = "dot -Tplain '" + dotFile + "' -o '" + plainFile + "'";
  std::vector<double> ours;
  std::vector<double> theirs;
  Placement placement;
  std::vector<std::vector<PlacementPoint>> bends;
  PlacementRequest request;
  request.seed = seed;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    placement = layeredLayout(g, request, RankDirection::TopToBottom, &bends);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const double seconds = secondsOf(command);
    if (seconds < 0) return std::printf("LayeredLayout: '%s' failed\n", command.c_str()), false;
    theirs.push_back(seconds);
  }
  const std::vector<RankedEdge> ourEdges = ourRanks(g, placement, bends);
  const uint64_t ourCrossings = rankCrossings(ourEdges);
  const std::vector<RankedEdge> dotEdges = dotRanks(fileText(plainFile));
  if (dotEdges.size() != g.edges.size())
    return std::printf("LayeredLayout: %s has %zu edges; expected %zu\n", plainFile.c_str(),
                       dotEdges.size(), g.edges.size()),
           false;
  const uint64_t dotCrossings = rankCrossings(dotEdges);
  const Result r{ratio(double(ourCrossings), double(dotCrossings)),
                 ratio(median(ours), median(theirs))};
  results.push_back(r);
  std::printf(
      "  %3u nodes seed %2llu: crossings %5llu / %5llu = %5.3f   time %8.5f / %7.4f s = "
      "%6.4f   ranks crossed %4zu / %4zu\n",
      nodes, static_cast<unsigned long long>(seed), static_cast<unsigned long long>(ourCrossings),
      static_cast<unsigned long long>(dotCrossings), r.crossings, median(ours), median(theirs),
      r.time, ranksCrossed(ourEdges), ranksCrossed(dotEdges));
  std::fflush(stdout);
  return true;
}

}  // namespace

int main() {
  if (std::system("command -v dot >/dev/null 2>&1") != 0) {
    std::printf("LayeredLayout: dot not found; expected Debian's graphviz installed\n");
    return 1;
  }
  const char* roundsText = std::getenv("ORLENTA_BENCH_ROUNDS");
  const int rounds = roundsText != nullptr ? std::max(1, std::atoi(roundsText)) : ROUNDS;
  char folder[] = "/tmp/orlenta-layered-XXXXXX";
  if (mkdtemp(folder) == nullptr) return std::printf("LayeredLayout: no temporary folder\n"), 1;
  std::printf("LayeredLayout against dot -Tplain: ours / dot's, median of %d runs\n", rounds);
  std::vector<Result> results;
  bool ok = true;
  for (uint32_t nodes : {30u, 80u, 200u})
    for (uint64_t seed = 1; seed <= 5 && ok; ++seed)
      ok = compare(nodes, seed, rounds, folder, results);
  if (!ok) return 1;
  std::vector<double> crossings;
  std::vector<double> times;
  for (const Result& r : results) crossings.push_back(r.crossings), times.push_back(r.time);
  std::printf(
      "  median over %zu graphs: crossings %.3f (goal: at most 1, each at most 1.25, "
      "worst %.3f); time %.4f (goal: at most 0.5 or under 0.1 s)\n",
      results.size(), median(crossings), *std::max_element(crossings.begin(), crossings.end()),
      median(times));
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
  return 0;
}
