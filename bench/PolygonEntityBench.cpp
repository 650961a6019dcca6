// bench/PolygonEntityBench.cpp: GlComplexPolygon::draw against the way it used to draw.
//
// NODES small polygons (regular polygons of 3 to 8 corners and five-pointed stars, turned at
// random, filled in random opaque colours and outlined one pixel wide in black) on a jittered
// GRID x GRID grid of a PICTURE x PICTURE offscreen context, each in a model-view matrix of its
// own, as the render tool draws a graph's nodes. The subject is GlComplexPolygon::draw. The
// baseline draws the same points the way the entity drew them before: every polygon between a
// push and a pop of the attribute stack, with its enables, blending and line width set inside,
// filled through a GLU tessellator made and deleted for that polygon, then outlined. Both finish
// drawing in every iteration. The program checks that both ways give the same pixels, then
// times them in pairs (alternating which goes first) and prints the median of the pairs' time
// ratios, entity / baseline.
//
// The fill's growth: one polygon of N points (100 to 1e6) filling a FILL_PICTURE x FILL_PICTURE
// context, a self-crossing one against a convex one of the same number of points, timed in
// pairs; the counter is the median of the pairs' time ratios, self-crossing / convex. Two kinds of
// self-crossing outline: points at random in the square (every edge crosses a good part of the
// others), and a star whose radius is random at each angle and whose angles are jittered out of
// order (crossings between neighbours). Last, one 1e7-point random polygon drawn once, in
// seconds. Arguments are Google Benchmark's.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>
#include <vector>

#include "bench/BenchRatios.h"
#include "host/gl/GlComplexPolygon.h"
#include "host/gl/OffscreenContext.h"

namespace {

using orl::Color;
using orl::Coord;
using Points = std::vector<Coord>;

constexpr int GRID = 100;
constexpr int NODES = GRID * GRID;
constexpr int PICTURE = 1024;
constexpr double SPACING = 10.0;  // pixels between grid neighbours
constexpr double SIZE = 7.0;      // a node's cell in pixels
constexpr unsigned SEED = 20240607;

struct Node {
  float x, y, turn;
  Points points;  // in the unit cell
  Color fill;
};

std::vector<Node> makeNodes() {
  std::mt19937 random(SEED);
  std::uniform_real_distribution<double> jitter(-2.0, 2.0);
  std::uniform_int_distribution<int> shape(0, 6);
  std::uniform_real_distribution<double> turn(0.0, 360.0);
  std::uniform_int_distribution<int> channel(0, 255);
  std::vector<Node> nodes;
  const double offset = (PICTURE - (GRID - 1) * SPACING) / 2;
  for (int i = 0; i < NODES; ++i) {
    Node n;
    n.x = static_cast<float>(offset + (i % GRID) * SPACING + jitter(random));
    n.y = static_cast<float>(offset + (i / GRID) * SPACING + jitter(random));
    n.turn = static_cast<float>(turn(random));
    const int s = shape(random);
    const int corners = s == 0 ? 10 : s + 2;
    for (int k = 0; k < corners; ++k) {
      const double radius = (s == 0 && k % 2 == 1 ? 0.382 : 1.0) / 2;
      const double angle = M_PI / 2 + 2 * M_PI * k / corners;
      n.points.push_back(Coord(static_cast<float>(0.5 + radius * std::cos(angle)),
                               static_cast<float>(0.5 + radius * std::sin(angle)), 0));
    }
    n.fill = Color(channel(random), channel(random), channel(random), 255);
    nodes.push_back(std::move(n));
  }
  return nodes;
}

// The entity's former drawing, kept here as the baseline.
namespace before {

using Vertex = std::array<GLdouble, 3>;
struct Tessellation {
  std::deque<Vertex> crossings;
};
void GLAPIENTRY tessBegin(GLenum primitive) { glBegin(primitive); }
void GLAPIENTRY tessEnd() { glEnd(); }
void GLAPIENTRY tessVertex(void* vertexData, void*) {
  glVertex3dv(static_cast<const GLdouble*>(vertexData));
}
void GLAPIENTRY tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** outData,
                            void* polygonData) {
  Tessellation* t = static_cast<Tessellation*>(polygonData);
  t->crossings.push_back({coords[0], coords[1], coords[2]});
  *outData = t->crossings.back().data();
}
template <typename Callback>
void setCallback(GLUtesselator* tess, GLenum which, Callback callback) {
  gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

void draw(const Points& points, Color fill, Color outline, double outlineSize) {
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
               GL_TEXTURE_BIT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLUtesselator* tess = gluNewTess();
  Tessellation tessellation;
  glDisable(GL_TEXTURE_2D);
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (const Coord& p : points) vertices.push_back({p.x(), p.y(), p.z()});
  setCallback(tess, GLU_TESS_BEGIN, tessBegin);
  setCallback(tess, GLU_TESS_END, tessEnd);
  setCallback(tess, GLU_TESS_VERTEX_DATA, tessVertex);
  setCallback(tess, GLU_TESS_COMBINE_DATA, tessCombine);
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess, 0, 0, 1);
  glColor4ub(fill.getR(), fill.getG(), fill.getB(), fill.getA());
  gluTessBeginPolygon(tess, &tessellation);
  gluTessBeginContour(tess);
  for (Vertex& v : vertices) gluTessVertex(tess, v.data(), v.data());
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  glDisable(GL_TEXTURE_2D);
  glLineWidth(static_cast<GLfloat>(outlineSize));
  glColor4ub(outline.getR(), outline.getG(), outline.getB(), outline.getA());
  glBegin(GL_LINE_LOOP);
  for (const Coord& p : points) glVertex3f(p.x(), p.y(), p.z());
  glEnd();
  glPopAttrib();
}

}  // namespace before

