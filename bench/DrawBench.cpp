// bench/DrawBench.cpp: drawing nodes through the polygon glyph against the bare polygon entity.
//
// The subject draws NODES nodes of POINTS points each through PolygonGlyph::draw: the property
// lookups by name, the container reads, the rescaling, the entity and the two translations. The
// baseline hands the very same already-rescaled polygons (recorded from the glyph once, before
// any timed run), with the same colours, texture names and outline sizes, straight to
// GlComplexPolygon in the same cells. Both draw into one offscreen context and finish drawing
// in every iteration, so the pixels are part of both. After the runs the program prints
//   glyph time / bare entity time (goal: at most 1.15)
// twice: from the median time of REPETITIONS runs of each, interleaved in random order; and,
// steadier on a machine whose load changes, as the median of paired ratios, each iteration of
// the paired run drawing both ways back to back (in alternating order) and timing each.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/core/StringProperty.h"
#include "host/gl/Camera.h"
#include "host/gl/GlComplexPolygon.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/GlyphContext.h"
#include "host/gl/OffscreenContext.h"
#include "plugin/PolygonGlyph.h"

namespace {

using orl::Color;
using orl::Coord;
using Points = std::vector<Coord>;

constexpr int NODES = 10000;
constexpr int POINTS = 8;
constexpr int GRID = 100;      // NODES cells in GRID rows and columns, one unit apart
constexpr int PICTURE = 1024;  // pixels on each side
constexpr float CELL = 0.9f;   // a node's size in units
constexpr float LOD = 9.f;     // about the cell's size in pixels
constexpr int REPETITIONS = 9;

// Keeps the points of every polygon built on its thread while it lives.
class PointsKeeper : public orl::GlComplexPolygonSink {
 public:
  void polygonConstructed(const orl::GlComplexPolygon& polygon) override {
    kept.push_back(polygon.getPoints());
  }
  std::vector<Points> kept;
};

// The context, the graph with its properties, the glyph, and the baseline's copies of what the
// glyph hands the entity. Built once; the same seeded data for both benchmarks.
struct Scene {
  Scene() : context(PICTURE, PICTURE), graph(orl::newGraph()) {
    if (!context.ok()) return;
    orl::Camera(0, GRID, 0, GRID).initGl();
    fillGraph();
    inputData = std::make_unique<orl::GlGraphInputData>(graph.get());
    glyphContext = orl::GlyphContext(inputData.get());
    glyph = std::make_unique<PolygonGlyph>(&glyphContext);
    recordBaseline();
  }

  // Eight points around a random centre at random distances, at random scales in x and y, with
  // random z values the glyph drops.
  void fillGraph() {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    auto* coords = graph->getLocalProperty<orl::CoordVectorProperty>("viewCoords");
    auto* fill = graph->getLocalProperty<orl::ColorProperty>("viewColor");
    auto* outline = graph->getLocalProperty<orl::ColorProperty>("viewBorderColor");
    auto* widths = graph->getLocalProperty<orl::DoubleProperty>("viewBorderWidth");
    graph->getLocalProperty<orl::StringProperty>("viewTexture");  // every node untextured
    for (int i = 0; i < NODES; ++i) {
      const orl::node n = graph->addNode();
      nodes.push_back(n);
      const float cx = 20 * unit(random) - 10, cy = 20 * unit(random) - 10;
      const float sx = 1 + 4 * unit(random), sy = 1 + 4 * unit(random);
      Points points;
      for (int k = 0; k < POINTS; ++k) {
        const float angle = (k + 0.8f * unit(random)) * 6.2831853f / POINTS;
        const float radius = 0.3f + 0.7f * unit(random);
        points.push_back(Coord(cx + sx * radius * std::cos(angle),
                               cy + sy * radius * std::sin(angle), 10 * unit(random)));
      }
      coords->setNodeValue(n, points);
      const auto byte = [&] { return static_cast<unsigned char>(255 * unit(random)); };
      fill->setNodeValue(n, Color(byte(), byte(), byte(), 255));
      outline->setNodeValue(n, Color(byte(), byte(), byte(), 255));
      widths->setNodeValue(n, 1 + (i % 3));
    }
  }

  // One untimed pass through the glyph, keeping what it handed the entity.
  void recordBaseline() {
    PointsKeeper keeper;
    drawThroughGlyph();
    rescaled = std::move(keeper.kept);
    for (orl::node n : nodes) {
      fills.push_back(inputData->colorProperty->getNodeValue(n));
      outlines.push_back(inputData->borderColorProperty->getNodeValue(n));
      textures.push_back(inputData->textureProperty->getNodeValue(n));
      widths.push_back(
          graph->getLocalProperty<orl::DoubleProperty>("viewBorderWidth")->getNodeValue(n));
    }
  }

  bool ready() const { return context.ok() && rescaled.size() == nodes.size(); }

  // Whether the two ways of drawing give the same picture, pixel for pixel: the baseline draws
  // what the glyph draws.
  bool samePictures() {
    if (!ready()) return false;
    drawThroughGlyph();
    const std::vector<unsigned char> throughGlyph = context.readPixels();
    drawBareEntities();
    return throughGlyph == context.readPixels();
  }

