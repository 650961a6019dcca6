// apps/orlenta-render/main.cpp: orlenta-render, a thin program on the render library: the
// command line, the plug-ins, then the GraphML file read while the drawing contexts open, the
// drawing and the picture (an SVG or PDF picture is recorded instead, without contexts). The first
// failure ends the run with status 1 and no picture written.
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/orlenta-render/CommandLine.h"
#include "apps/orlenta-render/ProcessMemory.h"
#include "apps/orlenta-render/Progress.h"
#include "apps/orlenta-render/SampleGraph.h"
#include "render/input/GraphLoading.h"
#include "render/input/GraphmlGraph.h"
#include "render/input/GraphmlReader.h"
#include "render/output/OutputPath.h"
#include "render/Plugins.h"
#include "render/Render.h"
#include "render/input/TexturePaths.h"

namespace {

// Every line of message, each prefixed with the tool's name; always 1, the failure status.
int failure(const std::string& message) {
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);)
    std::cerr << "orlenta-render: " << line << '\n';
  return 1;
}

// "PNG", "SVG" or "PDF", as messages about the picture's file name it.
std::string pictureKind(orl::render::PictureFormat format) {
  std::string kind = orl::render::pictureFormatName(format);
  for (char& c : kind) c = static_cast<char>(c - 'a' + 'A');
  return kind;
}

// The textures graph reads, as files the picture must not replace.
std::vector<orl::render::InputFile> textureFiles(const orl::Graph& graph) {
  std::vector<orl::render::InputFile> files;
  for (const std::string& path : orl::render::texturePaths(graph))
    files.push_back({path, "a texture of the graph"});
  return files;
}

// The number of nodes a GraphML file is expected to hold, from its size (0 for standard input).
size_t expectedNodes(const std::string& path) {
  return orl::render::fileBytes(path) / orl::render::GRAPHML_BYTES_PER_NODE;
}

// Why a file's graph would draw nothing (no node, or no node with a position), or empty.
std::string nothingToDraw(const orl::Graph& graph, const std::string& input) {
  if (graph.numberOfNodes() == 0) return "nothing to draw: " + input + " has no nodes";
  if (!graph.hasProperty(orl::render::LAYOUT_NAME))
    return "nothing to draw: no node of " + input +
           " has a position; expected viewLayout, or x and y, on the nodes";
  return "";
}

// Waits for the graph being loaded, then checks that it draws something and that the picture
// replaces none of its textures. False, with error saying why, otherwise.
bool waitForDrawableGraph(orl::render::GraphLoading& loading, const orl::render::Options& options,
                          const std::string& input, std::unique_ptr<orl::Graph>& graph,
                          std::string& error) {
  using namespace orl::render;
  if (!loading.wait(graph, error)) return false;
  error = nothingToDraw(*graph, input);
  if (!error.empty()) return false;
  return checkOutputIsNoInput(options.outputPath, pictureKind(options.format),
                              textureFiles(*graph), error);
}

// A vector picture: the graph recorded through the glyph, then written as SVG or PDF. Nothing
// is rasterised, so no band contexts are opened.
int drawVector(const orl::render::Options& options, const std::string& input) {
  using namespace orl::render;
  GraphLoading loading(input, options.textureRoot, options.render.maxInputBytes);
  std::unique_ptr<orl::Graph> graph;
  std::string error;
  if (!waitForDrawableGraph(loading, options, input, graph, error)) return failure(error);
  const size_t nodes = graph->numberOfNodes();
  Progress progress(std::cerr, showProgress(nodes), "drawing nodes", nodes);
  VectorScene scene;
  if (!recordGraph(*graph, options.render, scene, error,
                   [&](size_t drawn, size_t) { progress.advance(drawn); }))
    return failure(error);
  progress.finish();
  if (!writeVectorPicture(options.outputPath, options.format, scene, error)) return failure(error);
  std::cout << options.outputPath << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orl::render;
  keepFreedMemory();
  // A write past the file size limit then fails (EFBIG) and is reported, leaving no temporary
  // file, instead of SIGXFSZ ending the run midway.
  std::signal(SIGXFSZ, SIG_IGN);
  Options options;
  int exitStatus = 0;
  if (!parseCommandLine(argc, argv, options, exitStatus)) return exitStatus;

  if (options.showVersion) {
    std::cout << "orlenta-render " << ORLENTA_RENDER_VERSION << " for the Orlenta framework "
              << ORLENTA_FRAMEWORK_RELEASE << '\n';
    return 0;
  }
  std::string error;
  if (!loadPlugins(error)) return failure(error);
  if (options.listPlugins) {
    printPluginList(std::cout);
    return 0;
  }
  const RenderOptions& render = options.render;
  if (!isGlyphName(render.glyphName, error)) return failure(error);

  // The graph is read while the band contexts are opened; a graph error is reported first.
  // The picture may replace neither the GraphML file nor a texture it reads.
  const std::string input = options.graphPath.empty() ? sampleGraphPath() : options.graphPath;
  if (!checkOutputIsNoInput(options.outputPath, pictureKind(options.format),
                            {{input, "the GraphML file being drawn"}}, error))
    return failure(error);
  if (options.format != PictureFormat::PNG) return drawVector(options, input);
  const int bands =
      bandCount(expectedNodes(input), render.height, std::thread::hardware_concurrency());
  rasteriseOnBandThreads(bands);
  GraphLoading loading(input, options.textureRoot, render.maxInputBytes);
  auto renderer =
      std::make_unique<BandRenderer>(bands, render.width, render.height, antialiasSamples(render));
  std::unique_ptr<orl::Graph> graph;
  if (!waitForDrawableGraph(loading, options, input, graph, error)) return failure(error);

  const size_t nodes = graph->numberOfNodes();
  Progress progress(std::cerr, showProgress(nodes), "drawing nodes", nodes);
  Picture picture;
  if (!drawGraph(*graph, render, *renderer, picture, error,
                 [&](size_t drawn, size_t) { progress.advance(drawn); }))
    return failure(error);
  progress.finish();
  // From here on only the picture is needed: for a large graph the rest is freed while the
  // picture is encoded, and given back to the kernel while it is written (ProcessMemory.h).
  std::optional<BackgroundRelease> releasing;
  if (nodes >= RELEASE_MIN_NODES)
    releasing.emplace([&] {
      renderer.reset();
      graph.reset();
    });
  std::string png;
  if (!encodePicture(picture, render.compression, png, error)) return failure(error);
  if (releasing) releasing->returnMemory();
  if (options.outputPath == "-") {
    std::cout.write(png.data(), static_cast<std::streamsize>(png.size()));
    std::cout.flush();
    return std::cout ? 0 : failure("cannot write the picture to standard output");
  }
  if (!writeEncodedPicture(options.outputPath, png, error)) return failure(error);
  std::cout << options.outputPath << '\n';
  return 0;
}
