// render/scene/EdgeGeometry.h: what is drawn of each edge, as lines and triangles in pixels.
//
// layoutEdges turns a graph's edges into geometry that a GL drawer and a vector writer draw
// alike: a polyline of the edge's width and, for a directed edge, an arrowhead triangle whose
// tip lies on the target's drawn outline (the line stops at the arrowhead's base, so its square
// end never shows past the tip). An edge alone between its two nodes is a straight line; two or
// more edges between one pair of nodes, in either direction, are gentle arcs bowed apart (an
// odd one out stays straight), so none hides another; an edge from a node to itself is a loop
// beside the node, several loops on one node turn a quarter each and grow. An edge given bend
// points is the polyline from its source's centre through them to its target's, with its
// arrowhead along its last segment; it counts with no pair's arcs. Every line is cut at the
// drawn node shapes (EdgeCut.h). Each edge is laid out on its own, a large graph's on a few
// threads. Bodies: EdgeGeometry.cpp
#ifndef ORLENTA_RENDER_SCENE_EDGEGEOMETRY_H
#define ORLENTA_RENDER_SCENE_EDGEGEOMETRY_H

#include <array>
#include <vector>

#include "render/scene/DrawnOutlines.h"
#include "types/Color.h"

namespace orl::render {

struct EdgeRequest {
  size_t source = 0;  // node indices of the DrawnOutlines
  size_t target = 0;
  double width = 1;       // line width in pixels
  bool directed = false;  // an arrowhead at the target's end
};

// How one edge is painted.
struct EdgePaint {
  Color color{96, 96, 96, 255};
  double width = 1;  // pixels
};

struct EdgeGeometry {
  // The line, of the request's width; empty when nothing of the edge is visible.
  std::vector<PicturePoint> line;
  bool hasArrow = false;
  // The arrowhead: tip, then the two corners of its base.
  std::array<PicturePoint, 3> arrow{};
};

// The arrowhead for a line of the given width: its length along the line and half its base.
struct ArrowSize {
  double length;
  double halfBase;
};
ArrowSize arrowSize(double lineWidth);

// By request, the picture points an edge bends at, from its source to its target; empty for an
// edge without bends. An empty list of lists: no edge bends.
using EdgeBends = std::vector<std::vector<PicturePoint>>;

// The geometry of each request, in order; bends, when not empty, holds one list per request.
std::vector<EdgeGeometry> layoutEdges(const DrawnOutlines& outlines,
                                      const std::vector<EdgeRequest>& requests,
                                      const EdgeBends& bends = {});

// A straight edge already cut (or anchored elsewhere, as the glyph's anchors are): the line from
// start to end, with an arrowhead at end when directed.
EdgeGeometry straightEdge(PicturePoint start, PicturePoint end, double width, bool directed);

// The same for a polyline already cut (an edge with bends between anchors), its arrowhead along
// its last segment.
EdgeGeometry polylineEdge(std::vector<PicturePoint> line, double width, bool directed);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_EDGEGEOMETRY_H
