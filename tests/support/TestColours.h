// tests/support/TestColours.h: the opaque colours the drawing tests paint with.
//
// FILL and OUTLINE are far apart in every channel, so a pixel of one is never taken for the
// other after blending or rounding; WHITE leaves a texture's colours as they are; RED, GREEN and
// BLUE tell texture quarters and test patterns apart. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_TESTCOLOURS_H
#define ORLENTA_TESTS_SUPPORT_TESTCOLOURS_H

#include "types/Color.h"

namespace orl::testsupport::colours {

inline const Color FILL(200, 40, 10, 255);
inline const Color OUTLINE(20, 220, 90, 255);
inline const Color WHITE(255, 255, 255, 255);
inline const Color RED(255, 0, 0, 255);
inline const Color GREEN(0, 255, 0, 255);
inline const Color BLUE(0, 0, 255, 255);

}  // namespace orl::testsupport::colours

#endif  // ORLENTA_TESTS_SUPPORT_TESTCOLOURS_H
