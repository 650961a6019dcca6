// apps/orlenta-render/CommandLine.cpp: the options, parsed with CLI11.
#include "apps/orlenta-render/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "render/ValueText.h"

namespace orl::render {

namespace {

const char* const DESCRIPTION =
    "Draws a graph from a GraphML file into a PNG picture, every node with a node shape of the "
    "Orlenta plug-ins, every edge as a line between the shapes' borders. Without GRAPH it draws "
    "the bundled sample graph.\n"
    "Node attributes read (by attr.name): viewCoords (point list \"((x,y,z), ...)\"), viewLayout "
    "(\"(x,y,z)\", or numeric x and y), viewSize (\"(w,h,d)\"), viewColor and viewBorderColor "
    "(\"(r,g,b,a)\" or \"#rrggbb\"), viewBorderWidth (number), viewTexture (PNG file, relative "
    "to the GraphML file's folder), viewRotation (degrees).\n"
    "Plug-ins are loaded from $ORLENTA_PLUGIN_PATH when it is set, else from the plug-in "
    "directory of the Orlenta libraries the tool runs with.";

const char* const FOOTER =
    "Exit status: 0 when the picture was written (or --list, --help), 1 when the graph, a plug-in, "
    "the drawing or the picture failed, 2 for a usage error. A failed run writes no picture.";

// Checks the values CLI11 holds as text, setting options from them; a message naming the
// option, what it got and what it expects when one does not read.
bool readTextOptions(const std::string& size, const std::string& background,
                     const std::string& compression, Options& options, std::string& error) {
  RenderOptions& render = options.render;
  if (!parseImageSize(size, render.width, render.height)) {
    error = "--size has " + shownText(size) + "; expected " + IMAGE_SIZE_FORM;
    return false;
  }
  if (!parseColor(background, render.background)) {
    error = "--background has " + shownText(background) + "; expected " + COLOR_FORM;
    return false;
  }
  const int smallerSide = std::min(render.width, render.height);
  if (render.margin < 0 || 2 * static_cast<long long>(render.margin) >= smallerSide) {
    error = "--margin has " + std::to_string(render.margin) + " for a picture of " +
            std::to_string(render.width) + "x" + std::to_string(render.height) +
            "; expected from 0 to " + std::to_string((smallerSide - 1) / 2);
    return false;
  }
  if (compression != "fast" && compression != "small") {
    error = "--compression has " + shownText(compression) + "; expected fast or small";
    return false;
  }
  render.compression = compression == "fast" ? PngCompression::Fast : PngCompression::Small;
  return true;
}

}  // namespace

bool parseCommandLine(int argc, char** argv, Options& options, int& exitStatus) {
  CLI::App app(DESCRIPTION, "orlenta-render");
  app.footer(FOOTER);
  std::string size = "1024x1024";
  std::string background = "#ffffff";
  std::string compression = "fast";
  app.add_option("GRAPH", options.graphPath, "GraphML file to draw (default: the sample graph)");
  app.add_option("-o,--output", options.outputPath, "PNG file to write")->capture_default_str();
  app.add_option("--glyph", options.render.glyphName, "Node shape to draw the nodes with")
      ->capture_default_str();
  app.add_option("--size", size, "Picture size WxH in pixels")->capture_default_str();
  app.add_option("--margin", options.render.margin, "Pixels left free on each side")
      ->capture_default_str();
  app.add_option("--background", background, "Background colour, \"(r,g,b,a)\" or \"#rrggbb\"")
      ->capture_default_str();
  app.add_option("--compression", compression,
                 "PNG compression: fast (quickest to write) or small (zlib level 6 with a "
                 "filter chosen per row, for files that are kept or sent)")
      ->capture_default_str();
  app.add_flag("--list", options.listPlugins,
               "Print the name, category, id and release of every loaded plug-in");
  // CLI11 reports --help and usage errors by exception; they end here.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    exitStatus = status == 0 ? 0 : USAGE_ERROR_STATUS;
    return false;
  }
  std::string error;
  if (!readTextOptions(size, background, compression, options, error)) {
    std::cerr << "orlenta-render: " << error << "\nRun with --help for more information.\n";
    exitStatus = USAGE_ERROR_STATUS;
    return false;
  }
  return true;
}

}  // namespace orl::render
