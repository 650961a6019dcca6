// bench/RenderVsGraphvizBench.cpp: orlenta-render beside Graphviz (neato -n2 -Tpng) on one graph.
//
// Each graph is made once from a fixed seed and written in both forms: GraphML for orlenta-render
// (viewLayout, viewSize, viewCoords, viewColor, viewBorderColor, viewBorderWidth, viewRotation
// and a label per node) and DOT for neato -n2, which keeps the given positions (pos="x,y!") and
// draws shape=polygon with the same number of sides and turn, or shape=star for the stars, with
// the same fill, outline and label (DejaVu Sans at 12 pixels). orlenta-render draws as its
// defaults say: antialiased, edges cut at the outlines, labels on. Two graphs: 10,000 nodes on a jittered 100 x 100 grid and 300 on a
// 20 x 15 grid, each node joined to its right and upper neighbour, at 1024 x 1024 pixels. Both
// commands run ROUNDS times, alternating; the median wall-clock times and their ratio are
// printed. With ORLENTA_RENDER_BASELINE naming another orlenta-render (an older build, say), it
// runs in the same rotation and its ratio to this one is printed too. Arguments are ignored
// (./run bench hands every program a --benchmark_filter).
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

#include "bench/RenderVsGraphvizGraph.h"

extern char** environ;

namespace {

using namespace orl_bench;

void writeDot(const BenchGraph& g, const std::string& path) {
  std::ofstream out(path);
  // At 72 dpi a point is a pixel; size with "!" and ratio=fill stretch the drawing to exactly
  // PICTURE x PICTURE pixels, as orlenta-render fits its cells to the picture.
  const double inches = PICTURE / 72.0;
  out << "graph G {\n  graph [pad=0, dpi=72, splines=line, outputorder=edgesfirst, size=\""
      << inches << ',' << inches << "!\", ratio=fill];\n"
      << "  node [fixedsize=true, width=" << NODE_SIZE / 72 << ", height=" << NODE_SIZE / 72
      << ", style=filled, color=\"#000000\", penwidth=1, fontname=\"DejaVu Sans\", "
         "fontsize=12];\n"
      << "  edge [color=\"#606060\"];\n";
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const BenchNode& n = g.nodes[i];
    out << "  n" << i << " [label=\"n" << i << "\", pos=\"" << n.x << ',' << n.y
        << "!\", fillcolor=\"" << hexColour(n.fill) << '"';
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

// The command that draws graph.graphml in folder with the orlenta-render at tool into name.png.
std::string renderCommand(const std::string& tool, const std::string& folder,
                          const std::string& name) {
  const std::string size = std::to_string(PICTURE) + "x" + std::to_string(PICTURE);
  return "'" + tool + "' '" + folder + "/graph.graphml' -o '" + folder + "/" + name +
         ".png' --size " + size + " --margin 0";
}

// Times orlenta-render (and the baseline, when given) against neato on one graph. False when a
// run failed.
bool compare(const char* title, const BenchGraph& graph, const std::string& folder,
             const char* baseline) {
  writeGraphml(graph, folder + "/graph.graphml");
  writeDot(graph, folder + "/graph.dot");
  const std::string ours = renderCommand(RENDER_TOOL, folder, "orlenta");
  const std::string before = baseline != nullptr ? renderCommand(baseline, folder, "baseline") : "";
  const std::string theirs =
      "neato -n2 -Tpng '" + folder + "/graph.dot' -o '" + folder + "/graphviz.png'";
  std::vector<double> oursTimes;
  std::vector<double> theirsTimes;
  std::vector<double> beforeTimes;
  for (int round = 0; round < ROUNDS; ++round) {
    const double a = timed(ours, folder + "/orlenta.log");
    const double b = timed(theirs, folder + "/graphviz.log");
    const double c = before.empty() ? 0 : timed(before, folder + "/baseline.log");
    if (a < 0 || b < 0 || c < 0) {
      std::printf("RenderVsGraphviz: a run failed\norlenta-render: %s\nneato: %s\nbaseline: %s\n",
                  fileText(folder + "/orlenta.log").c_str(),
                  fileText(folder + "/graphviz.log").c_str(),
                  fileText(folder + "/baseline.log").c_str());
      return false;
    }
    oursTimes.push_back(a);
    theirsTimes.push_back(b);
    beforeTimes.push_back(c);
  }
  const double oursMedian = median(oursTimes);
  const double theirsMedian = median(theirsTimes);
  std::printf("RenderVsGraphviz %s: %zu polygon nodes, %zu edges, %dx%d pixels, median of %d runs\n",
              title, graph.nodes.size(), graph.edges.size(), PICTURE, PICTURE, ROUNDS);
  std::printf("  orlenta-render       %8.3f s\n", oursMedian);
  std::printf("  neato -n2 -Tpng      %8.3f s\n", theirsMedian);
  std::printf("  ratio (ours/theirs)  %8.3f%s\n", oursMedian / theirsMedian,
              graph.nodes.size() >= 10000 ? "   goal: at most 0.5" : "");
  if (!before.empty()) {
    const double beforeMedian = median(beforeTimes);
    std::printf("  baseline %-11s %8.3f s\n", "", beforeMedian);
    std::printf("  ratio (ours/baseline) %7.3f   goal: at most 1\n", oursMedian / beforeMedian);
  }
  std::printf("  pictures in %s\n", folder.c_str());
  return true;
}

}  // namespace

int main() {
  if (!hasNeato()) {
    std::printf("RenderVsGraphviz: skipped, no neato on PATH; expected Debian's graphviz\n");
    return 0;
  }
  const char* baseline = std::getenv("ORLENTA_RENDER_BASELINE");
  if (baseline != nullptr && *baseline == '\0') baseline = nullptr;
  const struct {
    const char* title;
    int columns;
    int rows;
  } graphs[] = {{"10k", 100, 100}, {"300", 20, 15}};
  for (const auto& g : graphs) {
    char folderPattern[] = "/tmp/render-vs-graphviz.XXXXXX";
    if (mkdtemp(folderPattern) == nullptr) {
      std::perror("RenderVsGraphviz: mkdtemp");
      return 1;
    }
    if (!compare(g.title, makeGraph(g.columns, g.rows), folderPattern, baseline)) return 1;
  }
  return 0;
}
