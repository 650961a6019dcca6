// apps/orlenta-render/main.cpp: orlenta-render wires its steps together:
// the command line, then the plug-ins, then what was asked for.
#include <iostream>

#include "apps/orlenta-render/CommandLine.h"
#include "apps/orlenta-render/Plugins.h"

int main(int argc, char** argv) {
  orl::render::Options options;
  int exitStatus = 0;
  if (!orl::render::parseCommandLine(argc, argv, options, exitStatus)) return exitStatus;

  if (!orl::render::loadPlugins(std::cerr)) return 1;
  if (options.listPlugins) {
    orl::render::printPluginList(std::cout);
    return 0;
  }
  std::cerr << "orlenta-render: drawing a graph is not available yet; expected --list or --help\n";
  return 2;
}
