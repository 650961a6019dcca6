// tests/render/scene/LabelLayoutTest.cpp: the label font, its glyph atlas, and labels shaped and
// centred as glyph quads.
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "render/raster/LabelCompositing.h"
#include "render/scene/LabelLayout.h"
#include "tests/support/Picture.h"

namespace orl::render {
namespace {

// The glyph indices HarfBuzz shapes text into with font.
std::vector<unsigned> shapedGlyphs(const LabelFont& font, const std::string& text) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font.shapingFont(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  std::vector<unsigned> glyphs;
  for (unsigned i = 0; i < count; ++i) glyphs.push_back(infos[i].codepoint);
  hb_buffer_destroy(buffer);
  return glyphs;
}

class LabelLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path, error;
    ASSERT_TRUE(findLabelFont(path, error)) << error;
    ASSERT_TRUE(font.open(path, 12, error)) << error;
    atlas = std::make_unique<GlyphAtlas>(font);
  }

  // The quads of the last label added.
  std::vector<GlyphQuad> lastQuads(const LabelLayout& layout) {
    const PlacedLabel& label = layout.labels().back();
    return std::vector<GlyphQuad>(layout.quads().begin() + label.firstQuad,
                                  layout.quads().begin() + label.firstQuad + label.quadCount);
  }

  LabelFont font;
  std::unique_ptr<GlyphAtlas> atlas;
};

TEST_F(LabelLayoutTest, DefaultFontCoversLatinGreekAndCyrillic) {
  for (const std::string text : {"Zoë Ångström", "Αθήνα Ωμέγα", "Москва Ёлка"})
    for (unsigned glyph : shapedGlyphs(font, text)) EXPECT_NE(0u, glyph) << text << ": .notdef";
}

TEST_F(LabelLayoutTest, AccentsComposeAsTheFontDrawsThem) {
  // Greek epsilon with tonos and Cyrillic short i, written as a letter and a combining mark:
  // shaped into the same single glyph as the precomposed letter.
  EXPECT_EQ(shapedGlyphs(font, "\u03AD"), shapedGlyphs(font, "\u03B5\u0301"));
  EXPECT_EQ(1u, shapedGlyphs(font, "\u03B5\u0301").size());
  EXPECT_EQ(shapedGlyphs(font, "\u0439"), shapedGlyphs(font, "\u0438\u0306"));
  EXPECT_EQ(1u, shapedGlyphs(font, "\u0438\u0306").size());
}

TEST_F(LabelLayoutTest, KerningTightensAPair) {
  LabelLayout layout(font, *atlas, 200, 100);
  layout.add("A", {50, 50}, Color());
  layout.add("V", {50, 50}, Color());
  layout.add("AV", {50, 50}, Color());
  const auto& labels = layout.labels();
  EXPECT_LT(labels[2].width, labels[0].width + labels[1].width);
}

TEST_F(LabelLayoutTest, LineIsCentredOnThePoint) {
  LabelLayout layout(font, *atlas, 200, 100);
  layout.add("Hello, Wörld", {100, 50}, Color(1, 2, 3, 255));
  const PlacedLabel& label = layout.labels().back();
  EXPECT_EQ("Hello, Wörld", label.text);
  EXPECT_EQ(12, label.size);
  EXPECT_EQ(1, label.color.getR());
  EXPECT_NEAR(100, label.origin.x + label.width / 2, 0.5);
  // Ink spans from the capitals' top to the comma's tail, about centred on y = 50.
  const std::vector<GlyphQuad> quads = lastQuads(layout);
  ASSERT_EQ(11u, quads.size()) << "one quad per inked glyph; the space has none";
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const GlyphQuad& q : quads) {
    left = std::min(left, q.left), right = std::max(right, q.right);
    top = std::min(top, q.top), bottom = std::max(bottom, q.bottom);
    EXPECT_EQ(q.left, std::round(q.left)) << "on whole pixels";
    EXPECT_EQ(q.top, std::round(q.top));
  }
  EXPECT_NEAR(100, (left + right) / 2, 2);
  EXPECT_NEAR(50, (top + bottom) / 2, 3);
  EXPECT_LT(right - left, 100);
  EXPECT_GT(right - left, 50);
}

TEST_F(LabelLayoutTest, QuadsPointAtTheGlyphsInkInTheAtlas) {
  LabelLayout layout(font, *atlas, 200, 100);
  layout.add("oo", {100, 50}, Color());
  layout.add("o", {20, 20}, Color());
  const auto& quads = layout.quads();
  ASSERT_EQ(3u, quads.size());
  EXPECT_EQ(quads[0].atlasX, quads[1].atlasX) << "one glyph, rasterised once";
  EXPECT_EQ(quads[0].atlasY, quads[2].atlasY);
  EXPECT_EQ(quads[0].right - quads[0].left, quads[2].right - quads[2].left);
  EXPECT_GT(quads[1].left, quads[0].left);
  // The bitmap in the atlas has ink, and the atlas holds it whole.
  const GlyphQuad& q = quads[0];
  const int w = static_cast<int>(q.right - q.left);
  const int h = static_cast<int>(q.bottom - q.top);
  ASSERT_LE(q.atlasY + h, atlas->height());
  int ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ink = std::max<int>(ink, atlas->pixels()[(q.atlasY + y) * atlas->width() + q.atlasX + x]);
  EXPECT_GT(ink, 200) << "the glyph's strokes are inked";
}

