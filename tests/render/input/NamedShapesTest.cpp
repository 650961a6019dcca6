// tests/render/input/NamedShapesTest.cpp: the named node shapes and the --shape option's text.
#include <gtest/gtest.h>

#include <cmath>

#include "render/input/NamedShapes.h"

namespace orl::render {
namespace {

struct NamedCase {
  const char* name;
  size_t corners;
  double firstAngle;   // degrees of the first corner from the x axis
  double innerRadius;  // of the odd corners
};

const NamedCase NAMED_CASES[] = {
    {"circle", 32, 90, 1},      {"square", 4, 45, 1},  {"triangle", 3, 90, 1},
    {"diamond", 4, 90, 1},      {"hexagon", 6, 90, 1}, {"octagon", 8, 112.5, 1},
    {"star", 10, 90, 0.381966},
};

class NamedShape : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedShape, RegularCornersCounterClockwiseFromTheFirst) {
  const NamedCase& c = GetParam();
  std::vector<Coord> points;
  ASSERT_TRUE(namedShape(c.name, points));
  ASSERT_EQ(c.corners, points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    const double angle = (c.firstAngle + 360.0 * k / c.corners) * M_PI / 180;
    const double radius = k % 2 == 1 ? c.innerRadius : 1;
    EXPECT_NEAR(radius * std::cos(angle), points[k].x(), 1e-6) << "corner " << k;
    EXPECT_NEAR(radius * std::sin(angle), points[k].y(), 1e-6) << "corner " << k;
    EXPECT_EQ(0, points[k].z());
  }
}

INSTANTIATE_TEST_SUITE_P(Names, NamedShape, ::testing::ValuesIn(NAMED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NamedShapes, UnknownNameLeavesThePointsAlone) {
  std::vector<Coord> points{Coord(1, 2, 3)};
  EXPECT_FALSE(namedShape("Circle", points));
  EXPECT_FALSE(namedShape("", points));
  EXPECT_FALSE(namedShape("pentagon", points));
  ASSERT_EQ(1u, points.size());
  EXPECT_EQ(1, points[0].x());
}

TEST(ShapeOption, NamesAndPointListsOfTwoOrThreeComponents) {
  std::vector<Coord> points;
  std::string error;
  ASSERT_TRUE(parseShapeOption("hexagon", points, error)) << error;
  EXPECT_EQ(6u, points.size());
  ASSERT_TRUE(parseShapeOption("((0,0),(2,0),(1,3))", points, error)) << error;
  ASSERT_EQ(3u, points.size());
  EXPECT_EQ(3, points[2].y());
  ASSERT_TRUE(parseShapeOption("((0,0,1), (2,0,1), (1,3,1), (0,3,1))", points, error)) << error;
  EXPECT_EQ(4u, points.size());
}

TEST(ShapeOption, RefusalsSayWhatWasExpected) {
  std::vector<Coord> points{Coord(7, 7, 7)};
  std::string error;
  EXPECT_FALSE(parseShapeOption("blob", points, error));
  EXPECT_EQ(
      "--shape has \"blob\"; expected circle, square, triangle, diamond, hexagon, octagon "
      "or star, or a point list \"((x,y), (x,y), ...)\"",
      error);
  EXPECT_FALSE(parseShapeOption("((0,0),(1,1))", points, error));
  EXPECT_EQ("--shape has 2 points; expected at least 3 for a polygon", error);
  ASSERT_EQ(1u, points.size());
  EXPECT_EQ(7, points[0].x());
}

}  // namespace
}  // namespace orl::render
