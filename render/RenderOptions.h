// render/RenderOptions.h: what a picture is drawn with, as plain values.
//
// A small header of its own so that a command line (or any caller) can hold and fill the
// options without pulling in the graph and its property templates. Later drawing options (edge
// ends, labels, antialiasing, vector formats) belong here too, each with a default that keeps
// today's picture.
#ifndef ORLENTA_RENDER_RENDEROPTIONS_H
#define ORLENTA_RENDER_RENDEROPTIONS_H

#include <cstddef>
#include <string>
#include <vector>

#include "render/output/PngWriter.h"
#include "render/input/GraphmlReader.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace orl::render {

inline constexpr const char* DEFAULT_GLYPH = "2D - Polygon";
// The largest picture side: 16384 x 16384 RGBA pixels are 1 GiB.
inline constexpr int MAX_PICTURE_SIDE = 16384;
inline constexpr size_t DEFAULT_TEXTURE_MEMORY = size_t{1} << 30;  // 1 GiB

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

  // The picture: exactly width x height (exactSize), or the drawing's aspect within that size.
  // scale > 0 gives pixels per unit of the layout instead of fitting (PictureFit.h).
  bool exactSize = true;
  double scale = 0;
  // Antialiased (4 samples a pixel, BandRenderer.h) polygons, outlines, edges and arrowheads; off
  // draws every pixel in one colour or another.
  bool antialias = false;

  // Where edges end: on the outline the glyph draws (cut at the polygon, EdgeCut.h) or at the
  // glyph's anchors on its box (getAnchor).
  enum class EdgeEnds { Outline, Box };
  EdgeEnds edgeEnds = EdgeEnds::Outline;
  // An edge's line width in pixels where its "viewBorderWidth" does not say; its colour is
  // edgeColor where its "viewColor" does not.
  double edgeWidth = 1;

  // Node labels: the "viewLabel" property, the GraphML id ("graphmlId"), or none.
  enum class Labels { Property, Id, None };
  Labels labels = Labels::Property;
  std::string fontFile;  // empty: the font fontconfig finds (LabelFont.h)
  double fontSize = 12;  // pixels

  // The polygon of the nodes that have no "viewCoords" value; empty: a circle when no node has
  // one, else none.
  std::vector<Coord> shape;
  // The side of a node's cell where the graph has no "viewSize"; 0: from the layout
  // (NodeSizing.h).
  double nodeSize = 0;

  // The most bytes the decoded textures and their uploaded copies may take together: drawGraph
  // sets the process's texture memory limit to it (TextureCache::setMemoryLimit); a texture
  // past it is drawn scaled down, with one warning.
  size_t textureMemory = DEFAULT_TEXTURE_MEMORY;
  // The most bytes a GraphML input may have (--max-input); reading stops with an error past it.
  size_t maxInputBytes = DEFAULT_MAX_INPUT_BYTES;
};

// Checks the options a picture is drawn with: a size of 1 to MAX_PICTURE_SIDE a side and a
// margin from 0 to less than half the smaller side. False, with error naming what is wrong.
// Body: Render.cpp
bool checkOptions(const RenderOptions& options, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_RENDEROPTIONS_H
