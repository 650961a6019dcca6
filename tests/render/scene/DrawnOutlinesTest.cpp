// tests/render/scene/DrawnOutlinesTest.cpp: where a segment last lies on a node's drawn shape.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/scene/DrawnOutlines.h"
#include "render/input/NamedShapes.h"
#include "tests/render/scene/LayoutTestShapes.h"

namespace orl::render {
namespace {

using namespace testshapes;

// Each row: one node centred at layout (50, 50), and the segment from its centre towards a
// picture point; expected is how far from the centre (in pixels, along the segment) the segment
// last lies on the shape, or -1 for never.
struct ShapeCase {
  const char* name;
  const Points* points;
  double side;
  double outlineWidth;
  double rotation;
  PicturePoint toward;  // picture pixels
  double expected;
};

const double HALF_DIAGONAL = 10 * std::sqrt(2.0);

const ShapeCase SHAPE_CASES[] = {
    {"SquareToTheRight", &SQUARE, 20, 0, 0, {100, 50}, 10},
    {"SquareUpwards", &SQUARE, 20, 0, 0, {50, 0}, 10},
    {"SquareThroughACorner", &SQUARE, 20, 0, 0, {100, 0}, HALF_DIAGONAL},
    // A line of width 6 centred on each side reaches 3 pixels beyond it.
    {"ThickOutlineReachesHalfItsWidthOut", &SQUARE, 20, 6, 0, {100, 50}, 13},
    {"ThickOutlineRoundsTheCorner", &SQUARE, 20, 6, 0, {100, 0}, HALF_DIAGONAL + 3},
    {"TurnedSquareIsADiamond", &SQUARE, 20, 0, 45, {100, 50}, HALF_DIAGONAL},
    // The triangle's right side runs from (60, 40) to (50, 60) in the layout: at the centre's
    // height, x = 55.
    {"TriangleSlantedSide", &TRIANGLE, 20, 0, 0, {100, 50}, 5},
    // The bow tie is open above its crossing: a line upwards only touches it where it starts;
    // to the right it runs through the right triangle to the side.
    {"BowTieOpenAboveItsCrossing", &BOW_TIE, 20, 0, 0, {50, 0}, -1},
    {"BowTieFilledToTheRight", &BOW_TIE, 20, 0, 0, {100, 50}, 10},
    {"SquareTracedTwiceFillsNothing", &SQUARE_TWICE, 20, 0, 0, {100, 50}, -1},
    {"SquareTracedTwiceStillShowsItsOutline", &SQUARE_TWICE, 20, 2, 0, {100, 50}, 11},
    {"TwoPointsAreNotDrawn", &TWO_POINTS, 20, 2, 0, {100, 50}, -1},
};

class LastOnShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LastOnShape, FromTheCentre) {
  const ShapeCase& c = GetParam();
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(c.points, 50, 50, c.side, c.outlineWidth, c.rotation));
  const PicturePoint centre{50, 50};
  const double t = outlines.lastOnShape(0, centre, c.toward);
  if (c.expected < 0) {
    EXPECT_EQ(-1, t);
    return;
  }
  EXPECT_NEAR(c.expected, t * length(c.toward - centre), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LastOnShape, ::testing::ValuesIn(SHAPE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawnOutlines, CentreAndCornersAreInPicturePixels) {
  DrawnOutlines outlines(ViewTransform{-10, 20, 2});
  outlines.add(shapeAt(&SQUARE, 0, 0, 4));
  EXPECT_EQ(20, outlines.centre(0).x);
  EXPECT_EQ(40, outlines.centre(0).y);
  const std::vector<PicturePoint> corners = outlines.corners(0);
  ASSERT_EQ(4u, corners.size());
  // The square's first corner is its lower left: layout (-2, -2), picture (16, 44).
  EXPECT_DOUBLE_EQ(16, corners[0].x);
  EXPECT_DOUBLE_EQ(44, corners[0].y);
}

TEST(DrawnOutlines, OutlineWidthIsInPixelsWhateverTheScale) {
  // 4 pixels per unit: a square of side 5 units is 20 pixels, and its 6-pixel outline still
  // reaches 3 pixels out.
  DrawnOutlines outlines(ViewTransform{0, 25, 4});
  outlines.add(shapeAt(&SQUARE, 12.5, 12.5, 5, 6));
  const PicturePoint centre = outlines.centre(0);
  const PicturePoint right{centre.x + 100, centre.y};
  EXPECT_NEAR(13, 100 * outlines.lastOnShape(0, centre, right), 1e-9);
}

TEST(DrawnOutlines, StretchedCellStretchesTheShape) {
  DrawnOutlines outlines(FRAME);
  NodeShape shape = shapeAt(&SQUARE, 50, 50, 0);
  shape.width = 40;
  shape.height = 10;
  outlines.add(shape);
  EXPECT_NEAR(20, 50 * outlines.lastOnShape(0, {50, 50}, {100, 50}), 1e-9);
  EXPECT_NEAR(5, 50 * outlines.lastOnShape(0, {50, 50}, {50, 0}), 1e-9);
}

TEST(DrawnOutlines, SegmentsThatMissOrEndInsideTheShape) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 50, 50, 20));
  EXPECT_EQ(-1, outlines.lastOnShape(0, {0, 0}, {100, 0})) << "passes above the square";
  EXPECT_EQ(-1, outlines.lastOnShape(0, {0, 50}, {30, 50})) << "stops short of it";
  EXPECT_EQ(1, outlines.lastOnShape(0, {0, 50}, {45, 50})) << "ends inside it";
  EXPECT_DOUBLE_EQ(0.75, outlines.lastOnShape(0, {0, 50}, {80, 50})) << "passes through it";
}

TEST(DrawnOutlines, NodesThatAreNotDrawnHaveNoShape) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Points notANumber{Coord(0, 0, 0), Coord(nan, 1, 0), Coord(1, 0, 0)};
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(nullptr, 50, 50, 20, 4));
  outlines.add(shapeAt(&notANumber, 50, 50, 20, 4));
  outlines.add(shapeAt(&TWO_POINTS, 50, 50, 20, 4));
  outlines.add(shapeAt(&SQUARE, 50, 50, std::numeric_limits<double>::infinity(), 4));
  for (size_t i = 0; i < outlines.size(); ++i) {
    EXPECT_FALSE(outlines.drawn(i)) << "node " << i;
    EXPECT_TRUE(outlines.corners(i).empty()) << "node " << i;
    EXPECT_EQ(-1, outlines.lastOnShape(i, {50, 50}, {100, 50})) << "node " << i;
  }
}

TEST(DrawnOutlines, StarNotchIsCutAtTheInnerCorner) {
  Points star;
  ASSERT_TRUE(namedShape("star", star));
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&star, 50, 50, 40));
  const std::vector<PicturePoint> corners = outlines.corners(0);
  // Corner 1 is the first notch: the line from the centre through it ends there.
  const PicturePoint centre{50, 50};
  const PicturePoint beyond = centre + (corners[1] - centre) * 3;
  EXPECT_NEAR(1.0 / 3, outlines.lastOnShape(0, centre, beyond), 1e-9);
}

}  // namespace
}  // namespace orl::render
