// tests/render/scene/EdgeCutTest.cpp: edges cut at the drawn shapes of their two nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/scene/EdgeCut.h"
#include "tests/render/scene/LayoutTestShapes.h"

namespace orl::render {
namespace {

using namespace testshapes;

// How far p lies outside the axis-parallel square of the given half side around centre: 0 on
// its border, negative inside.
double outsideSquare(PicturePoint p, PicturePoint centre, double half) {
  return std::max(std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)) - half;
}

TEST(CutStraightEdge, EndsOnBothShapes) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 20, 50, 20));
  outlines.add(shapeAt(&TRIANGLE, 80, 50, 20));
  const CutSegment cut = cutStraightEdge(outlines, 0, 1);
  ASSERT_TRUE(cut.visible);
  EXPECT_DOUBLE_EQ(30, cut.start.x);
  EXPECT_DOUBLE_EQ(50, cut.start.y);
  // The triangle's left side, from (70, 40) to (80, 60): at the centre's height x = 75.
  EXPECT_NEAR(75, cut.end.x, 1e-9);
  EXPECT_DOUBLE_EQ(50, cut.end.y);
}

TEST(CutStraightEdge, ReachesTheInnerCornerOfAConcaveShape) {
  // The L's inner corner is its cell's centre; an edge from the upper right comes in through
  // the notch and ends at the corner, or half the outline width short of both sides.
  for (const double width : {0.0, 4.0}) {
    DrawnOutlines outlines(FRAME);
    outlines.add(shapeAt(&CONCAVE_L, 50, 50, 40, width));
    outlines.add(shapeAt(nullptr, 90, 90, 1));
    const CutSegment cut = cutStraightEdge(outlines, 1, 0);
    ASSERT_TRUE(cut.visible) << "width " << width;
    EXPECT_NEAR(50 + width / 2, cut.end.x, 1e-9) << "width " << width;
    EXPECT_NEAR(50 - width / 2, cut.end.y, 1e-9) << "width " << width;
  }
}

TEST(CutStraightEdge, NodesNotDrawnAreCutAtTheirCentre) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&TWO_POINTS, 20, 50, 20, 3));
  outlines.add(shapeAt(nullptr, 80, 50, 20, 3));
  const CutSegment cut = cutStraightEdge(outlines, 0, 1);
  ASSERT_TRUE(cut.visible);
  EXPECT_EQ(20, cut.start.x);
  EXPECT_EQ(80, cut.end.x);
}

TEST(CutStraightEdge, OverlappingShapesLeaveNothingToDraw) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 50, 50, 20));
  outlines.add(shapeAt(&SQUARE, 55, 50, 20));
  outlines.add(shapeAt(&SQUARE, 52, 50, 2));  // inside the first
  EXPECT_FALSE(cutStraightEdge(outlines, 0, 1).visible);
  EXPECT_FALSE(cutStraightEdge(outlines, 2, 0).visible);
  EXPECT_FALSE(cutStraightEdge(outlines, 0, 0).visible);
}

TEST(CutPolyline, ArcEndsOnBothShapesAndKeepsItsMiddle) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 20, 50, 20));
  outlines.add(shapeAt(&SQUARE, 80, 50, 20));
  std::vector<PicturePoint> line;
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 20.0;
    line.push_back({20 + 60 * t, 50 - 40 * t * (1 - t)});  // bowed upwards on the picture
  }
  ASSERT_TRUE(cutPolyline(outlines, 0, 1, line));
  EXPECT_NEAR(0, outsideSquare(line.front(), {20, 50}, 10), 1e-9);
  EXPECT_NEAR(0, outsideSquare(line.back(), {80, 50}, 10), 1e-9);
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    EXPECT_GT(outsideSquare(line[i], {20, 50}, 10), 0) << "point " << i;
    EXPECT_GT(outsideSquare(line[i], {80, 50}, 10), 0) << "point " << i;
  }
  EXPECT_NEAR(
      40, std::min_element(line.begin(), line.end(), [](auto a, auto b) { return a.y < b.y; })->y,
      1e-9)
      << "the bow's top stays";
}

