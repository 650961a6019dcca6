// bench/RenderVsGraphvizGraph.h: the benchmark graphs of orlenta-render, made from a fixed seed.
//
// A jittered grid of columns x rows nodes, each joined to its right and upper neighbour (about
// two edges a node); each node a regular polygon of 3 to 12 sides, turned and filled at random.
// writeGraphml writes it as the render tool reads it (viewCoords, viewLayout, viewSize,
// viewColor, viewBorderColor, viewBorderWidth, viewRotation). Header-only, for the benchmark
// programs.
#ifndef ORLENTA_BENCH_RENDERVSGRAPHVIZGRAPH_H
#define ORLENTA_BENCH_RENDERVSGRAPHVIZGRAPH_H

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orl_bench {

inline constexpr double SPACING = 10.0;  // points between grid neighbours (1 point = 1 pixel at 72 dpi)
inline constexpr double NODE_SIZE = 7.0;
inline constexpr int PICTURE = 1024;
inline constexpr int ROUNDS = 9;
inline constexpr unsigned SEED = 20240607;

struct BenchNode {
  double x, y;
  int sides;      // 3 to 12
  double turn;    // degrees
  unsigned fill;  // 0xrrggbb
};

struct BenchGraph {
  std::vector<BenchNode> nodes;
  std::vector<std::pair<int, int>> edges;
};

inline BenchGraph makeGraph(int columns, int rows) {
  std::mt19937 random(SEED);
  std::uniform_real_distribution<double> jitter(-2.0, 2.0);
  std::uniform_int_distribution<int> shape(3, 12);
  std::uniform_real_distribution<double> turn(0.0, 360.0);
  std::uniform_int_distribution<unsigned> colour(0, 0xffffff);
  BenchGraph g;
  const double offset = (PICTURE - (columns - 1) * SPACING) / 2;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const int sides = shape(random);
      g.nodes.push_back({offset + col * SPACING + jitter(random),
                         offset + row * SPACING + jitter(random), sides, turn(random),
                         colour(random)});
    }
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const int id = row * columns + col;
      if (col + 1 < columns) g.edges.push_back({id, id + 1});
      if (row + 1 < rows) g.edges.push_back({id, id + columns});
    }
  return g;
}

inline std::string hexColour(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

// The outline orlenta-render draws for a node: the regular polygon, unturned (the turn is the
// node's viewRotation).
inline std::string pointList(const BenchNode& n) {
  std::ostringstream text;
  text << '(';
  for (int k = 0; k < n.sides; ++k) {
    const double angle = M_PI / 2 + 2 * M_PI * k / n.sides;
    text << (k ? ", (" : "(") << std::cos(angle) << ',' << std::sin(angle) << ",0)";
  }
  text << ')';
  return text.str();
}

inline void writeGraphml(const BenchGraph& g, const std::string& path) {
  std::ofstream out(path);
  out.precision(6);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml>\n";
  const char* keys[][2] = {{"c", "viewCoords"},  {"l", "viewLayout"},      {"s", "viewSize"},
                           {"f", "viewColor"},   {"b", "viewBorderColor"}, {"w", "viewBorderWidth"},
                           {"r", "viewRotation"}, {"t", "label"}};
  for (auto& key : keys)
    out << "<key id=\"" << key[0] << "\" for=\"node\" attr.name=\"" << key[1] << "\"/>\n";
  out << "<graph edgedefault=\"undirected\">\n";
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const BenchNode& n = g.nodes[i];
    out << "<node id=\"n" << i << "\"><data key=\"c\">" << pointList(n)
        << "</data><data key=\"l\">(" << n.x << ',' << n.y << ",0)</data><data key=\"s\">("
        << NODE_SIZE << ',' << NODE_SIZE << ",1)</data><data key=\"f\">" << hexColour(n.fill)
        << "</data><data key=\"b\">#000000</data><data key=\"w\">1</data><data key=\"r\">" << n.turn
        << "</data><data key=\"t\">n" << i << "</data></node>\n";
  }
  for (const auto& [a, b] : g.edges)
    out << "<edge source=\"n" << a << "\" target=\"n" << b << "\"/>\n";
  out << "</graph>\n</graphml>\n";
}

}  // namespace orl_bench

#endif  // ORLENTA_BENCH_RENDERVSGRAPHVIZGRAPH_H
