// bench/RenderVsGraphvizBench.cpp: orlenta-render beside Graphviz (neato -n2 -Tpng) on one graph.
//
// The graph is made once from a fixed seed and written in both forms: GraphML for orlenta-render
// (viewLayout, viewSize, viewCoords, viewColor, viewBorderColor, viewBorderWidth, viewRotation)
// and DOT for neato -n2, which keeps the given positions (pos="x,y!") and draws
// shape=polygon with the same number of sides and turn, or shape=star for the stars, with the
// same fill and outline. 10,000 nodes on a jittered 100 x 100 grid, each joined to its right and
// upper neighbour, at 1024 x 1024 pixels. Both commands run ROUNDS times, alternating; the
// median wall-clock times and their ratio are printed. Arguments are ignored (./run bench hands
// every program a --benchmark_filter).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int GRID = 100;         // GRID x GRID nodes
constexpr double SPACING = 10.0;  // points between grid neighbours (1 point = 1 pixel at 72 dpi)
constexpr double NODE_SIZE = 7.0;
constexpr int PICTURE = 1024;
constexpr int ROUNDS = 9;
constexpr unsigned SEED = 20240607;

struct BenchNode {
  double x, y;
  int sides;      // 3 to 8 for a regular polygon; 0 for a five-pointed star
  double turn;    // degrees
  unsigned fill;  // 0xrrggbb
};

struct BenchGraph {
  std::vector<BenchNode> nodes;
  std::vector<std::pair<int, int>> edges;
};

BenchGraph makeGraph() {
  std::mt19937 random(SEED);
  std::uniform_real_distribution<double> jitter(-2.0, 2.0);
  std::uniform_int_distribution<int> shape(0, 6);
  std::uniform_real_distribution<double> turn(0.0, 360.0);
  std::uniform_int_distribution<unsigned> colour(0, 0xffffff);
  BenchGraph g;
  const double offset = (PICTURE - (GRID - 1) * SPACING) / 2;
  for (int row = 0; row < GRID; ++row)
    for (int col = 0; col < GRID; ++col) {
      const int s = shape(random);
      g.nodes.push_back({offset + col * SPACING + jitter(random),
                         offset + row * SPACING + jitter(random), s == 0 ? 0 : s + 2, turn(random),
                         colour(random)});
    }
  for (int row = 0; row < GRID; ++row)
    for (int col = 0; col < GRID; ++col) {
      const int id = row * GRID + col;
      if (col + 1 < GRID) g.edges.push_back({id, id + 1});
      if (row + 1 < GRID) g.edges.push_back({id, id + GRID});
    }
  return g;
}

std::string hexColour(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

// The outline orlenta-render draws for a node: the regular polygon or the star, unturned (the
// turn is the node's viewRotation).
std::string pointList(const BenchNode& n) {
  std::ostringstream text;
  text << '(';
  const int corners = n.sides == 0 ? 10 : n.sides;
  for (int k = 0; k < corners; ++k) {
    const double radius = n.sides == 0 && k % 2 == 1 ? 0.382 : 1.0;
    const double angle = M_PI / 2 + 2 * M_PI * k / corners;
    text << (k ? ", (" : "(") << radius * std::cos(angle) << ',' << radius * std::sin(angle)
         << ",0)";
  }
  text << ')';
  return text.str();
}

void writeGraphml(const BenchGraph& g, const std::string& path) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml>\n";
  const char* keys[][2] = {{"c", "viewCoords"},  {"l", "viewLayout"},      {"s", "viewSize"},
                           {"f", "viewColor"},   {"b", "viewBorderColor"}, {"w", "viewBorderWidth"},
                           {"r", "viewRotation"}};
  for (auto& key : keys)
    out << "<key id=\"" << key[0] << "\" for=\"node\" attr.name=\"" << key[1] << "\"/>\n";
  out << "<graph edgedefault=\"undirected\">\n";
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const BenchNode& n = g.nodes[i];
    out << "<node id=\"n" << i << "\"><data key=\"c\">" << pointList(n)
        << "</data><data key=\"l\">(" << n.x << ',' << n.y << ",0)</data><data key=\"s\">("
        << NODE_SIZE << ',' << NODE_SIZE << ",1)</data><data key=\"f\">" << hexColour(n.fill)
        << "</data><data key=\"b\">#000000</data><data key=\"w\">1</data><data key=\"r\">" << n.turn
        << "</data></node>\n";
  }
  for (const auto& [a, b] : g.edges)
    out << "<edge source=\"n" << a << "\" target=\"n" << b << "\"/>\n";
  out << "</graph>\n</graphml>\n";
}

