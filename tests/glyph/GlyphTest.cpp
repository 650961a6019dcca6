// tests/glyph/GlyphTest.cpp: the glyph base: its defaults, the input data it
// takes from the plug-in context, its live count, and the host's public
// anchor around a protected anchor of known shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/gl/Glyph.h"
#include "host/gl/GlyphContext.h"

namespace orl {
namespace {

// A glyph that draws nothing and keeps the Glyph defaults.
class PlainGlyph : public Glyph {
 public:
  // The default of nullptr lets tests build a glyph without any plug-in context.
  explicit PlainGlyph(const PluginContext* context = nullptr) : Glyph(context) {}
  std::string name() const override { return "plain"; }
  std::string group() const override { return ""; }
  std::string author() const override { return "tests"; }
  std::string date() const override { return "22/12/26"; }
  std::string info() const override { return "a glyph for tests"; }
  std::string release() const override { return "1.0"; }
  std::string orlentaRelease() const override { return "5.3.0"; }
  void draw(node, float) override {}
};

// A glyph whose include box is its own: the text box must follow it.
class OwnBoxGlyph : public PlainGlyph {
 public:
  void getIncludeBoundingBox(BoundingBox& box, node n) override {
    // The upper y is the node's id, which shows that the node itself was passed on: node(3) gives
    // an upper corner of (0.25, 3, 0).
    box[0] = Coord(-0.25f, -0.125f, 0.f);
    box[1] = Coord(0.25f, static_cast<float>(n.id), 0.f);
  }
};

// A glyph whose protected anchor is the cube border (the largest component
// scaled to 0.5), and which records the direction it was handed.
class CubeAnchorGlyph : public PlainGlyph {
 public:
  using PlainGlyph::getAnchor;
  // Mutable because the anchor method that writes it is const. The starting value matches no
  // direction in the case table, so an anchor method that was never called shows up as a mismatch.
  mutable Coord handed{-9.f, -9.f, -9.f};

 protected:
  // Declaring this overload hides the inherited getAnchor overloads, which is why the class also
  // has a using-declaration for them.
  Coord getAnchor(const Coord& v) const override {
    handed = v;
    const float m = std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())});
    // The zero vector is returned as it is, which avoids dividing by zero when the direction has
    // no length. Otherwise (2, -1, 0) has m = 2 and a factor of 0.25, giving (0.5, -0.25, 0).
    return m > 0 ? v * (0.5f / m) : v;
  }
};

// Compares floats exactly. The corners used in this file, such as 0.5, 0.125 and 3, have exact
// binary forms, so no tolerance is needed.
void expectBox(const BoundingBox& box, const Coord& lower, const Coord& upper) {
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lower[i], box[0][i]) << "lower corner, component " << i;
    EXPECT_EQ(upper[i], box[1][i]) << "upper corner, component " << i;
  }
}

TEST(GlyphDefaults, IdentityTextsAndFlags) {
  PlainGlyph glyph;
  EXPECT_EQ(":/orlenta/gui/icons/32/plugin_glyph.png", glyph.icon());
  EXPECT_EQ("Node shape", glyph.category());
  EXPECT_EQ(GLYPH_CATEGORY, glyph.category());
  EXPECT_EQ("", glyph.getGroup());
  EXPECT_FALSE(glyph.renderLabel());
  EXPECT_TRUE(glyph.shaderSupported());
  EXPECT_EQ("C++", glyph.programmingLanguage());
  EXPECT_EQ(0, glyph.id());
}

TEST(GlyphDefaults, CategoryConstantsHaveTheHostsTexts) {
  EXPECT_EQ("Algorithm", ALGORITHM_CATEGORY);
  EXPECT_EQ("Property", PROPERTY_ALGORITHM_CATEGORY);
  EXPECT_EQ("Selection", BOOLEAN_ALGORITHM_CATEGORY);
  EXPECT_EQ("Coloring", COLOR_ALGORITHM_CATEGORY);
  EXPECT_EQ("Measure", DOUBLE_ALGORITHM_CATEGORY);
  EXPECT_EQ("Measure", INTEGER_ALGORITHM_CATEGORY);
  EXPECT_EQ("Layout", LAYOUT_ALGORITHM_CATEGORY);
  EXPECT_EQ("Resizing", SIZE_ALGORITHM_CATEGORY);
  EXPECT_EQ("Labeling", STRING_ALGORITHM_CATEGORY);
  EXPECT_EQ("Node shape", GLYPH_CATEGORY);
}

