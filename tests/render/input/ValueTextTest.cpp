// tests/render/input/ValueTextTest.cpp: the value readers of orlenta-render.
#include <gtest/gtest.h>

#include <string>

#include "host/core/CoordVectorProperty.h"
#include "render/input/ValueText.h"

namespace orl::render {
namespace {

struct NumberCase {
  const char* name;
  const char* text;
  bool ok;
  double value;
};

const NumberCase NUMBERS[] = {
    {"Whole", "12", true, 12},
    {"Fraction", "-0.25", true, -0.25},
    {"LeadingPoint", ".5", true, 0.5},
    {"TrailingPoint", "3.", true, 3},
    {"PlusSign", "+7.5", true, 7.5},
    {"Exponent", "1e-3", true, 0.001},
    {"UpperExponentWithSign", "2.5E+2", true, 250},
    {"SpacesAround", " \t\n3.5\r\n", true, 3.5},
    {"Largest", "1.7976931348623157e308", true, 1.7976931348623157e308},
    {"Empty", "", false, 0},
    {"OnlySpace", "   ", false, 0},
    {"Comma", "1,5", false, 0},
    {"TrailingText", "3px", false, 0},
    {"TwoNumbers", "1 2", false, 0},
    {"Infinity", "inf", false, 0},
    {"NegativeInfinity", "-infinity", false, 0},
    {"NotANumber", "nan", false, 0},
    {"Overflow", "1e309", false, 0},
    {"Hexadecimal", "0x10", false, 0},
    {"DoubleSign", "+-1", false, 0},
    {"LoneSign", "-", false, 0},
};

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, ReadsOrRejects) {
  const NumberCase& c = GetParam();
  double value = -99;
  ASSERT_EQ(c.ok, parseNumber(c.text, value)) << '"' << c.text << '"';
  EXPECT_EQ(c.ok ? c.value : -99, value);
}

INSTANTIATE_TEST_SUITE_P(ValueText, NumberText, ::testing::ValuesIn(NUMBERS),
                         [](const auto& info) { return std::string(info.param.name); });

struct TripleCase {
  const char* name;
  const char* text;
  bool ok;
  float x, y, z;
};

const TripleCase TRIPLES[] = {
    {"Plain", "(1,2,3)", true, 1, 2, 3},
    {"SpacesEverywhere", " ( -1.5 ,\t2e1 , +0 ) ", true, -1.5f, 20, 0},
    {"Fractions", "(0.1,0.2,0.3)", true, 0.1f, 0.2f, 0.3f},
    {"TwoComponents", "(1,2)", false, 0, 0, 0},
    {"FourComponents", "(1,2,3,4)", false, 0, 0, 0},
    {"NoParentheses", "1,2,3", false, 0, 0, 0},
    {"TrailingText", "(1,2,3)x", false, 0, 0, 0},
    {"EmptyComponent", "(1,,3)", false, 0, 0, 0},
    {"NotANumber", "(nan,0,0)", false, 0, 0, 0},
    {"TooLargeForFloat", "(1e39,0,0)", false, 0, 0, 0},
    {"Empty", "", false, 0, 0, 0},
};

class TripleText : public ::testing::TestWithParam<TripleCase> {};

TEST_P(TripleText, ReadsOrRejects) {
  const TripleCase& c = GetParam();
  Coord value(-9.f, -9.f, -9.f);
  ASSERT_EQ(c.ok, parseTriple(c.text, value)) << '"' << c.text << '"';
  const Coord expected = c.ok ? Coord(c.x, c.y, c.z) : Coord(-9.f, -9.f, -9.f);
  EXPECT_EQ(expected.x(), value.x());
  EXPECT_EQ(expected.y(), value.y());
  EXPECT_EQ(expected.z(), value.z());
}

INSTANTIATE_TEST_SUITE_P(ValueText, TripleText, ::testing::ValuesIn(TRIPLES),
                         [](const auto& info) { return std::string(info.param.name); });

// "viewLayout" and "viewSize" take their numbers as the points of "viewCoords" do: a number is
// accepted in a triple exactly when a point list accepts it (finite ones; a triple must be
// placeable, so "inf" and "nan" are refused there).
TEST(TripleText, AcceptsTheNumbersAPointListAccepts) {
  for (const char* number : {"1", "-2.5", "+.5", "3.", "1e-3", "2E+2", "0", "-0", "1e38", "1e39",
                             "1e-40", "1e-50", "0x10", "1,5", "--1", ".", "+", "1e", "1.5.2"}) {
    const std::string point = std::string("(") + number + ", 0, 0)";
    PointListType::RealType list;
    const bool inList = PointListType::fromString(list, "(" + point + ")");
    Coord value;
    EXPECT_EQ(inList, parseTriple(point, value)) << point;
  }
}

struct ColorCase {
  const char* name;
  const char* text;
  bool ok;
  Color value;
};

const Color UNCHANGED(1, 2, 3, 4);

const ColorCase COLORS[] = {
    {"Components", "(10,20,30,40)", true, Color(10, 20, 30, 40)},
    {"ComponentsWithSpaces", " ( 0 , 255 ,\t7, 255 ) ", true, Color(0, 255, 7, 255)},
    {"HexLower", "#ff8000", true, Color(255, 128, 0, 255)},
    {"HexUpperWithSpaces", "  #A0B1C2\n", true, Color(0xa0, 0xb1, 0xc2, 255)},
    {"ComponentAbove255", "(256,0,0,255)", false, UNCHANGED},
    {"NegativeComponent", "(-1,0,0,255)", false, UNCHANGED},
    {"FractionalComponent", "(1.5,0,0,255)", false, UNCHANGED},
    {"ThreeComponents", "(1,2,3)", false, UNCHANGED},
    {"HexShort", "#fa0", true, Color(255, 170, 0, 255)},
    {"HexTooShort", "#ff", false, UNCHANGED},
    {"HexWithAlpha", "#ff000080", true, Color(255, 0, 0, 128)},
    {"HexBadDigit", "#ff00gg", false, UNCHANGED},
    {"ColourName", "red", true, Color(255, 0, 0, 255)},
    {"UnknownColourName", "reddish", false, UNCHANGED},
    {"Empty", "", false, UNCHANGED},
};

class ColorText : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorText, ReadsOrRejects) {
  const ColorCase& c = GetParam();
  Color value = UNCHANGED;
  ASSERT_EQ(c.ok, parseColor(c.text, value)) << '"' << c.text << '"';
  EXPECT_EQ(c.value, value);
}