void writeDot(const BenchGraph& g, const std::string& path) {
  std::ofstream out(path);
  // At 72 dpi a point is a pixel; size with "!" and ratio=fill stretch the drawing to exactly
  // PICTURE x PICTURE pixels, as orlenta-render fits its cells to the picture.
  const double inches = PICTURE / 72.0;
  out << "graph G {\n  graph [pad=0, dpi=72, splines=line, outputorder=edgesfirst, size=\""
      << inches << ',' << inches << "!\", ratio=fill];\n"
      << "  node [label=\"\", fixedsize=true, width=" << NODE_SIZE / 72
      << ", height=" << NODE_SIZE / 72 << ", style=filled, color=\"#000000\", penwidth=1];\n"
      << "  edge [color=\"#606060\"];\n";
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const BenchNode& n = g.nodes[i];
    out << "  n" << i << " [pos=\"" << n.x << ',' << n.y << "!\", fillcolor=\"" << hexColour(n.fill)
        << '"';
    if (n.sides == 0)
      out << ", shape=star";
    else
      out << ", shape=polygon, sides=" << n.sides;
    out << ", orientation=" << n.turn << "];\n";
  }
  for (const auto& [a, b] : g.edges) out << "  n" << a << " -- n" << b << ";\n";
  out << "}\n";
}

// Runs the command (through the shell, output to the given log) and returns its wall-clock time
// in seconds, or a negative number when it failed.
double timed(const std::string& command, const std::string& log) {
  const std::string line = command + " >" + log + " 2>&1";
  std::vector<char*> argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                             const_cast<char*>(line.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? spent.count() : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool hasNeato() { return std::system("command -v neato >/dev/null 2>&1") == 0; }

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main() {
  if (!hasNeato()) {
    std::printf("RenderVsGraphviz: skipped, no neato on PATH; expected Debian's graphviz\n");
    return 0;
  }
  char folderPattern[] = "/tmp/render-vs-graphviz.XXXXXX";
  if (mkdtemp(folderPattern) == nullptr) {
    std::perror("RenderVsGraphviz: mkdtemp");
    return 1;
  }
  const std::string folder = folderPattern;
  const BenchGraph graph = makeGraph();
  writeGraphml(graph, folder + "/graph.graphml");
  writeDot(graph, folder + "/graph.dot");
  const std::string size = std::to_string(PICTURE) + "x" + std::to_string(PICTURE);
  const std::string ours = std::string("'") + RENDER_TOOL + "' '" + folder +
                           "/graph.graphml' -o '" + folder + "/orlenta.png' --size " + size +
                           " --margin 0";
  const std::string theirs =
      "neato -n2 -Tpng '" + folder + "/graph.dot' -o '" + folder + "/graphviz.png'";
  std::vector<double> oursTimes;
  std::vector<double> theirsTimes;
  for (int round = 0; round < ROUNDS; ++round) {
    const double a = timed(ours, folder + "/orlenta.log");
    const double b = timed(theirs, folder + "/graphviz.log");
    if (a < 0 || b < 0) {
      std::printf("RenderVsGraphviz: a run failed\norlenta-render: %s\nneato: %s\n",
                  fileText(folder + "/orlenta.log").c_str(),
                  fileText(folder + "/graphviz.log").c_str());
      return 1;
    }
    oursTimes.push_back(a);
    theirsTimes.push_back(b);
  }
  const double oursMedian = median(oursTimes);
  const double theirsMedian = median(theirsTimes);
  std::printf("RenderVsGraphviz: %zu polygon nodes, %zu edges, %s pixels, median of %d runs\n",
              graph.nodes.size(), graph.edges.size(), size.c_str(), ROUNDS);
  std::printf("  orlenta-render       %8.3f s\n", oursMedian);
  std::printf("  neato -n2 -Tpng      %8.3f s\n", theirsMedian);
  std::printf("  ratio (ours/theirs)  %8.3f   goal: at most 0.5\n", oursMedian / theirsMedian);
  std::printf("  pictures in %s\n", folder.c_str());
  return 0;
}
