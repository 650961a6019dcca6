// render/scene/PicturePoint.h: a point (or vector) of the picture plane, in pixels.
//
// Picture pixels run from the picture's top-left corner: x to the right, y downwards, as PNG
// rows and SVG coordinates do. Everything render/layout hands a drawer (edge lines, arrowheads,
// label quads) is in these units, so a GL drawer and a vector writer draw the same numbers.
#ifndef ORLENTA_RENDER_SCENE_PICTUREPOINT_H
#define ORLENTA_RENDER_SCENE_PICTUREPOINT_H

#include <cmath>

#include "host/gl/PicturePoint.h"

namespace orl::render {

// The host's picture point (host/gl/PicturePoint.h), so that laid-out edges and labels go into a
// vector scene as they are.
using PicturePoint = ::orl::PicturePoint;

inline PicturePoint operator+(PicturePoint a, PicturePoint b) { return {a.x + b.x, a.y + b.y}; }
inline PicturePoint operator-(PicturePoint a, PicturePoint b) { return {a.x - b.x, a.y - b.y}; }
inline PicturePoint operator*(PicturePoint a, double k) { return {a.x * k, a.y * k}; }
inline PicturePoint operator*(double k, PicturePoint a) { return {a.x * k, a.y * k}; }
inline double dot(PicturePoint a, PicturePoint b) { return a.x * b.x + a.y * b.y; }
// The z component of the cross product: positive when b turns counter-clockwise from a in a
// y-up frame (clockwise on the picture, whose y points down).
inline double cross(PicturePoint a, PicturePoint b) { return a.x * b.y - a.y * b.x; }
// Plain sqrt rather than hypot: picture coordinates never come near overflow, and hypot costs
// several times as much.
inline double length(PicturePoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// a turned a quarter: (-y, x).
inline PicturePoint perpendicular(PicturePoint a) { return {-a.y, a.x}; }
// a scaled to length 1; the zero vector stays zero.
inline PicturePoint unit(PicturePoint a) {
  const double l = length(a);
  return l > 0 ? a * (1 / l) : PicturePoint{};
}
// The point at t along a to b (a at 0, b at 1).
inline PicturePoint along(PicturePoint a, PicturePoint b, double t) { return a + (b - a) * t; }

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_PICTUREPOINT_H
