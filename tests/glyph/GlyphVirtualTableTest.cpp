// tests/glyph/GlyphVirtualTableTest.cpp: the plug-in and glyph bases declare
// their virtual operations in the slots the host calls them through.
#include <gtest/gtest.h>

#include "host/gl/Glyph.h"
#include "tests/support/VirtualSlot.h"

namespace orl {
namespace {

using test::virtualSlot;

// Gives the tests the address of the protected anchor.
class SlotProbe : public Glyph {
 public:
  static long protectedAnchorSlot() {
    return virtualSlot(static_cast<Coord (Glyph::*)(const Coord&) const>(&SlotProbe::getAnchor));
  }
};

TEST(GlyphVirtualTable, OperationsSitInTheHostsSlots) {
  // Slots 0 and 1 are the two destructors; the row numbers of the host's
  // table are the slot numbers plus one.
  EXPECT_EQ(2, virtualSlot(&Glyph::icon));
  EXPECT_EQ(3, virtualSlot(&Glyph::category));
  EXPECT_EQ(4, virtualSlot(&Glyph::name));
  EXPECT_EQ(5, virtualSlot(&Glyph::group));
  EXPECT_EQ(6, virtualSlot(&Glyph::author));
  EXPECT_EQ(7, virtualSlot(&Glyph::date));
  EXPECT_EQ(8, virtualSlot(&Glyph::info));
  EXPECT_EQ(9, virtualSlot(&Glyph::release));
  EXPECT_EQ(10, virtualSlot(&Glyph::orlentaRelease));
  EXPECT_EQ(11, virtualSlot(&Glyph::major));
  EXPECT_EQ(12, virtualSlot(&Glyph::minor));
  EXPECT_EQ(13, virtualSlot(&Glyph::orlentaMajor));
  EXPECT_EQ(14, virtualSlot(&Glyph::orlentaMinor));
  EXPECT_EQ(15, virtualSlot(&Glyph::id));
  EXPECT_EQ(16, virtualSlot(&Glyph::programmingLanguage));
  EXPECT_EQ(17, virtualSlot(&Glyph::getGroup));
  EXPECT_EQ(18, virtualSlot(&Glyph::getIncludeBoundingBox));
  EXPECT_EQ(19, virtualSlot(&Glyph::getTextBoundingBox));
  EXPECT_EQ(20, virtualSlot(&Glyph::draw));
  EXPECT_EQ(21, virtualSlot(static_cast<Coord (Glyph::*)(const Coord&, const Coord&, const Size&,
                                                         const double) const>(&Glyph::getAnchor)));
  EXPECT_EQ(22, virtualSlot(&Glyph::renderLabel));
  EXPECT_EQ(23, virtualSlot(&Glyph::shaderSupported));
  EXPECT_EQ(24, SlotProbe::protectedAnchorSlot());
}

TEST(GlyphVirtualTable, PluginBaseHoldsTheIdentitySlots) {
  EXPECT_EQ(2, virtualSlot(&Plugin::icon));
  EXPECT_EQ(16, virtualSlot(&Plugin::programmingLanguage));
  EXPECT_EQ(-1, virtualSlot(&Glyph::getInputData));
}

}  // namespace
}  // namespace orl
