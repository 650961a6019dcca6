// tests/plugin/PolygonGlyphTest.cpp: the polygon glyph's class, compiled into
// this program from the plug-in's sources so that a test can derive from it.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "host/core/PluginLister.h"
#include "plugin/PolygonGlyph.h"

namespace {

using orl::BoundingBox;
using orl::Coord;
using orl::node;

// The class layout the host relies on.
static_assert(std::is_base_of_v<orl::Glyph, PolygonGlyph>, "a PolygonGlyph is a Glyph");
static_assert(sizeof(PolygonGlyph) == sizeof(orl::Glyph), "PolygonGlyph adds no data members");
static_assert(std::is_empty_v<PolygonGlyphFactory> || sizeof(PolygonGlyphFactory) == sizeof(void*),
              "the factory has no data members");
static_assert(!std::has_virtual_destructor_v<PolygonGlyphFactory>,
              "the factory has no virtual destructor");
static_assert(std::is_trivially_destructible_v<PolygonGlyphFactory>,
              "no destruction is registered for the factory object");

// A glyph derived from the polygon glyph with an include box of its own.
class SmallerPolygonGlyph : public PolygonGlyph {
 public:
  SmallerPolygonGlyph() : PolygonGlyph(nullptr) {}
  void getIncludeBoundingBox(BoundingBox& box, node) override {
    box[0] = Coord(-0.25f, -0.5f, 0.f);
    box[1] = Coord(0.25f, 0.125f, 0.f);
  }
};

TEST(PolygonGlyphClass, TextBoxFollowsAnOverriddenIncludeBox) {
  SmallerPolygonGlyph derived;
  orl::Glyph& glyph = derived;
  BoundingBox text(Coord(9.f, 9.f, 9.f), Coord(9.f, 9.f, 9.f));
  glyph.getTextBoundingBox(text, node(5));
  EXPECT_EQ(-0.25f, text[0].x());
  EXPECT_EQ(-0.5f, text[0].y());
  EXPECT_EQ(0.f, text[0].z());
  EXPECT_EQ(0.25f, text[1].x());
  EXPECT_EQ(0.125f, text[1].y());
  EXPECT_EQ(0.f, text[1].z());
}

TEST(PolygonGlyphClass, LoadingRegisteredTheFactoryObject) {
  // The plug-in's sources are part of this program: its static
  // initialisation registered the factory before main.
  ASSERT_TRUE(orl::PluginLister::pluginExists("2D - Polygon"));
  std::unique_ptr<orl::Plugin> plugin(orl::PluginLister::getPluginObject("2D - Polygon", nullptr));
  ASSERT_NE(nullptr, dynamic_cast<PolygonGlyph*>(plugin.get()));
  EXPECT_EQ("Node shape", orl::PluginLister::pluginInformation("2D - Polygon")->category);
}

TEST(PolygonGlyphClass, FactoryObjectMakesNewGlyphs) {
  const unsigned int before = orl::Glyph::liveGlyphs();
  std::unique_ptr<orl::Plugin> a(PolygonGlyphFactoryInitializer.createPluginObject(nullptr));
  std::unique_ptr<orl::Plugin> b(PolygonGlyphFactoryInitializer.createPluginObject(nullptr));
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(nullptr, dynamic_cast<PolygonGlyph*>(a.get()));
  EXPECT_EQ(before + 2, orl::Glyph::liveGlyphs());
}

}  // namespace
