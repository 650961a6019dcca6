// render/input/PointListText.h: a "viewCoords" text read as the render library takes it.
//
// A point list in the point-list text form is read by that form's own reader, so every text the
// property accepts reads to the same points. Besides, a point may be written with two
// components, "((0,0), (1,0), (0,1))": z is then 0. Such a text is read by the same reader after
// each two-component point gets a third component "0". Bodies: PointListText.cpp
#ifndef ORLENTA_RENDER_INPUT_POINTLISTTEXT_H
#define ORLENTA_RENDER_INPUT_POINTLISTTEXT_H

#include <string_view>
#include <vector>

#include "types/Vector.h"

namespace orl::render {

// False, with points unchanged, when text is a point list in neither form.
bool parsePointList(std::string_view text, std::vector<Coord>& points);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_POINTLISTTEXT_H
