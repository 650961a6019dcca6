// tests/install/consumer/main.cpp: a program built against an installed copy
// with the same include lines as in the tree. It builds a small graph, loads
// the installed plug-ins from their default place and makes a glyph.
#include <iostream>
#include <memory>
#include <string>

#include "host/core/Graph.h"
#include "host/core/PluginLibraryLoader.h"
#include "host/core/PluginLister.h"
#include "host/gl/Glyph.h"
#include "types/Vector.h"

int main() {
  std::unique_ptr<orl::Graph> graph(orl::newGraph());
  graph->addEdge(graph->addNode(), graph->addNode());
  const orl::Coord point(1.5f, -2.f, 0.f);

  std::string error;
  if (!orl::PluginLibraryLoader::loadPlugins(error)) {
    std::cerr << error << '\n';
    return 1;
  }
  std::unique_ptr<orl::Plugin> plugin(orl::PluginLister::getPluginObject("2D - Polygon", nullptr));
  const auto* glyph = dynamic_cast<const orl::Glyph*>(plugin.get());
  if (glyph == nullptr) {
    std::cerr << "no glyph named '2D - Polygon' in " << orl::PluginLibraryLoader::pluginDirectory()
              << '\n';
    return 1;
  }
  std::cout << "graph: " << graph->numberOfNodes() << " nodes, " << graph->numberOfEdges()
            << " edge\n"
            << "point: " << point << '\n'
            << "glyph: " << glyph->name() << " (" << glyph->category() << ", id " << glyph->id()
            << ")\n"
            << "plug-ins: " << orl::PluginLibraryLoader::pluginDirectory() << '\n';
  return 0;
}
