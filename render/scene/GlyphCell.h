// render/scene/GlyphCell.h: a node's points placed in its unit cell as the polygon glyph does.
//
// The glyph fits the x/y bounding box of a node's point list to the unit square, in single
// precision, then draws it translated by (-0.5, -0.5): the polygon spans [-0.5, 0.5] on both
// axes of the node's cell. An axis on which all points agree maps to the middle of the cell (the
// node draws as a segment through its centre). A list of fewer than 3 points, or one with an x or
// y that is not finite, is not drawn at all. glyphCellPoints repeats exactly that, so whatever is
// laid out around a node (edge ends, its outline) lies where the glyph's drawing lies.
#ifndef ORLENTA_RENDER_SCENE_GLYPHCELL_H
#define ORLENTA_RENDER_SCENE_GLYPHCELL_H

#include <vector>

#include "render/scene/PicturePoint.h"
#include "types/Vector.h"

namespace orl::render {

// Fills cell with list's points as the glyph draws them in the node's cell, centred on (0, 0)
// (x and y only; y up as in the cell). False, with cell empty, when the glyph draws nothing.
bool glyphCellPoints(const std::vector<Coord>& list, std::vector<PicturePoint>& cell);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_GLYPHCELL_H
