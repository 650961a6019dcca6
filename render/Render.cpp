// render/Render.cpp: bodies of Render.h.
#include "render/Render.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "render/output/PngWriter.h"
#include "host/gl/TextureCache.h"
#include "render/output/WholeFile.h"
#include "render/Plugins.h"
#include "render/scene/SceneRenderer.h"

namespace orl::render {

Color Picture::pixel(int x, int y) const {
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return Color(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
}

bool checkOptions(const RenderOptions& options, std::string& error) {
  if (options.width < 1 || options.height < 1 || options.width > MAX_PICTURE_SIDE ||
      options.height > MAX_PICTURE_SIDE) {
    error = "picture of " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " pixels; expected from 1 to " + std::to_string(MAX_PICTURE_SIDE) + " a side";
    return false;
  }
  const int smallerSide = std::min(options.width, options.height);
  // In wide arithmetic: twice a large margin does not fit an int.
  if (options.margin < 0 || 2 * static_cast<long long>(options.margin) >= smallerSide) {
    error = "margin of " + std::to_string(options.margin) + " pixels for a picture of " +
            std::to_string(options.width) + "x" + std::to_string(options.height) +
            "; expected from 0 to " + std::to_string((smallerSide - 1) / 2);
    return false;
  }
  return true;
}

int antialiasSamples(const RenderOptions& options) { return options.antialias ? 4 : 0; }

bool drawGraph(Graph& graph, const RenderOptions& options, BandRenderer& renderer, Picture& picture,
               std::string& error, const DrawingProgress& progress) {
  if (!checkOptions(options, error)) return false;
  TextureCache::setMemoryLimit(options.textureMemory);
  RenderOptions fitted;
  if (!fitOptions(graph, options, fitted, error)) return false;
  Picture drawn{fitted.width, fitted.height, {}};
  if (fitted.width <= renderer.width() && fitted.height <= renderer.height()) {
    if (!renderer.draw(graph, fitted, progress, drawn.rgba, error)) return false;
  } else {
    // A scale asks for a larger picture than the contexts opened beforehand.
    BandRenderer sized(renderer.bands(), fitted.width, fitted.height, antialiasSamples(options));
    if (!sized.draw(graph, fitted, progress, drawn.rgba, error)) return false;
  }
  picture = std::move(drawn);
  return true;
}

bool drawGraph(Graph& graph, const RenderOptions& options, Picture& picture, std::string& error) {
  if (!checkOptions(options, error)) return false;
  RenderOptions fitted;
  if (!fitOptions(graph, options, fitted, error)) return false;
  const int bands =
      bandCount(graph.numberOfNodes(), fitted.height, std::thread::hardware_concurrency());
  rasteriseOnBandThreads(bands);
  BandRenderer renderer(bands, fitted.width, fitted.height, antialiasSamples(options));
  return drawGraph(graph, options, renderer, picture, error);
}

bool writePicture(const std::string& path, const Picture& picture, PngCompression compression,
                  std::string& error) {
  return writePng(path, picture.width, picture.height, picture.rgba, error, compression);
}

bool encodePicture(const Picture& picture, PngCompression compression, std::string& png,
                   std::string& error) {
  return encodePng(picture.width, picture.height, picture.rgba, compression, png, error);
}

bool writeEncodedPicture(const std::string& path, const std::string& png, std::string& error) {
  return writeWholeFile(path, png, "PNG", error);
}

}  // namespace orl::render
