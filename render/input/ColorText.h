// render/input/ColorText.h: colours as web pages and other graph tools write them.
//
// parseWebColor reads the CSS colour names ("blue", "orange", "rebeccapurple", in any letter
// case; "transparent" is black at alpha 0) and the hexadecimal forms "#rgb", "#rgba", "#rrggbb"
// and "#rrggbbaa" (alpha 255 where it is not given), with white space allowed around the text.
// The host's "(r,g,b,a)" form is read by the host's own colour reader; a caller tries both.
// Bodies: ColorText.cpp
#ifndef ORLENTA_RENDER_INPUT_COLORTEXT_H
#define ORLENTA_RENDER_INPUT_COLORTEXT_H

#include <string_view>

#include "types/Color.h"

namespace orl::render {

// False, with color unchanged, for any other text.
bool parseWebColor(std::string_view text, Color& color);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_COLORTEXT_H
