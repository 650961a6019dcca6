// tests/render/scene/LayoutTestShapes.h: small node shapes for the layout suites.
//
// The picture frame of these suites: one pixel per layout unit, layout y = 100 at the top, so a
// layout point (x, y) is the picture point (x, 100 - y). Header-only.
#ifndef ORLENTA_TESTS_RENDER_SCENE_LAYOUTTESTSHAPES_H
#define ORLENTA_TESTS_RENDER_SCENE_LAYOUTTESTSHAPES_H

#include <vector>

#include "render/scene/DrawnOutlines.h"

namespace orl::render::testshapes {

using Points = std::vector<Coord>;

inline const ViewTransform FRAME{0, 100, 1};

inline const Points SQUARE{Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)};
// Apex up, base down.
inline const Points TRIANGLE{Coord(0, 0, 0), Coord(1, 0, 0), Coord(0.5f, 1, 0)};
// An L of two arms; its cell's centre is the inner corner.
inline const Points CONCAVE_L{Coord(0, 0, 0), Coord(2, 0, 0), Coord(2, 1, 0),
                              Coord(1, 1, 0), Coord(1, 2, 0), Coord(0, 2, 0)};
// Two triangles meeting at the cell's centre, their sides crossing there.
inline const Points BOW_TIE{Coord(0, 0, 0), Coord(1, 1, 0), Coord(1, 0, 0), Coord(0, 1, 0)};
// The square traced twice over: under the odd rule it fills nothing.
inline const Points SQUARE_TWICE{Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0),
                                 Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)};
inline const Points TWO_POINTS{Coord(0, 0, 0), Coord(1, 1, 0)};

inline NodeShape shapeAt(const Points* points, double x, double y, double side,
                         double outlineWidth = 0, double rotation = 0) {
  NodeShape shape;
  shape.points = points;
  shape.x = x;
  shape.y = y;
  shape.width = side;
  shape.height = side;
  shape.outlineWidth = outlineWidth;
  shape.rotation = rotation;
  return shape;
}

}  // namespace orl::render::testshapes

#endif  // ORLENTA_TESTS_RENDER_SCENE_LAYOUTTESTSHAPES_H
