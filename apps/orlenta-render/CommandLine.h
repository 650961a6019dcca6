// apps/orlenta-render/CommandLine.h: the tool's options and their parsing (CLI11).
//
// orlenta-render [OPTIONS] [GRAPH.graphml]: without GRAPH the bundled sample graph is drawn.
// Values that CLI11 takes as text (--size, --background) are read with the tool's own value
// readers, so a bad one is reported like any other usage error. Bodies: CommandLine.cpp
#ifndef ORLENTA_APPS_RENDER_COMMANDLINE_H
#define ORLENTA_APPS_RENDER_COMMANDLINE_H

#include <string>

#include "apps/orlenta-render/SceneRenderer.h"
#include "render/vector/VectorFile.h"

namespace orl::render {

// The exit status of a run that stopped on a usage error.
inline constexpr int USAGE_ERROR_STATUS = 2;
inline constexpr const char* DEFAULT_GLYPH = "2D - Polygon";

struct Options {
  bool listPlugins = false;              // --list: print the registered plug-ins and stop
  std::string graphPath;                 // empty: the bundled sample graph
  std::string outputPath = "graph.png";  // without -o: "graph." and the format's name
  // --format, else the extension of -o (.png, .svg, .pdf), else PNG.
  PictureFormat format = PictureFormat::PNG;
  std::string glyphName = DEFAULT_GLYPH;
  RenderSettings render;  // --size, --margin, --background
};

// Reads argv into options. True when the tool goes on; false when it stops here with
// exitStatus: 0 after --help (usage on standard output), USAGE_ERROR_STATUS after a usage error
// (reported on standard error).
bool parseCommandLine(int argc, char** argv, Options& options, int& exitStatus);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_COMMANDLINE_H
