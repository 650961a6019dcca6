// bench/VectorPictureBench.cpp: SVG and PDF pictures of RenderVsGraphvizBench's graph.
//
// The graph is RenderVsGraphvizBench's (same seed, same draws, same shapes: regular polygons of
// 3 to 8 sides or five-pointed stars, turned, of random fill with a black outline of 1 pixel, on
// a jittered 100 x 100 grid at 1024 x 1024 pixels, each joined to its right and upper
// neighbour: 10,000 nodes, 19,800 edges), made here the same way.
// 1. orlenta-render writes it as PNG and as SVG (and PDF), ROUNDS times, alternating: median
//    times, their ratio to the PNG and the file sizes (goal: the SVG in at most twice the PNG's
//    time and at most 3 MB).
// 2. In the process, the scene as the tool records it, written by the own SVG writer beside
//    Cairo's SVG surface drawing the same scene, and by the PDF writer: median times and sizes.
// Arguments are ignored (./run bench hands every program a --benchmark_filter).
#include <cairo-svg.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render/vector/CairoScene.h"
#include "render/vector/PdfWriter.h"
#include "render/vector/SvgWriter.h"

extern char** environ;

namespace {

using orl::Color;
using orl::PicturePoint;
using namespace orl::render;

constexpr int GRID = 100;
constexpr double SPACING = 10.0;
constexpr double NODE_SIZE = 7.0;
constexpr int PICTURE = 1024;
constexpr int ROUNDS = 9;
constexpr unsigned SEED = 20240607;
constexpr size_t GOAL_BYTES = 3 * 1000 * 1000;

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

// RenderVsGraphvizBench's graph, drawn from the same seed in the same order.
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

// A node's outline, unturned, as corners of radius 1 (the stars' inner ones 0.382).
std::vector<std::pair<double, double>> corners(const BenchNode& n) {
  std::vector<std::pair<double, double>> points;
  const int count = n.sides == 0 ? 10 : n.sides;
  for (int k = 0; k < count; ++k) {
    const double radius = n.sides == 0 && k % 2 == 1 ? 0.382 : 1.0;
    const double angle = M_PI / 2 + 2 * M_PI * k / count;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

std::string hexColour(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

// The GraphML file RenderVsGraphvizBench gives orlenta-render.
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
    std::ostringstream points;
    points << '(';
    bool first = true;
    for (const auto& [x, y] : corners(n)) {
      points << (first ? "(" : ", (") << x << ',' << y << ",0)";
      first = false;
    }
    points << ')';
    out << "<node id=\"n" << i << "\"><data key=\"c\">" << points.str()
        << "</data><data key=\"l\">(" << n.x << ',' << n.y << ",0)</data><data key=\"s\">("
        << NODE_SIZE << ',' << NODE_SIZE << ",1)</data><data key=\"f\">" << hexColour(n.fill)
        << "</data><data key=\"b\">#000000</data><data key=\"w\">1</data><data key=\"r\">" << n.turn
        << "</data></node>\n";
  }
  for (const auto& [a, b] : g.edges)
    out << "<edge source=\"n" << a << "\" target=\"n" << b << "\"/>\n";
  out << "</graph>\n</graphml>\n";
}

// The scene the tool records for the graph, near enough for the writers: the cells of
// NODE_SIZE pixels at the nodes' positions, y turned downwards; edges first, as it draws them.
VectorScene benchScene(const BenchGraph& g) {
  VectorScene scene;
  scene.width = scene.height = PICTURE;
  const Color grey(96, 96, 96, 255);
  const auto at = [](const BenchNode& n) { return PicturePoint{n.x, PICTURE - n.y}; };
  for (const auto& [a, b] : g.edges)
    scene.items.push_back(VectorPolyline{{at(g.nodes[a]), at(g.nodes[b])}, grey, 1});
  for (const BenchNode& n : g.nodes) {
    VectorPolygon p;
    const double turn = n.turn * M_PI / 180;
    for (const auto& [x, y] : corners(n)) {
      const double tx = x * std::cos(turn) - y * std::sin(turn);
      const double ty = x * std::sin(turn) + y * std::cos(turn);
      p.points.push_back({n.x + tx * NODE_SIZE / 2, PICTURE - (n.y + ty * NODE_SIZE / 2)});
    }
    p.fillColor = Color(n.fill >> 16, n.fill >> 8 & 255, n.fill & 255, 255);
    p.outlineColor = Color(0, 0, 0, 255);
    p.outlineWidth = 1;
    scene.items.push_back(std::move(p));
  }
  return scene;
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

size_t sizeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool cairoSvg(const VectorScene& scene, std::string& svg, std::string& error) {
  std::string bytes;
  TextureImages textures;
  FontFaces fonts;
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(appendBytes, &bytes, scene.width, scene.height);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  const bool drawn = drawCairoScene(cr, scene, textures, fonts, error);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  svg.swap(bytes);
  return drawn;
}

struct Writer {
  const char* name;
  std::function<bool(const VectorScene&, std::string&, std::string&)> write;
  std::vector<double> seconds;
  size_t bytes = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Part 1: the tool, PNG beside SVG and PDF.
bool timeTheTool(const BenchGraph& graph) {
  char folderPattern[] = "/tmp/vector-picture-bench.XXXXXX";
  if (mkdtemp(folderPattern) == nullptr) {
    std::perror("VectorPicture: mkdtemp");
    return false;
  }
  const std::string folder = folderPattern;
  writeGraphml(graph, folder + "/graph.graphml");
  const char* formats[] = {"png", "svg", "pdf"};
  std::vector<double> times[3];
  for (int round = 0; round < ROUNDS; ++round)
    for (int f = 0; f < 3; ++f) {
      const std::string command = std::string("'") + RENDER_TOOL + "' '" + folder +
                                  "/graph.graphml' -o '" + folder + "/graph." + formats[f] +
                                  "' --size 1024x1024 --margin 0";
      const double t = timed(command, folder + "/tool.log");
      if (t < 0) {
        std::printf("VectorPicture: orlenta-render failed: %s\n", command.c_str());
        return false;
      }
      times[f].push_back(t);
    }
  std::printf(
      "VectorPicture: orlenta-render on %zu nodes, %zu edges, 1024 x 1024, median of %d "
      "runs\n",
      graph.nodes.size(), graph.edges.size(), ROUNDS);
  for (int f = 0; f < 3; ++f)
    std::printf("  -o graph.%s  %8.3f s  %5.2f of the PNG's time  %10zu bytes\n", formats[f],
                median(times[f]), median(times[f]) / median(times[0]),
                sizeOf(folder + "/graph." + formats[f]));
  std::printf("  goal: the SVG in at most 2.00 of the PNG's time, at most %zu bytes\n", GOAL_BYTES);
  std::printf("  pictures in %s\n", folder.c_str());
  return true;
}

// Part 2: the writers in the process.
bool timeTheWriters(const BenchGraph& graph) {
  const VectorScene scene = benchScene(graph);
  Writer writers[] = {{"own SVG writer", encodeSvg, {}, 0},
                      {"Cairo SVG surface", cairoSvg, {}, 0},
                      {"PDF writer (Cairo)", encodePdf, {}, 0}};
  for (int round = 0; round < ROUNDS; ++round)
    for (Writer& w : writers) {
      std::string bytes;
      std::string error;
      const auto start = std::chrono::steady_clock::now();
      if (!w.write(scene, bytes, error)) {
        std::printf("VectorPicture: %s failed: %s\n", w.name, error.c_str());
        return false;
      }
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
      w.seconds.push_back(spent.count());
      w.bytes = bytes.size();
    }
  std::printf("VectorPicture: the writers on the same scene (%zu items), median of %d runs\n",
              scene.items.size(), ROUNDS);
  for (const Writer& w : writers)
    std::printf("  %-20s %8.3f s %10zu bytes\n", w.name, median(w.seconds), w.bytes);
  std::printf("  own SVG / Cairo SVG: time %.3f, size %.3f\n",
              median(writers[0].seconds) / median(writers[1].seconds),
              static_cast<double>(writers[0].bytes) / writers[1].bytes);
  return true;
}

}  // namespace

int main() {
  const BenchGraph graph = makeGraph();
  return timeTheTool(graph) && timeTheWriters(graph) ? 0 : 1;
}