INSTANTIATE_TEST_SUITE_P(ValueText, ColorText, ::testing::ValuesIn(COLORS),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  const char* text;
  bool ok;
  int width, height;
};

const SizeCase SIZES[] = {
    {"Square", "1024x1024", true, 1024, 1024},
    {"UpperCross", "640X480", true, 640, 480},
    {"Smallest", "1x1", true, 1, 1},
    {"Largest", "16384x16384", true, 16384, 16384},
    {"SpacesAround", " 20 x 10 ", true, 20, 10},
    {"ZeroWidth", "0x10", false, 7, 7},
    {"TooLarge", "16385x10", false, 7, 7},
    {"Negative", "-5x10", false, 7, 7},
    {"Fraction", "10.5x10", false, 7, 7},
    {"NoCross", "1024", false, 7, 7},
    {"Overflow", "99999999999x1", false, 7, 7},
    {"Empty", "", false, 7, 7},
};

class ImageSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeText, ReadsOrRejects) {
  const SizeCase& c = GetParam();
  int width = 7;
  int height = 7;
  ASSERT_EQ(c.ok, parseImageSize(c.text, width, height)) << '"' << c.text << '"';
  EXPECT_EQ(c.width, width);
  EXPECT_EQ(c.height, height);
}

INSTANTIATE_TEST_SUITE_P(ValueText, ImageSizeText, ::testing::ValuesIn(SIZES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownText, QuotesShortensAndHidesControlCharacters) {
  EXPECT_EQ("\"1,5\"", shownText("1,5"));
  EXPECT_EQ("\"\"", shownText(""));
  EXPECT_EQ("\"a?b?\"", shownText("a\nb\x1b"));
  const std::string sixty(60, 'x');
  EXPECT_EQ('"' + sixty + '"', shownText(sixty));
  EXPECT_EQ('"' + sixty + "...\"", shownText(sixty + "yz"));
}

}  // namespace
}  // namespace orl::render
