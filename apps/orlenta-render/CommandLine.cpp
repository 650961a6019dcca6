// apps/orlenta-render/CommandLine.cpp: the options, parsed with CLI11.
#include "apps/orlenta-render/CommandLine.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "apps/orlenta-render/OptionText.h"
#include "render/ValueText.h"

namespace orl::render {

namespace {

const char* const DESCRIPTION =
    "Draws a graph from a GraphML file into a PNG, SVG or PDF picture, every node with a node "
    "shape of the Orlenta plug-ins, every edge as a line between the shapes' borders. Without "
    "GRAPH it draws the bundled sample graph.\n"
    "Node attributes read (by attr.name): viewCoords (point list \"((x,y,z), ...)\"), viewLayout "
    "(\"(x,y,z)\", or numeric x and y), viewSize (\"(w,h,d)\"), viewColor and viewBorderColor "
    "(\"(r,g,b,a)\" or \"#rrggbb\"), viewBorderWidth (number), viewTexture (PNG file, relative "
    "to the GraphML file's folder, and in that folder or below it unless --texture-root names "
    "another), viewRotation (degrees).\n"
    "Plug-ins are loaded from $ORLENTA_PLUGIN_PATH when it is set, else from the plug-in "
    "directory of the Orlenta libraries the tool runs with.";

const char* const FOOTER =
    "Exit status: 0 when the picture was written (or --list, --help), 1 when the graph, a plug-in, "
    "the drawing or the picture failed, 2 for a usage error. A failed run writes no picture.";

// The option texts CLI11 hands over unread; readTextOptions reads and checks them.
struct OptionTexts {
  std::string size = "1024x1024";
  std::string margin = "16";
  std::string background = "#ffffff";
  std::string compression = "fast";
  std::string textureMemory = "1G";
  std::string maxInput = "4G";
};

// The margin, in wide arithmetic: twice a large margin does not fit an int.
bool readMargin(const std::string& text, RenderOptions& render, std::string& error) {
  const int smallerSide = std::min(render.width, render.height);
  const std::string range = "from 0 to " + std::to_string((smallerSide - 1) / 2);
  long long margin = 0;
  if (!parseWholeNumber(text, margin)) {
    error = "--margin has " + shownText(text) + "; expected a whole number of pixels " + range;
    return false;
  }
  if (margin < 0 || 2 * margin >= smallerSide) {
    error = "--margin has " + std::to_string(margin) + " for a picture of " +
            std::to_string(render.width) + "x" + std::to_string(render.height) + "; expected " +
            range;
    return false;
  }
  render.margin = static_cast<int>(margin);
  return true;
}

bool readTextureMemory(const std::string& text, RenderOptions& render, std::string& error) {
  std::uint64_t bytes = 0;
  if (!parseByteCount(text, bytes) || bytes > SIZE_MAX) {
    error = "--texture-memory has " + shownText(text) + "; expected " + BYTE_COUNT_FORM;
    return false;
  }
  render.textureMemory = static_cast<size_t>(bytes);
  return true;
}

// The largest GraphML input: a byte count of at least 1.
bool readMaxInput(const std::string& text, RenderOptions& render, std::string& error) {
  std::uint64_t bytes = 0;
  if (!parseByteCount(text, bytes) || bytes == 0 || bytes > SIZE_MAX) {
    error = "--max-input has " + shownText(text) + "; expected " + BYTE_COUNT_FORM + ", from 1 on";
    return false;
  }
  render.maxInputBytes = static_cast<size_t>(bytes);
  return true;
}

// An empty root stays empty (the GraphML file's folder); another must be a folder.
bool checkTextureRoot(const std::string& root, std::string& error) {
  if (root.empty()) return true;
  struct stat status;
  std::string why;
  if (stat(root.c_str(), &status) != 0)
    why = std::strerror(errno);
  else if (!S_ISDIR(status.st_mode))
    why = "not a folder";
  else
    return true;
  error = "--texture-root has " + shownText(root) + " (" + why + "); expected a folder";
  return false;
}

// Checks the values CLI11 holds as text, setting options from them; a message naming the
// option, what it got and what it expects when one does not read.
bool readTextOptions(const OptionTexts& texts, Options& options, std::string& error) {
  RenderOptions& render = options.render;
  if (!parseImageSize(texts.size, render.width, render.height)) {
    error = "--size has " + shownText(texts.size) + "; expected " + IMAGE_SIZE_FORM;
    return false;
  }
  if (!parseColor(texts.background, render.background)) {
    error = "--background has " + shownText(texts.background) + "; expected " + COLOR_FORM;
    return false;
  }
  if (!readMargin(texts.margin, render, error)) return false;
  if (texts.compression != "fast" && texts.compression != "small") {
    error = "--compression has " + shownText(texts.compression) + "; expected fast or small";
    return false;
  }
  render.compression = texts.compression == "fast" ? PngCompression::Fast : PngCompression::Small;
  return readTextureMemory(texts.textureMemory, render, error) &&
         readMaxInput(texts.maxInput, render, error) &&
         checkTextureRoot(options.textureRoot, error);
}

// The picture format from --format (formatName, when given), else from the output's extension
// (when -o was given), else PNG; the output name follows the format when -o was not given.
bool choosePictureFormat(const std::string& formatName, bool outputGiven, Options& options,
                         std::string& error) {
  if (!formatName.empty()) {
    if (!pictureFormatNamed(formatName, options.format)) {
      error = "--format has " + shownText(formatName) + "; expected png, svg or pdf";
      return false;
    }
  } else if (outputGiven && !pictureFormatOfPath(options.outputPath, options.format)) {
    error = "-o has " + shownText(options.outputPath) +
            ", whose extension names no picture format; expected .png, .svg or .pdf, or "
            "--format";
    return false;
  }
  if (!outputGiven) options.outputPath = std::string("graph.") + pictureFormatName(options.format);
  return true;
}

}  // namespace

bool parseCommandLine(int argc, char** argv, Options& options, int& exitStatus) {
  CLI::App app(DESCRIPTION, "orlenta-render");
  app.footer(FOOTER);
  OptionTexts texts;
  app.add_option("GRAPH", options.graphPath, "GraphML file to draw (default: the sample graph)");
  std::string formatName;
  CLI::Option* output =
      app.add_option("-o,--output", options.outputPath,
                     "Picture file to write; its extension (.png, .svg, .pdf) gives the format")
          ->capture_default_str();
  app.add_option("--format", formatName,
                 "Picture format, png, svg or pdf, whatever the output's extension (default: the "
                 "extension's, else png)");
  app.add_option("--glyph", options.render.glyphName, "Node shape to draw the nodes with")
      ->capture_default_str();
  app.add_option("--size", texts.size, "Picture size WxH in pixels")->capture_default_str();
  app.add_option("--margin", texts.margin, "Pixels left free on each side")->capture_default_str();
  app.add_option("--background", texts.background,
                 "Background colour, \"(r,g,b,a)\" or \"#rrggbb\"")
      ->capture_default_str();
  app.add_option("--compression", texts.compression,
                 "PNG compression: fast (quickest to write) or small (zlib level 6 with a "
                 "filter chosen per row, for files that are kept or sent)")
      ->capture_default_str();
  app.add_option("--texture-root", options.textureRoot,
                 "Folder the textures must lie in or below, links resolved (default: the "
                 "GraphML file's folder); a texture elsewhere is not used");
  app.add_option("--texture-memory", texts.textureMemory,
                 "Most memory the decoded textures take, in bytes or with K, M, G, T; a "
                 "texture past it is drawn scaled down")
      ->capture_default_str();
  app.add_option("--max-input", texts.maxInput,
                 "Largest GraphML input to read, in bytes or with K, M, G, T; a larger one stops "
                 "the run with an error")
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
  if (!readTextOptions(texts, options, error) ||
      !choosePictureFormat(formatName, output->count() > 0, options, error)) {
    std::cerr << "orlenta-render: " << error << "\nRun with --help for more information.\n";
    exitStatus = USAGE_ERROR_STATUS;
    return false;
  }
  return true;
}

}  // namespace orl::render
