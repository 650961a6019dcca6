// tests/render/input/ColorTextTest.cpp: CSS colour names and hexadecimal colours.
#include <gtest/gtest.h>

#include "render/input/ColorText.h"

namespace orl::render {
namespace {

struct ColorCase {
  const char* name;
  const char* text;
  bool ok;
  Color expected;
};

const ColorCase COLOR_CASES[] = {
    {"Name", "blue", true, {0, 0, 255, 255}},
    {"NameFirstInTheTable", "aliceblue", true, {240, 248, 255, 255}},
    {"NameLastInTheTable", "yellowgreen", true, {154, 205, 50, 255}},
    {"NameInCapitals", "Orange", true, {255, 165, 0, 255}},
    {"NameWithSpaceAround", "  rebeccapurple\n", true, {102, 51, 153, 255}},
    {"GreyAndGray", "darkgrey", true, {169, 169, 169, 255}},
    {"Transparent", "transparent", true, {0, 0, 0, 0}},
    {"ThreeDigits", "#f80", true, {255, 136, 0, 255}},
    {"FourDigits", "#f808", true, {255, 136, 0, 136}},
    {"SixDigits", "#3cB44b", true, {60, 180, 75, 255}},
    {"EightDigits", "#11223344", true, {17, 34, 51, 68}},
    {"UnknownName", "bluish", false, {}},
    {"NameWithTextAfter", "blue green", false, {}},
    {"FiveDigits", "#12345", false, {}},
    {"NotHexadecimal", "#12345g", false, {}},
    {"HashAlone", "#", false, {}},
    {"Empty", "", false, {}},
    {"HostForm", "(1,2,3,4)", false, {}},
};

class WebColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(WebColor, ReadsOrRefuses) {
  const ColorCase& c = GetParam();
  Color color(9, 9, 9, 9);
  ASSERT_EQ(c.ok, parseWebColor(c.text, color)) << '"' << c.text << '"';
  const Color expected = c.ok ? c.expected : Color(9, 9, 9, 9);
  EXPECT_EQ(expected.getR(), color.getR());
  EXPECT_EQ(expected.getG(), color.getG());
  EXPECT_EQ(expected.getB(), color.getB());
  EXPECT_EQ(expected.getA(), color.getA());
}

INSTANTIATE_TEST_SUITE_P(Texts, WebColor, ::testing::ValuesIn(COLOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
