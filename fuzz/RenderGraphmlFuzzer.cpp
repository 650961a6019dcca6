// fuzz/RenderGraphmlFuzzer.cpp: arbitrary bytes as a GraphML file, read from disk, made into a
// graph and drawn offscreen into a small picture, all through the render library.
//
// What must hold for every input:
// - no crash, no sanitizer report;
// - reading ends in a description or in one diagnostic naming the file, and the description's
//   edges name nodes that exist;
// - a description builds a graph of one node per GraphML node or fails with one diagnostic,
//   never both;
// - a graph is drawn into a PICTURE_SIDE x PICTURE_SIDE picture of 4 bytes a pixel, or the
//   drawing fails with a diagnostic and leaves the picture as it was.
// Every input is also tried after a short prefix of valid GraphML with the tool's keys, so that
// the fuzzer reaches the values and the drawing quickly. The file lies in a folder of its own,
// beside a small PNG texture (TEXTURE_NAME) that "viewTexture" values can name.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "render/input/GraphmlGraph.h"
#include "render/input/GraphmlReader.h"
#include "render/Render.h"

namespace {

const char* const PREFIX =
    "<graphml><key id=\"c\" for=\"node\" attr.name=\"viewCoords\"/>"
    "<key id=\"l\" for=\"node\" attr.name=\"viewLayout\"/>"
    "<key id=\"s\" for=\"node\" attr.name=\"viewSize\"/>"
    "<key id=\"f\" for=\"node\" attr.name=\"viewColor\"/>"
    "<key id=\"b\" for=\"node\" attr.name=\"viewBorderColor\"/>"
    "<key id=\"w\" for=\"node\" attr.name=\"viewBorderWidth\"/>"
    "<key id=\"t\" for=\"node\" attr.name=\"viewTexture\"/>"
    "<key id=\"r\" for=\"node\" attr.name=\"viewRotation\"/>"
    "<key id=\"x\" for=\"node\" attr.name=\"x\"/><graph>";

const int PICTURE_SIDE = 64;
const char* const TEXTURE_NAME = "t.png";

[[noreturn]] void fail(const char* what, const std::string& error) {
  std::fprintf(stderr, "GraphML check failed: %s\nerror: \"%s\"\n", what, error.c_str());
  std::abort();
}

// The folder the fuzzed file is written into, made once, removed at exit.
std::string folder;
std::string graphmlPath;

void removeFolder() {
  std::remove(graphmlPath.c_str());
  std::remove((folder + "/" + TEXTURE_NAME).c_str());
  rmdir(folder.c_str());
}

// A 4x4 texture, each pixel a colour of its own.
void writeTexture() {
  orl::render::Picture texture{4, 4, {}};
  for (int k = 0; k < 16; ++k) {
    const unsigned char level = static_cast<unsigned char>(k * 16);
    texture.rgba.insert(texture.rgba.end(),
                        {level, static_cast<unsigned char>(255 - level), 128, 255});
  }
  std::string error;
  if (!orl::render::writePicture(folder + "/" + TEXTURE_NAME, texture, orl::PngCompression::Fast,
                                 error))
    fail("cannot write the texture", error);
}

void writeFile(const std::string& text) {
  std::ofstream out(graphmlPath, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out.flush()) fail("cannot write the GraphML file", graphmlPath);
}

void checkDrawing(orl::Graph& graph) {
  orl::render::RenderOptions options;
  options.width = PICTURE_SIDE;
  options.height = PICTURE_SIDE;
  options.margin = 4;
  orl::render::Picture picture{1, 1, {1, 2, 3, 4}};  // what a failed drawing must leave
  std::string error;
  if (!orl::render::drawGraph(graph, options, picture, error)) {
    if (error.empty()) fail("a drawing failed without a diagnostic", error);
    if (picture.width != 1 || picture.height != 1 || picture.rgba.size() != 4)
      fail("a failed drawing changed the picture", error);
    return;
  }
  if (!error.empty()) fail("a drawing succeeded with a diagnostic", error);
  if (picture.width != PICTURE_SIDE || picture.height != PICTURE_SIDE ||
      picture.rgba.size() != size_t(PICTURE_SIDE) * PICTURE_SIDE * 4)
    fail("a drawing has another size than asked for", error);
}

void check(const std::string& text) {
  writeFile(text);
  orl::render::GraphmlDocument document;
  std::string error;
  if (!orl::render::readGraphmlFile(graphmlPath, document, error)) {
    if (error.find(graphmlPath) == std::string::npos)
      fail("a read failed without a diagnostic naming the file", error);
    return;
  }
  if (!error.empty()) fail("a read succeeded with a diagnostic", error);
  for (const auto& edge : document.edges)
    if (edge.source >= document.nodes.size() || edge.target >= document.nodes.size())
      fail("an edge names no node", error);
  std::unique_ptr<orl::Graph> graph;
  const bool built =
      orl::render::buildGraph(document, orl::render::folderOf(graphmlPath), graph, error);
  if (built != (graph != nullptr)) fail("a build and its graph disagree", error);
  if (built == !error.empty()) fail("a build and its diagnostic disagree", error);
  if (!built) return;
  if (graph->numberOfNodes() != document.nodes.size()) fail("a graph lost nodes", error);
  checkDrawing(*graph);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/orlenta-graphml-fuzz-XXXXXX";
  if (mkdtemp(name) == nullptr) fail("cannot make a folder for the fuzzed files", name);
  folder = name;
  graphmlPath = folder + "/fuzz.graphml";
  std::atexit(removeFolder);
  writeTexture();
  std::string error;
  if (!orl::render::loadPlugins(error)) fail("cannot load the plug-ins", error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  check(PREFIX + bytes + "</graph></graphml>");
  return 0;
}
