// apps/orlenta-render/CommandLine.h: the tool's options and their parsing (CLI11).
//
// orlenta-render [OPTIONS] [GRAPH.graphml]: without GRAPH the bundled sample graph is drawn.
// Values that CLI11 takes as text (--size, --background, --compression) are read with the
// render library's value readers, so a bad one is reported like any other usage error. Only the
// plain option types are included here, not the graph. Bodies: CommandLine.cpp
#ifndef ORLENTA_APPS_RENDER_COMMANDLINE_H
#define ORLENTA_APPS_RENDER_COMMANDLINE_H

#include <string>

#include "render/RenderOptions.h"

namespace orl::render {

// The exit status of a run that stopped on a usage error.
inline constexpr int USAGE_ERROR_STATUS = 2;

struct Options {
  bool listPlugins = false;  // --list: print the registered plug-ins and stop
  std::string graphPath;     // empty: the bundled sample graph
  std::string outputPath = "graph.png";
  RenderOptions render;  // --glyph, --size, --margin, --background, --compression
};

// Reads argv into options. True when the tool goes on; false when it stops here with
// exitStatus: 0 after --help (usage on standard output), USAGE_ERROR_STATUS after a usage error
// (reported on standard error).
bool parseCommandLine(int argc, char** argv, Options& options, int& exitStatus);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_COMMANDLINE_H