const Color OUTLINE(0, 0, 0, 255);

struct Scene {
  Scene() : context(PICTURE, PICTURE), nodes(makeNodes()) {
    if (!context.ok()) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, PICTURE, 0, PICTURE, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(1, 1, 1, 1);
  }

  template <typename DrawOne>
  void drawAll(DrawOne drawOne) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Node& n : nodes) {
      glLoadIdentity();
      glTranslatef(n.x, n.y, 0);
      glRotatef(n.turn, 0, 0, 1);
      glScalef(SIZE, SIZE, 1);
      glTranslatef(-0.5f, -0.5f, 0);
      drawOne(n);
    }
    glLoadIdentity();
    glFinish();
  }

  void drawWithEntity() {
    drawAll([](const Node& n) {
      orl::GlComplexPolygon polygon(n.points, n.fill, OUTLINE);
      polygon.setOutlineSize(1);
      polygon.draw(static_cast<float>(SIZE), nullptr);
    });
  }

  void drawAsBefore() {
    drawAll([](const Node& n) { before::draw(n.points, n.fill, OUTLINE, 1); });
  }

  bool samePictures() {
    drawWithEntity();
    const std::vector<unsigned char> entity = context.readPixels();
    drawAsBefore();
    return entity == context.readPixels();
  }

  orl::OffscreenContext context;
  std::vector<Node> nodes;
};

Scene& scene() {
  static Scene built;
  return built;
}

using orl_bench::median;
using orl_bench::secondsOf;

void BM_Entity(benchmark::State& state) {
  for (auto _ : state) scene().drawWithEntity();
  state.SetItemsProcessed(state.iterations() * NODES);
}

void BM_AsBefore(benchmark::State& state) {
  for (auto _ : state) scene().drawAsBefore();
  state.SetItemsProcessed(state.iterations() * NODES);
}

// Both ways in every iteration; the counter is the median of the iterations' time ratios.
void BM_Paired(benchmark::State& state) {
  Scene& s = scene();
  std::vector<double> ratios;
  unsigned long pair = 0;
  for (auto _ : state) {
    double entity = 0, asBefore = 0;
    if (pair++ % 2 == 0) {
      entity = secondsOf([&] { s.drawWithEntity(); });
      asBefore = secondsOf([&] { s.drawAsBefore(); });
    } else {
      asBefore = secondsOf([&] { s.drawAsBefore(); });
      entity = secondsOf([&] { s.drawWithEntity(); });
    }
    ratios.push_back(entity / asBefore);
  }
  state.counters["entity_per_before"] = median(ratios);
}

