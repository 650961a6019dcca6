// fuzz/RenderGraphmlFuzzer.cpp: arbitrary bytes as a GraphML file, then as a graph.
//
// Whatever the bytes, reading ends in a description or in one diagnostic naming the file; a
// description always builds a scene or fails with one diagnostic, never both; edges name nodes
// that exist. The value readers get the data texts as they are. A short prefix of valid GraphML
// with the tool's keys is offered too, so the fuzzer reaches the values quickly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "render/GraphmlGraph.h"
#include "render/GraphmlReader.h"

namespace {

const char* const PREFIX =
    "<graphml><key id=\"c\" for=\"node\" attr.name=\"viewCoords\"/>"
    "<key id=\"l\" for=\"node\" attr.name=\"viewLayout\"/>"
    "<key id=\"f\" for=\"node\" attr.name=\"viewColor\"/>"
    "<key id=\"w\" for=\"node\" attr.name=\"viewBorderWidth\"/>"
    "<key id=\"x\" for=\"node\" attr.name=\"x\"/><graph>";

void check(const std::string& text) {
  orl::render::GraphmlDocument document;
  std::string error;
  if (!orl::render::readGraphmlText("fuzz.graphml", text, document, error)) {
    if (error.empty()) std::abort();
    return;
  }
  if (!error.empty()) std::abort();
  for (const auto& edge : document.edges)
    if (edge.source >= document.nodes.size() || edge.target >= document.nodes.size()) std::abort();
  std::unique_ptr<orl::Graph> graph;
  const bool built = orl::render::buildGraph(document, "textures/", graph, error);
  if (built != (graph != nullptr) || built == !error.empty()) std::abort();
  if (built && graph->numberOfNodes() != document.nodes.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  check(PREFIX + bytes + "</graph></graphml>");
  return 0;
}