TEST_F(LabelLayoutTest, LabelsOutsideThePictureGetNoQuads) {
  LabelLayout layout(font, *atlas, 200, 100);
  layout.add("far", {-500, 50}, Color());
  layout.add("below", {100, 400}, Color());
  layout.add("edge", {0, 50}, Color());  // half in the picture
  ASSERT_EQ(3u, layout.labels().size());
  EXPECT_EQ(0u, layout.labels()[0].quadCount);
  EXPECT_EQ(0u, layout.labels()[1].quadCount);
  EXPECT_EQ(4u, layout.labels()[2].quadCount);
}

TEST_F(LabelLayoutTest, EmptyAndBrokenTexts) {
  LabelLayout layout(font, *atlas, 200, 100);
  layout.add("", {100, 50}, Color());
  EXPECT_TRUE(layout.labels().empty());
  layout.add("a\xff\xfe", {100, 50}, Color());
  ASSERT_EQ(1u, layout.labels().size());
  EXPECT_GE(layout.labels()[0].quadCount, 1u);
}

TEST_F(LabelLayoutTest, CompositedInTheLabelsColourAndClippedToThePicture) {
  // A 40 x 20 picture of white; one label centred on it, one cut by its left side and one by
  // its lower right corner.
  const int width = 40, height = 20;
  std::vector<unsigned char> rgba(width * height * 4, 255);
  LabelLayout layout(font, *atlas, width, height);
  layout.add("Hi", {20, 10}, Color(0, 0, 255, 255));
  layout.add("Wide", {1, 10}, Color(0, 0, 255, 255));
  layout.add("Low", {39, 19}, Color(0, 0, 255, 255));
  compositeLabels(layout, *atlas, width, height, rgba);
  size_t blue = 0, other = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i] == 255 && rgba[i + 1] == 255) continue;  // white
    if (rgba[i] == rgba[i + 1] && rgba[i + 2] == 255)
      ++blue;  // white blended with blue
    else
      ++other;
  }
  EXPECT_GT(blue, 20u);
  EXPECT_EQ(0u, other) << "only the label's colour over the white";
  EXPECT_EQ(255, testsupport::Picture(width, height, rgba).atTop(20, 10).getA())
      << "alpha stays opaque";
}

// Enough labels for the picture to be composited in stripes on several threads: every pixel
// comes out as laying the labels over it one at a time, in their order, would leave it, also
// where labels overlap and straddle two stripes.
TEST_F(LabelLayoutTest, ManyOverlappingLabelsCompositeInTheirOrder) {
  const int width = 160, height = 512;
  const Color colours[] = {Color(220, 20, 20, 255), Color(20, 40, 200, 160),
                           Color(20, 160, 60, 255)};
  std::vector<std::pair<PicturePoint, Color>> placed;
  for (int i = 0; i < 3000; ++i)
    placed.push_back({{static_cast<double>(i * 7 % width), static_cast<double>(i * 13 % height)},
                      colours[i % 3]});
  LabelLayout all(font, *atlas, width, height);
  for (const auto& [centre, colour] : placed) all.add("WMW", centre, colour);
  ASSERT_GT(all.quads().size(), 8000u) << "enough quads for several threads";
  std::vector<unsigned char> together(width * height * 4, 255);
  compositeLabels(all, *atlas, width, height, together);
  std::vector<unsigned char> oneByOne(width * height * 4, 255);
  for (const auto& [centre, colour] : placed) {
    LabelLayout one(font, *atlas, width, height);
    one.add("WMW", centre, colour);
    compositeLabels(one, *atlas, width, height, oneByOne);
  }
  size_t differing = 0;
  for (size_t i = 0; i < together.size(); ++i) differing += together[i] != oneByOne[i];
  EXPECT_EQ(0u, differing);
  size_t inked = 0;
  for (size_t i = 0; i < together.size(); i += 4) inked += together[i + 1] != 255;
  EXPECT_GT(inked, together.size() / 8) << "the labels cover much of the picture";
}

TEST(LabelFont, RefusesWhatIsNoFont) {
  LabelFont font;
  std::string error;
  EXPECT_FALSE(font.open("/nonexistent/font.ttf", 12, error));
  EXPECT_EQ("cannot read font '/nonexistent/font.ttf'; expected a TrueType or OpenType font file",
            error);
  EXPECT_FALSE(font.isOpen());
  std::string path;
  ASSERT_TRUE(findLabelFont(path, error)) << error;
  EXPECT_FALSE(font.open(path, 0, error));
  EXPECT_EQ("font size 0; expected a number of pixels above 0", error);
}

}  // namespace
}  // namespace orl::render
