// bench/VectorPictureBench.cpp: SVG and PDF pictures of RenderVsGraphvizBench's graph.
//
// The graph is RenderVsGraphvizBench's large one (bench/RenderVsGraphvizGraph.h: regular polygons
// of 3 to 8 sides or five-pointed stars, turned, of random fill with a black outline of 1 pixel,
// on a jittered 100 x 100 grid at 1024 x 1024 pixels, each joined to its right and upper
// neighbour: 10,000 nodes, 19,800 edges).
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
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderVsGraphvizGraph.h"
#include "render/input/GraphmlGraph.h"
#include "render/Render.h"
#include "render/vector/CairoScene.h"
#include "render/vector/PdfWriter.h"
#include "render/vector/SvgWriter.h"

extern char** environ;

namespace {

using orl::Color;
using orl::PicturePoint;
using namespace orl::render;

using orl_bench::BenchGraph;
using orl_bench::ROUNDS;

constexpr int GRID = 100;  // GRID x GRID nodes, as RenderVsGraphvizBench's large graph
constexpr size_t GOAL_BYTES = 3 * 1000 * 1000;

// The scene the tool records for the GraphML file: read, then recorded through the glyph as
// orlenta-render does it (recordGraph), at 1024 x 1024 without margin.
bool recordedScene(const std::string& graphml, VectorScene& scene) {
  std::string error;
  std::unique_ptr<orl::Graph> graph;
  RenderOptions options;
  options.margin = 0;
  if (loadPlugins(error) && readGraphml(graphml, graph, error) &&
      recordGraph(*graph, options, scene, error))
    return true;
  std::printf("VectorPicture: the scene could not be recorded: %s\n", error.c_str());
  return false;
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
bool timeTheTool(const BenchGraph& graph, const std::string& folder) {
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
bool timeTheWriters(const std::string& graphml) {
  VectorScene scene;
  if (!recordedScene(graphml, scene)) return false;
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
  char folderPattern[] = "/tmp/vector-picture-bench.XXXXXX";
  if (mkdtemp(folderPattern) == nullptr) {
    std::perror("VectorPicture: mkdtemp");
    return 1;
  }
  const std::string folder = folderPattern;
  const BenchGraph graph = orl_bench::makeGraph(GRID, GRID);
  orl_bench::writeGraphml(graph, folder + "/graph.graphml");
  return timeTheTool(graph, folder) && timeTheWriters(folder + "/graph.graphml") ? 0 : 1;
}
