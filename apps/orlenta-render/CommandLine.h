// apps/orlenta-render/CommandLine.h: the tool's options and their parsing.
#ifndef ORLENTA_APPS_RENDER_COMMANDLINE_H
#define ORLENTA_APPS_RENDER_COMMANDLINE_H

namespace orl::render {

struct Options {
  bool listPlugins = false;  // --list: print the registered plug-ins and stop
};

// Reads argv into options. True when the tool goes on; false when it stops
// here with exitStatus: 0 after --help (usage on standard output), non-zero
// after a usage error (reported on standard error).
bool parseCommandLine(int argc, char** argv, Options& options, int& exitStatus);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_COMMANDLINE_H
