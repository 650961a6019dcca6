// apps/orlenta-render/PictureDrawing.cpp: bodies of PictureDrawing.h.
#include "apps/orlenta-render/PictureDrawing.h"

#include <sys/stat.h>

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
#include "host/gl/TextureCache.h"

namespace orl::render {

namespace {

constexpr const char* BORDER_WIDTH = "viewBorderWidth";

// True when every texture the scene's nodes name reads as a PNG file.
bool texturesRead(const Scene& scene, const GlGraphInputData& inputData) {
  std::set<std::string> names;
  for (node n : scene.graph->nodeList())
    names.insert(inputData.textureProperty->getNodeValues().get(n.id));
  // Decoded once for the process: the band contexts upload the same pictures.
  for (const std::string& name : names)
    if (!name.empty() && !TextureCache::decode(name)) return false;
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

bool drawInOne(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
               std::unique_ptr<OffscreenContext>& context, const RenderSettings& settings,
               Progress& progress, std::vector<unsigned char>& pixels, std::string& error) {
  if (!context) context = std::make_unique<OffscreenContext>(settings.width, settings.height);
  if (!context->ok()) {
    error = context->error();
    return false;
  }
  std::unique_ptr<Glyph> glyph = createGlyph(glyphName, &inputData, error);
  if (!glyph) return false;
  drawScene(scene, *glyph, settings, progress);
  pixels = context->readPixels();
  return true;
}

}  // namespace

int bandCount(size_t fileBytes, int height, unsigned hardwareThreads) {
  if (fileBytes < BAND_MIN_FILE_BYTES) return 1;
  const int byRows = std::max(1, height / BAND_MIN_ROWS);
  return std::max(1, std::min({MAX_BANDS, static_cast<int>(hardwareThreads), byRows}));
}

size_t fileBytes(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
}

bool drawPicture(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
                 std::unique_ptr<OffscreenContext>& context, const RenderSettings& settings,
                 BandWorkers& workers, size_t bandMinNodes, Progress& progress,
                 std::vector<unsigned char>& pixels, std::string& error) {
  const size_t nodes = scene.graph->numberOfNodes();
  const int bands = workers.bands();
  if (bands < 2 || nodes < bandMinNodes || !texturesRead(scene, inputData))
    return drawInOne(scene, glyphName, inputData, context, settings, progress, pixels, error);

  // The graph must not change while the bands read it: the glyph's lookup of the outline widths
  // makes the property when the graph has none, so it is made now.
  if (!scene.graph->hasProperty(BORDER_WIDTH))
    scene.graph->getLocalProperty<DoubleProperty>(BORDER_WIDTH);
  std::vector<std::unique_ptr<Glyph>> glyphs;
  for (int b = 0; b < bands; ++b) {
    glyphs.push_back(createGlyph(glyphName, &inputData, error));
    if (!glyphs.back()) return false;
  }
  const SceneDrawing drawing = prepareDrawing(scene, *glyphs[0], settings);
  const double reach = outlineReach(scene);
  std::atomic<size_t> drawn{0};
  progress.advance(0);
  const bool ok = workers.run(
      [&](int band) {
        drawRows(scene, drawing, *glyphs[band], settings, workers.rows(band), reach,
                 [&] { ++drawn; });
      },
      [&] { progress.advance(std::min(drawn.load(), nodes)); }, pixels, error);
  if (ok) progress.finish();
  return ok;
}

}  // namespace orl::render
