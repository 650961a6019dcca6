// tests/support/OutlineBand.h: checks of an outline band drawn around a square.
//
// The drawing tests outline the square whose border runs along pixel rows and columns 16 and 47
// of the offscreen picture (see OffscreenFixture.h) with a band of 2h + 1 pixels centred on the
// border. expectBandSides() checks, at one position along the border, the pixel just beyond
// each side of the band on all four borders: inside the square it has the fill colour, outside
// the background. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_OUTLINEBAND_H
#define ORLENTA_TESTS_SUPPORT_OUTLINEBAND_H

#include <gtest/gtest.h>

#include "tests/support/OffscreenFixture.h"
#include "types/Color.h"

namespace orl::testsupport {

inline void expectBandSides(const Picture& picture, int along, int h, Color fill,
                            Color background) {
  EXPECT_EQ(background, picture.atBottom(along, 16 - h - 1)) << "below the bottom, column " << along;
  EXPECT_EQ(fill, picture.atBottom(along, 16 + h + 1)) << "above the bottom, column " << along;
  EXPECT_EQ(fill, picture.atBottom(along, 47 - h - 1)) << "below the top, column " << along;
  EXPECT_EQ(background, picture.atBottom(along, 47 + h + 1)) << "above the top, column " << along;
  EXPECT_EQ(background, picture.atBottom(16 - h - 1, along)) << "left of the left, row " << along;
  EXPECT_EQ(fill, picture.atBottom(16 + h + 1, along)) << "right of the left, row " << along;
  EXPECT_EQ(fill, picture.atBottom(47 - h - 1, along)) << "left of the right, row " << along;
  EXPECT_EQ(background, picture.atBottom(47 + h + 1, along)) << "right of the right, row " << along;
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_OUTLINEBAND_H
