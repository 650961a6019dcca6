// apps/orlenta-render/PictureDrawing.cpp: bodies of PictureDrawing.h.
#include "apps/orlenta-render/PictureDrawing.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

#include "apps/orlenta-render/Plugins.h"
#include "host/core/DoubleProperty.h"
#include "host/gl/PngReader.h"

namespace orl::render {

namespace {

constexpr const char* BORDER_WIDTH = "viewBorderWidth";

// True when every texture the scene's nodes name reads as a PNG file.
bool texturesRead(const Scene& scene, const GlGraphInputData& inputData) {
  std::set<std::string> names;
  for (node n : scene.graph->nodeList())
    names.insert(inputData.textureProperty->getNodeValues().get(n.id));
  for (const std::string& name : names) {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::string error;
    if (!name.empty() && !readPng(name, width, height, pixels, error)) return false;
  }
  return true;
}

// How far, in pixels, an outline can reach out of its cell: half the widest outline, and a pixel.
double outlineReach(const Scene& scene) {
  const auto* widths = dynamic_cast<const DoubleProperty*>(scene.graph->findProperty(BORDER_WIDTH));
  double widest = 1;
  if (widths != nullptr)
    for (node n : scene.graph->nodeList())
      widest = std::max(widest, std::fabs(widths->getNodeValues().get(n.id)));
  return widest / 2 + 1;
}

// One band's part of the work, done on its own thread.
struct Band {
  PictureRows rows;
  std::unique_ptr<Glyph> glyph;
  std::vector<unsigned char> pixels;  // the band's rows, top-down
  std::string error;                  // why the band could not be drawn; empty when it was
};

void drawBand(const Scene& scene, const SceneDrawing& drawing, const RenderSettings& settings,
              double reach, Band& band, std::atomic<size_t>& drawn) {
  OffscreenContext context(settings.width, band.rows.count);
  if (!context.ok()) {
    band.error = context.error();
    return;
  }
  drawRows(scene, drawing, *band.glyph, settings, band.rows, reach, [&] { ++drawn; });
  band.pixels = context.readPixels();
}

bool drawInOne(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
               OffscreenContext& context, const RenderSettings& settings, Progress& progress,
               std::vector<unsigned char>& pixels, std::string& error) {
  std::unique_ptr<Glyph> glyph = createGlyph(glyphName, &inputData, error);
  if (!glyph) return false;
  drawScene(scene, *glyph, settings, progress);
  pixels = context.readPixels();
  return true;
}

}  // namespace

int bandCount(size_t nodes, int height, unsigned hardwareThreads) {
  if (nodes < BAND_MIN_NODES) return 1;
  const int byRows = std::max(1, height / BAND_MIN_ROWS);
  return std::max(1, std::min({MAX_BANDS, static_cast<int>(hardwareThreads), byRows}));
}

bool drawPicture(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
                 OffscreenContext& context, const RenderSettings& settings, int bands,
                 Progress& progress, std::vector<unsigned char>& pixels, std::string& error) {
  if (bands == 0)
    bands = bandCount(scene.graph->numberOfNodes(), settings.height,
                      std::thread::hardware_concurrency());
  bands = std::min(bands, settings.height);
  if (bands <= 1 || !texturesRead(scene, inputData))
    return drawInOne(scene, glyphName, inputData, context, settings, progress, pixels, error);

  // The graph must not change while the bands read it: the glyph's lookup of the outline widths
  // makes the property when the graph has none, so it is made now.
  if (!scene.graph->hasProperty(BORDER_WIDTH))
    scene.graph->getLocalProperty<DoubleProperty>(BORDER_WIDTH);
  std::vector<Band> parts(static_cast<size_t>(bands));
  for (int b = 0; b < bands; ++b) {
    const int bottom = settings.height * b / bands;
    parts[b].rows = PictureRows{bottom, settings.height * (b + 1) / bands - bottom};
    parts[b].glyph = createGlyph(glyphName, &inputData, error);
    if (!parts[b].glyph) return false;
  }
  const SceneDrawing drawing = prepareDrawing(scene, *parts[0].glyph, settings);
  const double reach = outlineReach(scene);
  std::atomic<size_t> drawn{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (Band& band : parts)
    threads.emplace_back([&, b = &band] {
      drawBand(scene, drawing, settings, reach, *b, drawn);
      ++finished;
    });
  progress.advance(0);
  while (finished.load() < bands) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    progress.advance(std::min(drawn.load(), static_cast<size_t>(scene.graph->numberOfNodes())));
  }
  for (std::thread& t : threads) t.join();
  progress.finish();

  const size_t rowBytes = static_cast<size_t>(settings.width) * 4;
  pixels.assign(rowBytes * settings.height, 0);
  for (const Band& band : parts) {
    if (!band.error.empty()) {
      error = "rows " + std::to_string(band.rows.bottom) + " to " +
              std::to_string(band.rows.bottom + band.rows.count - 1) + ": " + band.error;
      return false;
    }
    const size_t topRow = static_cast<size_t>(settings.height - band.rows.bottom - band.rows.count);
    std::memcpy(pixels.data() + topRow * rowBytes, band.pixels.data(), band.pixels.size());
  }
  return true;
}

}  // namespace orl::render
