// render/scene/GlyphCell.cpp: bodies of GlyphCell.h.
#include "render/scene/GlyphCell.h"

#include <cmath>

namespace orl::render {

namespace {

struct PlaneBox {
  float minX, maxX, minY, maxY;
};

// The glyph's box: strict comparisons in list order, from the first point.
bool planeBox(const std::vector<Coord>& list, PlaneBox& box) {
  box = {list[0].x(), list[0].x(), list[0].y(), list[0].y()};
  for (const Coord& q : list) {
    if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return false;
    if (q.x() < box.minX) box.minX = q.x();
    if (q.x() > box.maxX) box.maxX = q.x();
    if (q.y() < box.minY) box.minY = q.y();
    if (q.y() > box.maxY) box.maxY = q.y();
  }
  return true;
}

// The glyph's place of v on one axis, in the same float arithmetic.
float unitPlace(float v, float low, float high, float extent) {
  if (extent == 0) return 0.5f;
  if (std::isinf(extent))
    return static_cast<float>((static_cast<double>(v) - low) / (static_cast<double>(high) - low));
  return (v - low) / extent;
}

}  // namespace

bool glyphCellPoints(const std::vector<Coord>& list, std::vector<PicturePoint>& cell) {
  cell.clear();
  PlaneBox box;
  if (list.size() < 3 || !planeBox(list, box)) return false;
  const float width = box.maxX - box.minX;
  const float height = box.maxY - box.minY;
  cell.reserve(list.size());
  for (const Coord& q : list)
    cell.push_back({unitPlace(q.x(), box.minX, box.maxX, width) - 0.5,
                    unitPlace(q.y(), box.minY, box.maxY, height) - 0.5});
  return true;
}

}  // namespace orl::render