TEST(CutPolyline, LoopLeavesAndComesBackToItsNode) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 50, 50, 20));
  std::vector<PicturePoint> loop;
  for (int i = 0; i <= 32; ++i) {  // a circle through the centre, to its upper right
    const double a = M_PI * 2 * i / 32 + M_PI * 5 / 4;
    loop.push_back({50 + 15 * std::sqrt(2.0) / 2 + 15 * std::cos(a),
                    50 - 15 * std::sqrt(2.0) / 2 - 15 * std::sin(a)});
  }
  loop.front() = loop.back() = {50, 50};
  ASSERT_TRUE(cutPolyline(outlines, 0, 0, loop));
  EXPECT_NEAR(0, outsideSquare(loop.front(), {50, 50}, 10), 1e-6);
  EXPECT_NEAR(0, outsideSquare(loop.back(), {50, 50}, 10), 1e-6);
  EXPECT_GT(length(loop.front() - loop.back()), 5) << "its two ends are apart";
}

TEST(CutPolyline, NothingLeftBetweenOverlappingShapes) {
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 50, 50, 20));
  outlines.add(shapeAt(&SQUARE, 55, 50, 20));
  std::vector<PicturePoint> line{{50, 50}, {52, 49}, {55, 50}};
  EXPECT_FALSE(cutPolyline(outlines, 0, 1, line));
  EXPECT_TRUE(line.empty());
  std::vector<PicturePoint> single{{50, 50}};
  EXPECT_FALSE(cutPolyline(outlines, 0, 1, single));
}

// Lines from the square at (20, 50), of side 20, to the target shape at (80, 50) through
// bends; the cut line they leave.
struct BentCase {
  const char* name;
  const Points* target;
  double targetSide;
  std::vector<PicturePoint> line;
  std::vector<PicturePoint> expected;  // empty: nothing left to draw
};

// Out of the square's right side at a third of the way to the bend (50, 30).
const PicturePoint LEAVES_SQUARE{30, 50 - 20.0 / 3};

// The triangle of side 20 at (80, 50) has its left side from (70, 60) to (80, 40).
const BentCase BENT_CASES[] = {
    {"OneBendAbove",
     &TRIANGLE,
     20,
     {{20, 50}, {50, 30}, {80, 50}},
     {LEAVES_SQUARE, {50, 30}, {76.25, 47.5}}},
    {"TwoBendsKeptInOrder",
     &TRIANGLE,
     20,
     {{20, 50}, {50, 30}, {50, 70}, {80, 50}},
     {LEAVES_SQUARE, {50, 30}, {50, 70}, {72.5, 55}}},
    // A segment passing back through the source's shape is left as it is: only the first
    // segment is cut at the source.
    {"LaterSegmentsAreNotCut",
     &TRIANGLE,
     20,
     {{20, 50}, {50, 30}, {20, 30}, {80, 50}},
     {LEAVES_SQUARE, {50, 30}, {20, 30}, {80 - 60.0 / 14, 50 - 20.0 / 14}}},
    {"BendInsideTheSourceStartsTheLine",
     &TRIANGLE,
     20,
     {{20, 50}, {25, 50}, {80, 50}},
     {{25, 50}, {75, 50}}},
    // A target square covering the source and the bend.
    {"OneBendInsideBothLeavesNothing", &SQUARE, 120, {{20, 50}, {25, 50}, {80, 50}}, {}},
    {"NoBendIsRefused", &TRIANGLE, 20, {{20, 50}, {80, 50}}, {}},
};

class CutBentLine : public ::testing::TestWithParam<BentCase> {};

TEST_P(CutBentLine, CutsTheFirstAndLastSegmentsOnly) {
  const BentCase& c = GetParam();
  DrawnOutlines outlines(FRAME);
  outlines.add(shapeAt(&SQUARE, 20, 50, 20));
  outlines.add(shapeAt(c.target, 80, 50, c.targetSide));
  std::vector<PicturePoint> line = c.line;
  EXPECT_EQ(!c.expected.empty(), cutBentLine(outlines, 0, 1, line));
  ASSERT_EQ(c.expected.size(), line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    EXPECT_NEAR(c.expected[i].x, line[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(c.expected[i].y, line[i].y, 1e-9) << "point " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeCut, CutBentLine, ::testing::ValuesIn(BENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
