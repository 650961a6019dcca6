// tests/render/input/PointListTextTest.cpp: "viewCoords" texts with two or three components.
#include <gtest/gtest.h>

#include "render/input/PointListText.h"

namespace orl::render {
namespace {

struct PointsCase {
  const char* name;
  const char* text;
  bool ok;
  std::vector<Coord> expected;
};

const PointsCase POINTS_CASES[] = {
    {"ThreeComponents",
     "((0,0,1), (1,0,2), (0,1,3))",
     true,
     {Coord(0, 0, 1), Coord(1, 0, 2), Coord(0, 1, 3)}},
    {"TwoComponents",
     "((0,0),(1,0),(0,1))",
     true,
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(0, 1, 0)}},
    {"TwoComponentsWithSpaces",
     " ( ( 1.5 , -2 ) , (3e1,4) ) ",
     true,
     {Coord(1.5f, -2, 0), Coord(30, 4, 0)}},
    {"MixedComponents", "((1,2),(3,4,5))", true, {Coord(1, 2, 0), Coord(3, 4, 5)}},
    {"EmptyList", "()", true, {}},
    {"OneComponent", "((1),(2))", false, {}},
    {"FourComponents", "((1,2,3,4))", false, {}},
    {"TwoComponentsUnclosed", "((1,2),(3,4)", false, {}},
    {"NotANumber", "((a,b))", false, {}},
};

class PointListTextCase : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointListTextCase, ReadsOrRefuses) {
  const PointsCase& c = GetParam();
  std::vector<Coord> points{Coord(9, 9, 9)};
  ASSERT_EQ(c.ok, parsePointList(c.text, points)) << '"' << c.text << '"';
  const std::vector<Coord> expected = c.ok ? c.expected : std::vector<Coord>{Coord(9, 9, 9)};
  ASSERT_EQ(expected.size(), points.size());
  for (size_t i = 0; i < expected.size(); ++i)
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(expected[i][k], points[i][k]) << i << ',' << k;
}

INSTANTIATE_TEST_SUITE_P(Texts, PointListTextCase, ::testing::ValuesIn(POINTS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