  // The host's placement of node i: its cell centre and size.
  static void placeCell(int i) {
    glLoadIdentity();
    glTranslatef(i % GRID + 0.5f, i / GRID + 0.5f, 0.f);
    glScalef(CELL, CELL, 1.f);
  }

  void drawThroughGlyph() {
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < NODES; ++i) {
      placeCell(i);
      glyph->draw(nodes[i], LOD);
    }
    glFinish();
  }

  // The same cells, the corner moved to where the glyph's translation puts it.
  void drawBareEntities() {
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < NODES; ++i) {
      glLoadIdentity();
      glTranslatef(i % GRID + 0.5f - CELL / 2, i / GRID + 0.5f - CELL / 2, 0.f);
      glScalef(CELL, CELL, 1.f);
      orl::GlComplexPolygon polygon(rescaled[i], fills[i], outlines[i], 0, textures[i]);
      polygon.setOutlineSize(widths[i]);
      polygon.draw(LOD, nullptr);
    }
    glFinish();
  }

  orl::OffscreenContext context;
  std::unique_ptr<orl::Graph> graph;
  std::vector<orl::node> nodes;
  std::unique_ptr<orl::GlGraphInputData> inputData;
  orl::GlyphContext glyphContext;
  std::unique_ptr<PolygonGlyph> glyph;
  std::vector<Points> rescaled;
  std::vector<Color> fills;
  std::vector<Color> outlines;
  std::vector<std::string> textures;
  std::vector<double> widths;
};

Scene& scene() {
  static Scene built;
  return built;
}

void BM_DrawThroughGlyph(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready()) return state.SkipWithError(s.context.error().c_str());
  for (auto _ : state) s.drawThroughGlyph();
  state.SetItemsProcessed(state.iterations() * NODES);
}

void BM_DrawBareEntity(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready()) return state.SkipWithError(s.context.error().c_str());
  for (auto _ : state) s.drawBareEntities();
  state.SetItemsProcessed(state.iterations() * NODES);
}

using orl_bench::median;
using orl_bench::secondsOf;

// Both ways in every iteration; the counter is the median of the iterations' time ratios.
void BM_DrawPaired(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready()) return state.SkipWithError(s.context.error().c_str());
  static unsigned long pairs = 0;  // across repetitions, so either way goes first as often
  std::vector<double> ratios;
  for (auto _ : state) {
    double glyph = 0, bare = 0;
    if (pairs++ % 2 == 0) {
      glyph = secondsOf([&] { s.drawThroughGlyph(); });
      bare = secondsOf([&] { s.drawBareEntities(); });
    } else {
      bare = secondsOf([&] { s.drawBareEntities(); });
      glyph = secondsOf([&] { s.drawThroughGlyph(); });
    }
    ratios.push_back(glyph / bare);
  }
  state.counters["glyph_per_bare"] = median(ratios);
  state.SetItemsProcessed(state.iterations() * 2 * NODES);
}

// Keeps the median real time of every benchmark, by its registered name, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
        const auto paired = run.counters.find("glyph_per_bare");
        if (paired != run.counters.end()) pairedRatio = paired->second.value;
      }
    ConsoleReporter::ReportRuns(runs);
  }
  // The median paired ratio, 0 when the paired run did not run.
  double pairedRatio = 0;
  double time(const std::string& name) const {
    const auto found = times.find(name);
    return found == times.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } families[] = {{"Draw10000/glyph", BM_DrawThroughGlyph},
                  {"Draw10000/bareEntity", BM_DrawBareEntity},
                  {"Draw10000/paired", BM_DrawPaired}};
  for (const auto& family : families)
    benchmark::RegisterBenchmark(family.name, family.run)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(family.run == BM_DrawPaired ? 2.0 : 0.5)
        ->UseRealTime()
        ->Repetitions(REPETITIONS)
        ->DisplayAggregatesOnly(true);
  // Repetitions interleaved in random order: a change in the machine's load disturbs subject
  // and baseline alike.
  if (!orl_bench::initializeInterleaved(argc, argv)) return 1;
  if (!scene().ready()) {
    std::printf("no offscreen context: %s\n", scene().context.error().c_str());
    return 1;
  }
  std::printf("glyph and bare entity draw the same pixels: %s\n",
              scene().samePictures() ? "yes" : "NO");
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double glyph = reporter.time("Draw10000/glyph");
  const double bare = reporter.time("Draw10000/bareEntity");
  if (glyph > 0 && bare > 0)
    std::printf("\nglyph / bare entity time, %d nodes of %d points = %.3f (goal: at most 1.15)\n",
                NODES, POINTS, glyph / bare);
  else
    std::printf("\nnot both benchmarks ran; no ratio\n");
  if (reporter.pairedRatio > 0)
    std::printf(
        "glyph / bare entity time, median of paired iterations = %.3f (goal: at most 1.15)\n",
        reporter.pairedRatio);
  benchmark::Shutdown();
  return 0;
}
