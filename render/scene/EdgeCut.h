// render/scene/EdgeCut.h: edges cut where they leave and reach the drawn node shapes.
//
// An edge runs from its source's centre to its target's. It is drawn from where it leaves the
// source's drawn shape for the last time to where it first reaches the target's (DrawnOutlines.h:
// the odd-rule fill and the outline's width), so it touches what the picture shows of both
// nodes, concave or self-crossing. An end at a node without a shape (one the glyph does not
// draw), or whose shape the edge never meets, stays at that node's centre. When the two shapes
// overlap so that nothing of the edge is left between them, the edge is not drawn; nor is a
// straight edge from a node to itself (a loop is a polyline).
// Bodies: EdgeCut.cpp
#ifndef ORLENTA_RENDER_SCENE_EDGECUT_H
#define ORLENTA_RENDER_SCENE_EDGECUT_H

#include <vector>

#include "render/scene/DrawnOutlines.h"

namespace orl::render {

// A straight edge's visible part, in picture pixels.
struct CutSegment {
  PicturePoint start;
  PicturePoint end;
  bool visible = false;  // false: nothing of the edge lies between the two shapes
};

// The straight edge from source's centre to target's, cut at both shapes.
CutSegment cutStraightEdge(const DrawnOutlines& outlines, size_t source, size_t target);

// Cuts line (a polyline from a point at or in source to a point at or in target, such as an arc
// or a loop) in place: from its last point on the source's shape to its first on the target's.
// source and target may be the same node (a loop): its first half then leaves the node and its
// second half comes back. False, with line emptied, when nothing is
// left between the two.
bool cutPolyline(const DrawnOutlines& outlines, size_t source, size_t target,
                 std::vector<PicturePoint>& line);

// Cuts line (an edge with bend points: source's centre, the bends, target's centre) in place,
// its first segment where it leaves the source's shape for the last time and its last segment
// where it first reaches the target's, as a straight edge is cut; the bends between stay as
// they are, wherever they lie (a bend inside a shape is then the line's end). False, with line
// emptied, for a line of fewer than three points or one that ends at a single point.
bool cutBentLine(const DrawnOutlines& outlines, size_t source, size_t target,
                 std::vector<PicturePoint>& line);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_EDGECUT_H
