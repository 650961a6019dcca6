// render/RenderOptions.h: what a picture is drawn with, as plain values.
//
// A small header of its own so that a command line (or any caller) can hold and fill the
// options without pulling in the graph and its property templates. Later drawing options (edge
// ends, labels, antialiasing, vector formats) belong here too, each with a default that keeps
// today's picture.
#ifndef ORLENTA_RENDER_RENDEROPTIONS_H
#define ORLENTA_RENDER_RENDEROPTIONS_H

#include <string>

#include "host/gl/PngWriter.h"
#include "types/Color.h"

namespace orl::render {

inline constexpr const char* DEFAULT_GLYPH = "2D - Polygon";
// The largest picture side: 16384 x 16384 RGBA pixels are 1 GiB.
inline constexpr int MAX_PICTURE_SIDE = 16384;

struct RenderOptions {
  int width = 1024;  // picture size in pixels
  int height = 1024;
  // Pixels kept free on each side of the picture; less than half of each side.
  int margin = 16;
  Color background{255, 255, 255, 255};
  Color edgeColor{96, 96, 96, 255};
  // The node shape every node is drawn with: a registered glyph plug-in's name.
  std::string glyphName = DEFAULT_GLYPH;
  PngCompression compression = PngCompression::Fast;
};

// Checks the options a picture is drawn with: a size of 1 to MAX_PICTURE_SIDE a side and a
// margin from 0 to less than half the smaller side. False, with error naming what is wrong.
// Body: Render.cpp
bool checkOptions(const RenderOptions& options, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_RENDEROPTIONS_H