// One large polygon filling a context of its own, outline off, so the fill is what is timed.
constexpr int FILL_PICTURE = 256;

Points convexPolygon(int n) {
  Points points;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * M_PI * k / n;
    points.push_back(Coord(static_cast<float>(0.5 + 0.5 * std::cos(angle)),
                           static_cast<float>(0.5 + 0.5 * std::sin(angle)), 0));
  }
  return points;
}

Points randomPolygon(int n) {
  std::mt19937 random(SEED);
  std::uniform_real_distribution<double> place(0.0, 1.0);
  Points points;
  for (int k = 0; k < n; ++k)
    points.push_back(
        Coord(static_cast<float>(place(random)), static_cast<float>(place(random)), 0));
  return points;
}

Points jaggedStar(int n) {
  std::mt19937 random(SEED);
  std::uniform_real_distribution<double> radius(0.1, 0.5), jitter(-3.0, 3.0);
  Points points;
  for (int k = 0; k < n; ++k) {
    const double angle = (k + jitter(random)) * 2 * M_PI / n;
    const double r = radius(random);
    points.push_back(Coord(static_cast<float>(0.5 + r * std::cos(angle)),
                           static_cast<float>(0.5 + r * std::sin(angle)), 0));
  }
  return points;
}

struct FillContext {
  FillContext() : context(FILL_PICTURE, FILL_PICTURE) {
    if (!context.ok()) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void fill(const Points& points) {
    glClear(GL_COLOR_BUFFER_BIT);
    orl::GlComplexPolygon polygon(points, Color(40, 90, 200, 255), OUTLINE);
    polygon.setOutlineSize(0);
    polygon.draw(1, nullptr);
    glFinish();
  }
  orl::OffscreenContext context;
};

FillContext& fillContext() {
  static FillContext built;
  return built;
}

enum class Crossing { RANDOM_POINTS, JAGGED_STAR };

// Self-crossing against convex, same number of points, in pairs (alternating which goes first).
template <Crossing KIND>
void BM_FillGrowth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Points convex = convexPolygon(n);
  const Points crossing = KIND == Crossing::RANDOM_POINTS ? randomPolygon(n) : jaggedStar(n);
  FillContext& c = fillContext();
  std::vector<double> ratios;
  unsigned long pair = 0;
  for (auto _ : state) {
    double convexTime = 0, crossingTime = 0;
    if (pair++ % 2 == 0) {
      convexTime = secondsOf([&] { c.fill(convex); });
      crossingTime = secondsOf([&] { c.fill(crossing); });
    } else {
      crossingTime = secondsOf([&] { c.fill(crossing); });
      convexTime = secondsOf([&] { c.fill(convex); });
    }
    ratios.push_back(crossingTime / convexTime);
  }
  state.counters["crossing_per_convex"] = median(ratios);
  state.SetItemsProcessed(state.iterations() * n * 2);
}

void BM_TenMillionPoints(benchmark::State& state) {
  const Points crossing = randomPolygon(10000000);
  FillContext& c = fillContext();
  for (auto _ : state) c.fill(crossing);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!scene().context.ok()) {
    std::printf("no offscreen context: %s\n", scene().context.error().c_str());
    return 1;
  }
  std::printf("entity and former drawing give the same pixels: %s\n",
              scene().samePictures() ? "yes" : "NO");
  benchmark::RegisterBenchmark("Polygons10000/entity", BM_Entity)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Polygons10000/asBefore", BM_AsBefore)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Polygons10000/paired", BM_Paired)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0)
      ->UseRealTime();
  for (auto* growth : {benchmark::RegisterBenchmark("FillGrowth/randomPoints",
                                                    BM_FillGrowth<Crossing::RANDOM_POINTS>),
                       benchmark::RegisterBenchmark("FillGrowth/jaggedStar",
                                                    BM_FillGrowth<Crossing::JAGGED_STAR>)})
    growth->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("FillTenMillionRandomPoints", BM_TenMillionPoints)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
