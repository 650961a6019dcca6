// apps/orlenta-render/main.cpp: orlenta-render wires its steps together: the command line, the
// plug-ins, the GraphML file, the scene, the drawing and the picture. Each step reports its own
// failure; the first one ends the run with status 1 and no picture written.
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/orlenta-render/BandWorkers.h"
#include "apps/orlenta-render/CommandLine.h"
#include "apps/orlenta-render/PictureDrawing.h"
#include "apps/orlenta-render/Plugins.h"
#include "apps/orlenta-render/PngOutput.h"
#include "apps/orlenta-render/ProcessMemory.h"
#include "apps/orlenta-render/Progress.h"
#include "apps/orlenta-render/SampleGraph.h"
#include "apps/orlenta-render/Scene.h"
#include "apps/orlenta-render/SceneLoading.h"
#include "apps/orlenta-render/VectorPicture.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/OffscreenContext.h"

namespace {

int failure(const std::string& message) {
  std::cerr << "orlenta-render: " << message << '\n';
  return 1;
}

// A vector picture: the scene recorded through the glyph, then written as SVG or PDF.
int drawVector(const orl::render::Options& options, const std::string& input) {
  using namespace orl::render;
  SceneLoading loading(input);
  Scene scene;
  std::string error;
  if (!loading.wait(scene, error)) return failure(error);
  orl::GlGraphInputData inputData(scene.graph.get());
  const size_t nodes = scene.graph->numberOfNodes();
  Progress progress(std::cerr, showProgress(nodes), "drawing nodes", nodes);
  VectorScene picture;
  if (!recordPicture(scene, options.glyphName, inputData, options.render, progress, picture,
                     error) ||
      !writeVectorPicture(options.outputPath, options.format, picture, error))
    return failure(error);
  std::cout << options.outputPath << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orl::render;
  keepFreedMemory();
  Options options;
  int exitStatus = 0;
  if (!parseCommandLine(argc, argv, options, exitStatus)) return exitStatus;

  if (!loadPlugins(std::cerr)) return 1;
  if (options.listPlugins) {
    printPluginList(std::cout);
    return 0;
  }
  std::string error;
  if (!isGlyphName(options.glyphName, error)) return failure(error);

  // The graph is read while the GL contexts are opened; a graph error is reported first.
  const std::string input = options.graphPath.empty() ? sampleGraphPath() : options.graphPath;
  const RenderSettings& settings = options.render;
  if (options.format != orl::render::PictureFormat::PNG) return drawVector(options, input);
  const int bands =
      bandCount(fileBytes(input), settings.height, std::thread::hardware_concurrency());
  rasteriseOnBandThreads(bands);
  SceneLoading loading(input);
  BandWorkers workers(bands, settings.width, settings.height);
  // With band workers, the tool's own context is opened only if the picture is drawn in one.
  std::unique_ptr<orl::OffscreenContext> context;
  if (workers.bands() < 2)
    context = std::make_unique<orl::OffscreenContext>(settings.width, settings.height);
  Scene scene;
  if (!loading.wait(scene, error)) return failure(error);
  if (context && !context->ok()) return failure(context->error());
  orl::GlGraphInputData inputData(scene.graph.get());
  const size_t nodes = scene.graph->numberOfNodes();
  Progress progress(std::cerr, showProgress(nodes), "drawing nodes", nodes);
  std::vector<unsigned char> pixels;
  if (!drawPicture(scene, options.glyphName, inputData, context, settings, workers, BAND_MIN_NODES,
                   progress, pixels, error))
    return failure(error);

  if (!writePngFile(options.outputPath, settings.width, settings.height, pixels, error))
    return failure(error);
  std::cout << options.outputPath << '\n';
  return 0;
}
