// bench/VectorPictureBench.cpp: the SVG writer beside Cairo's SVG surface, and the PDF writer,
// on the scene of RenderVsGraphvizBench's graph.
//
// The scene is made as the render tool records it: the same 10,000 nodes (same seed, same
// draws, same shapes: regular polygons of 3 to 8 sides or five-pointed stars, turned, of random
// fill with a black outline of 1 pixel) on a jittered 100 x 100 grid at 1024 x 1024 pixels,
// each joined to its right and upper neighbour by a grey line of 1 pixel (19,800 edges).
// Every writer runs ROUNDS times, alternating; the median times, the file sizes and the ratios
// are printed. Arguments are ignored (./run bench hands every program a --benchmark_filter).
#include <cairo-svg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render/vector/CairoScene.h"
#include "render/vector/PdfWriter.h"
#include "render/vector/SvgWriter.h"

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

// The nodes' outlines, turned and placed, and the edges between their centres, in drawing
// order (edges first, as the tool draws them).
VectorScene benchScene() {
  std::mt19937 random(SEED);
  std::uniform_real_distribution<double> jitter(-2.0, 2.0);
  std::uniform_int_distribution<int> shape(0, 6);
  std::uniform_real_distribution<double> turn(0.0, 360.0);
  std::uniform_int_distribution<unsigned> colour(0, 0xffffff);
  const double offset = (PICTURE - (GRID - 1) * SPACING) / 2;
  std::vector<VectorPolygon> nodes;
  std::vector<PicturePoint> centres;
  for (int row = 0; row < GRID; ++row)
    for (int col = 0; col < GRID; ++col) {
      const int s = shape(random);
      const double x = offset + col * SPACING + jitter(random);
      const double y = offset + row * SPACING + jitter(random);
      const double degrees = turn(random);
      const unsigned fill = colour(random);
      const int corners = s == 0 ? 10 : s + 2;
      VectorPolygon p;
      for (int k = 0; k < corners; ++k) {
        const double radius = (s == 0 && k % 2 == 1 ? 0.382 : 1.0) * NODE_SIZE / 2;
        const double angle = M_PI / 2 + 2 * M_PI * k / corners + degrees * M_PI / 180;
        p.points.push_back(
            {x + radius * std::cos(angle), PICTURE - (y + radius * std::sin(angle))});
      }
      p.fillColor = Color(fill >> 16, fill >> 8 & 255, fill & 255, 255);
      p.outlineColor = Color(0, 0, 0, 255);
      p.outlineWidth = 1;
      nodes.push_back(std::move(p));
      centres.push_back({x, PICTURE - y});
    }
  VectorScene scene;
  scene.width = scene.height = PICTURE;
  for (int row = 0; row < GRID; ++row)
    for (int col = 0; col < GRID; ++col) {
      const int id = row * GRID + col;
      const Color grey(96, 96, 96, 255);
      if (col + 1 < GRID)
        scene.items.push_back(VectorPolyline{{centres[id], centres[id + 1]}, grey, 1});
      if (row + 1 < GRID)
        scene.items.push_back(VectorPolyline{{centres[id], centres[id + GRID]}, grey, 1});
    }
  for (VectorPolygon& p : nodes) scene.items.push_back(std::move(p));
  return scene;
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

}  // namespace

int main() {
  const VectorScene scene = benchScene();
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
        return 1;
      }
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
      w.seconds.push_back(spent.count());
      w.bytes = bytes.size();
    }
  std::printf(
      "VectorPicture: %zu items (10,000 polygons, 19,800 lines), %d x %d pixels, "
      "median of %d runs\n",
      scene.items.size(), PICTURE, PICTURE, ROUNDS);
  for (const Writer& w : writers)
    std::printf("  %-20s %8.3f s %10zu bytes\n", w.name, median(w.seconds), w.bytes);
  std::printf("  own SVG / Cairo SVG: time %.3f, size %.3f; own SVG size goal: at most %zu bytes\n",
              median(writers[0].seconds) / median(writers[1].seconds),
              static_cast<double>(writers[0].bytes) / writers[1].bytes, GOAL_BYTES);
  return 0;
}