TEST(GlyphDefaults, BoxesAreTheUnitCellForEveryNode) {
  PlainGlyph glyph;
  for (node n : {node(0), node(17), node(4294967294u), node()}) {
    // The box starts with corners far from the expected ones, so a method that left it untouched
    // would fail.
    BoundingBox include(Coord(7.f, 8.f, 9.f), Coord(10.f, 11.f, 12.f));
    glyph.getIncludeBoundingBox(include, n);
    expectBox(include, Coord(-0.5f, -0.5f, -0.5f), Coord(0.5f, 0.5f, 0.5f));
    BoundingBox text;
    glyph.getTextBoundingBox(text, n);
    expectBox(text, Coord(-0.5f, -0.5f, -0.5f), Coord(0.5f, 0.5f, 0.5f));
  }
}

TEST(GlyphDefaults, TextBoxFollowsAnOverriddenIncludeBox) {
  OwnBoxGlyph glyph;
  // The call goes through the base type and OwnBoxGlyph overrides only the include box, so the
  // text box can match it only if the base computes it with a virtual call.
  Glyph& base = glyph;
  BoundingBox text;
  base.getTextBoundingBox(text, node(3));
  expectBox(text, Coord(-0.25f, -0.125f, 0.f), Coord(0.25f, 3.f, 0.f));
}

TEST(GlyphConstruction, InputDataComesFromAGlyphContextOnly) {
  int storage = 0;  // stands for the host's input data: only its address matters
  // The pointer is only compared, never followed by the test, so it need not point to a real
  // GlGraphInputData.
  auto* data = reinterpret_cast<GlGraphInputData*>(&storage);
  GlyphContext context(data);
  EXPECT_EQ(data, PlainGlyph(&context).getInputData());
  // A context of the base kind carries no input data, so the glyph must tell the two kinds apart
  // and end up with a null pointer.
  PluginContext otherKind;
  EXPECT_EQ(nullptr, PlainGlyph(&otherKind).getInputData());
  EXPECT_EQ(nullptr, PlainGlyph(nullptr).getInputData());
  GlyphContext empty;
  EXPECT_EQ(nullptr, PlainGlyph(&empty).getInputData());
}

TEST(GlyphConstruction, LiveGlyphsAreCountedUntilDeletedThroughTheBase) {
  // The count covers the whole process, so the test checks differences from this starting value,
  // not absolute numbers.
  const unsigned int before = Glyph::liveGlyphs();
  // Held as Plugin, so reset deletes through the base pointer. The count falls only if that
  // reaches the Glyph destructor.
  std::unique_ptr<Plugin> first(new PlainGlyph);
  std::unique_ptr<Plugin> second(new CubeAnchorGlyph);
  EXPECT_EQ(before + 2, Glyph::liveGlyphs());
  first.reset();
  EXPECT_EQ(before + 1, Glyph::liveGlyphs());
  second.reset();
  EXPECT_EQ(before, Glyph::liveGlyphs());
}

// One row for both anchor suites. Only the cube suite reads the handed column, because PlainGlyph
// does not record the direction it gets.
struct AnchorCase {
  const char* name;
  Coord center;
  Coord from;
  Coord scale;
  double rotation;
  Coord handed;  // the direction the protected anchor must receive
  Coord anchor;  // the public anchor's answer
};

// The public anchor takes from - center, undoes the rotation, divides by the scale, asks the
// protected anchor, then goes back the same way. For QuarterTurnPutsTheLongSideUp, (0, 3, 0) turns
// back to (3, 0, 0) and becomes (0.75, 0, 0) in the cell. The cube border gives (0.5, 0, 0),
// scaled to (2, 0, 0) and turned to (0, 2, 0). A scale component of 0 must yield 0 in that
// direction instead of an infinite value, as in FlatNodeWithZeroDepth, where z 8 against 5 is
// handed on as 0.
const AnchorCase kCubeAnchorCases[] = {
    {"UnitNodeAtOrigin", {0, 0, 0}, {2, -1, 0}, {1, 1, 1}, 0, {2, -1, 0}, {0.5f, -0.25f, 0}},
    {"MovedAndScaledNode", {10, 20, 0}, {14, 20, 0}, {2, 2, 2}, 0, {2, 0, 0}, {11, 20, 0}},
    {"WideNodeMeetsItsSide", {0, 0, 0}, {0, 3, 0}, {4, 1, 1}, 0, {0, 3, 0}, {0, 0.5f, 0}},
    {"WideNodeMeetsItsEnd", {0, 0, 0}, {9, 0, 0}, {4, 1, 1}, 0, {2.25f, 0, 0}, {2, 0, 0}},
    {"QuarterTurnPutsTheLongSideUp", {0, 0, 0}, {0, 3, 0}, {4, 1, 1}, 90, {0.75f, 0, 0}, {0, 2, 0}},
    {"HalfTurn", {1, 1, 0}, {3, 1, 0}, {1, 1, 1}, 180, {-2, 0, 0}, {1.5f, 1, 0}},
    {"NegativeTurn", {0, 0, 0}, {2, 0, 0}, {1, 2, 1}, -90, {0, 1, 0}, {1, 0, 0}},
    {"DiagonalThroughACorner", {0, 0, 0}, {4, 4, 0}, {2, 2, 1}, 0, {2, 2, 0}, {1, 1, 0}},
    {"FlatNodeWithZeroDepth", {0, 0, 5}, {4, 0, 8}, {2, 2, 0}, 0, {2, 0, 0}, {1, 0, 5}},
    {"ZeroWidthNode", {0, 0, 0}, {5, 5, 0}, {0, 1, 1}, 0, {0, 5, 0}, {0, 0.5f, 0}},
    {"ZeroSizeNodeAnchorsAtItsCentre", {3, 4, 5}, {9, 9, 9}, {0, 0, 0}, 0, {0, 0, 0}, {3, 4, 5}},
    {"FromTheCentreItself", {3, 4, 0}, {3, 4, 0}, {2, 2, 2}, 30, {0, 0, 0}, {3, 4, 0}},
    {"NegativeSizeMirrors", {0, 0, 0}, {4, 0, 0}, {-2, 1, 1}, 0, {-2, 0, 0}, {1, 0, 0}},
};

class CubeAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(CubeAnchor, DirectionGoesIntoTheCellAndTheAnswerComesBack) {
  const AnchorCase& c = GetParam();
  CubeAnchorGlyph glyph;
  // The anchor is asked for through the base, as a host would do, while the recorded direction is
  // read from the concrete glyph.
  const Glyph& base = glyph;
  const Coord anchor = base.getAnchor(c.center, c.from, c.scale, c.rotation);
  for (size_t i = 0; i < 3; ++i) {
    // The tolerance absorbs float rounding from the sines, cosines and divisions. Checking the
    // handed direction as well as the answer shows which half of the conversion is wrong when a
    // row fails.
    EXPECT_NEAR(c.handed[i], glyph.handed[i], 1e-5) << "handed, component " << i;
    EXPECT_NEAR(c.anchor[i], anchor[i], 1e-5) << "anchor, component " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Glyph, CubeAnchor, ::testing::ValuesIn(kCubeAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses exact equality where the table allows 1e-5: with no rotation, a unit scale and a centre at
// the origin, the conversion must add no rounding. The direction along z is one that a turn in the
// plane leaves alone.
TEST(GlyphAnchor, UnrotatedUnitNodeAnswersExactly) {
  CubeAnchorGlyph glyph;
  const Glyph& base = glyph;
  const Coord anchor = base.getAnchor(Coord(0, 0, 0), Coord(0, 0, -3), Coord(1, 1, 1), 0);
  EXPECT_EQ(0.f, anchor.x());
  EXPECT_EQ(0.f, anchor.y());
  EXPECT_EQ(-0.5f, anchor.z());
}

// The default anchor shortens the direction in the cell to length 0.5. (3, 4, 0) has length 5 and
// becomes (0.3, 0.4, 0). For the stretched node, 6 / 4 = 1.5 shortens to 0.5, and scaling by 4
// gives 2. A zero direction stays zero, so the answer is the centre.
const AnchorCase kDefaultAnchorCases[] = {
    {"UnitNode", {0, 0, 0}, {3, 4, 0}, {1, 1, 1}, 0, {3, 4, 0}, {0.3f, 0.4f, 0}},
    {"EllipseOfAStretchedNode", {0, 0, 0}, {6, 0, 0}, {4, 2, 1}, 0, {1.5f, 0, 0}, {2, 0, 0}},
    {"MovedNode", {1, 2, 3}, {1, 7, 3}, {2, 2, 2}, 0, {0, 2.5f, 0}, {1, 3, 3}},
    {"FromTheCentreItself", {1, 2, 3}, {1, 2, 3}, {1, 1, 1}, 45, {0, 0, 0}, {1, 2, 3}},
};

// The host's own protected anchor: the sphere inscribed in the cell.
class DefaultAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(DefaultAnchor, LiesOnTheInscribedSphere) {
  const AnchorCase& c = GetParam();
  PlainGlyph glyph;
  // PlainGlyph does not override the protected anchor, so this call reaches the base's own
  // version.
  const Coord anchor = glyph.getAnchor(c.center, c.from, c.scale, c.rotation);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(c.anchor[i], anchor[i], 1e-5) << "component " << i;
}

INSTANTIATE_TEST_SUITE_P(Glyph, DefaultAnchor, ::testing::ValuesIn(kDefaultAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl
