// apps/orlenta-render/CommandLine.cpp: the options, parsed with CLI11.
#include "apps/orlenta-render/CommandLine.h"

#include <CLI/CLI.hpp>

namespace orl::render {

bool parseCommandLine(int argc, char** argv, Options& options, int& exitStatus) {
  CLI::App app(
      "Draws graphs with the node shapes of the Orlenta plug-ins.\n"
      "Plug-ins are loaded from $ORLENTA_PLUGIN_PATH when it is set, else from the "
      "plug-in directory of the Orlenta libraries the tool runs with.",
      "orlenta-render");
  app.add_flag("--list", options.listPlugins,
               "Print the name, category, id and release of every loaded plug-in");
  // CLI11 reports --help and usage errors by exception; they end here.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitStatus = app.exit(e);
    return false;
  }
  return true;
}

}  // namespace orl::render
