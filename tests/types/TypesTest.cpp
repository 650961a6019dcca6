// tests/types/TypesTest.cpp: element ids, the point type and its tolerant
// equality, colours and bounding boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <typeinfo>

#include "types/BoundingBox.h"
#include "types/Color.h"
#include "types/Edge.h"
#include "types/Node.h"
#include "types/Vector.h"

namespace orl {
namespace {

// Only the all-ones value fails isValid(), so both ends of the usable range are tried: 0 and
// 4294967294, one below the invalid id.
TEST(ElementIds, DefaultIsTheInvalidAllOnesId) {
  EXPECT_EQ(4294967295u, node().id);
  EXPECT_EQ(4294967295u, edge().id);
  EXPECT_FALSE(node().isValid());
  EXPECT_FALSE(edge(4294967295u).isValid());
  EXPECT_TRUE(node(0).isValid());
  EXPECT_TRUE(edge(4294967294u).isValid());
  EXPECT_EQ(node(3), node(3));
  EXPECT_NE(edge(3), edge(4));
  EXPECT_LT(node(3), node(4));
  EXPECT_EQ(sizeof(unsigned int), sizeof(node));
  // Both hashes return the id unchanged, so a node and an edge with id 17 both hash to 17.
  EXPECT_EQ(std::hash<node>()(node(17)), std::hash<edge>()(edge(17)));
}

TEST(CoordType, IsTheFrameworksVectorTemplateWithASizeTSize) {
  // The string is the Itanium ABI mangling: f is the float component, Lm3E the size 3 as unsigned
  // long, then d and f for OTYPE and DTYPE. Changing a template parameter, or building where
  // size_t is a different type, changes the name.
  EXPECT_STREQ("N3orl6VectorIfLm3EdfEE", typeid(Coord).name());
  EXPECT_EQ(3 * sizeof(float), sizeof(Coord));
}

TEST(CoordType, ToleranceIsTheFloatNearestTheRootOfTwoToTheMinus23) {
  EXPECT_EQ(0.0003452669770922512, POINT_TOLERANCE);
  // The root is rounded to float before being widened again; comparing with the unrounded double
  // root would fail.
  EXPECT_EQ(POINT_TOLERANCE,
            static_cast<double>(static_cast<float>(std::sqrt(std::ldexp(1.0, -23)))));
}

TEST(CoordType, ComponentsAndArithmetic) {
  Coord c(1.5f, -2.f, 4.f);
  EXPECT_EQ(1.5f, c.x());
  EXPECT_EQ(-2.f, c.y());
  EXPECT_EQ(4.f, c.z());
  const Coord twoOnly(7.f, 8.f);
  EXPECT_EQ(0.f, twoOnly.z());
  const Coord sum = c + Coord(0.5f, 2.f, -4.f);
  EXPECT_EQ(2.f, sum.x());
  EXPECT_EQ(0.f, sum.y());
  EXPECT_EQ(0.f, sum.z());
  EXPECT_EQ(5.0, Coord(3.f, 4.f, 0.f).norm());
  std::ostringstream text;
  text << Coord(1.5f, -2.f, 0.f);
  EXPECT_EQ("(1.5,-2,0)", text.str());
}

struct EqualityCase {
  const char* name;
  float a;
  float b;
  bool equal;
};

// The constant is already a float value, so this cast loses nothing and a difference from 0 lands
// exactly on the limit.
const float TOLERANCE_AS_FLOAT = static_cast<float>(0.0003452669770922512);
const float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
const float INF = std::numeric_limits<float>::infinity();

// Both signs of the difference are covered, since operator== tests the upper and lower limits
// separately. The tolerance is absolute: at 16777216 (2^24) neighbouring floats are 2 apart, so
// even adjacent values differ.
const EqualityCase kEqualityCases[] = {
    {"Same", 2.5f, 2.5f, true},
    {"Within", 0.f, 0.0003f, true},
    {"Beyond", 0.f, 0.0004f, false},
    {"ExactlyTheTolerance", 0.f, TOLERANCE_AS_FLOAT, true},
    {"ExactlyTheToleranceBelow", TOLERANCE_AS_FLOAT, 0.f, true},
    {"JustPastTheTolerance", 0.f, std::nextafter(TOLERANCE_AS_FLOAT, 1.f), false},
    {"JustPastTheToleranceBelow", std::nextafter(TOLERANCE_AS_FLOAT, 1.f), 0.f, false},
    {"NotANumberCountsAsEqual", NAN_VALUE, 1.f, true},
    {"InfinityAgainstItself", INF, INF, true},  // inf - inf is not a number
    {"InfinityAgainstAFiniteValue", INF, 1e30f, false},
    {"LargeValuesOneStepApart", 16777216.f, 16777218.f, false},
};

class CoordEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(CoordEquality, EachComponentComparesWithTheTolerance) {
  const EqualityCase& c = GetParam();
  // The other two components stay identical, so the result depends on the axis under test alone.
  for (size_t axis = 0; axis < 3; ++axis) {
    Coord a(1.f, 2.f, 3.f), b(1.f, 2.f, 3.f);
    a[axis] = c.a;
    b[axis] = c.b;
    EXPECT_EQ(c.equal, a == b) << "axis " << axis;
    EXPECT_EQ(!c.equal, a != b) << "axis " << axis;
  }
}

// The row's name becomes the test name's suffix, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Coord, CoordEquality, ::testing::ValuesIn(kEqualityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoordType, EqualityIsNotTransitive) {
  // Each step of 0.0003 is within the tolerance of about 0.000345, but the two together, 0.0006,
  // exceed it.
  const Coord a(0.f, 0.f, 0.f), b(0.0003f, 0.f, 0.f), c(0.0006f, 0.f, 0.f);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(b == c);
  EXPECT_FALSE(a == c);
}

TEST(ColorType, ComponentsDefaultAndText) {
  const Color opaqueBlack;
  EXPECT_EQ(Color(0, 0, 0, 255), opaqueBlack);
  const Color c(255, 128, 0, 7);
  EXPECT_EQ(255, c.getR());
  EXPECT_EQ(128, c.getG());
  EXPECT_EQ(0, c.getB());
  EXPECT_EQ(7, c.getA());
  EXPECT_NE(Color(255, 128, 0, 8), c);
  std::ostringstream text;
  text << c;
  EXPECT_EQ("(255,128,0,7)", text.str());
  EXPECT_EQ(4u, sizeof(Color));
}

TEST(BoundingBoxType, DefaultIsInvalidUntilExpanded) {
  BoundingBox box;
  EXPECT_FALSE(box.isValid());
  // The first point replaces both corners. Merging it into the default corners instead would leave
  // the lower one at (1,1,1), not (1,2,3).
  box.expand(Coord(1.f, 2.f, 3.f));
  EXPECT_TRUE(box.isValid());
  EXPECT_EQ(Coord(1.f, 2.f, 3.f), box[0]);
  EXPECT_EQ(Coord(1.f, 2.f, 3.f), box[1]);
  // Lower x drops from 1 to -1 and upper y rises from 2 to 5; z is unchanged, so the depth stays
  // 0.
  box.expand(Coord(-1.f, 5.f, 3.f));
  EXPECT_EQ(-1.f, box[0].x());
  EXPECT_EQ(2.f, box[0].y());
  EXPECT_EQ(1.f, box[1].x());
  EXPECT_EQ(5.f, box[1].y());
  EXPECT_EQ(2.f, box.width());
  EXPECT_EQ(3.f, box.height());
  EXPECT_EQ(0.f, box.depth());
  EXPECT_EQ(Coord(0.f, 3.5f, 3.f), box.center());
}

TEST(BoundingBoxType, CornersGivenAtConstruction) {
  const BoundingBox cell(Coord(-0.5f, -0.5f, -0.5f), Coord(0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(cell.isValid());
  EXPECT_EQ(1.f, cell.width());
  // One inverted axis, here y from 1 to 0, makes the box invalid; the constructor stores the
  // corners as given, without sorting them.
  EXPECT_FALSE(BoundingBox(Coord(0.f, 1.f, 0.f), Coord(1.f, 0.f, 1.f)).isValid());
}

}  // namespace
}  // namespace orl
