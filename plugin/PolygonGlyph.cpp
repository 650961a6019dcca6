// plugin/PolygonGlyph.cpp: the polygon glyph's identity and factory, and the
// library's static objects.
//
// The host relies on the order in which loading this library builds its
// static objects, which is their order of definition in this one
// translation unit:
//   1. the iterator-pool managers (plugin/PoolManagers.h, included first);
//   2. the ten category constants (host/core/PluginCategories.h, through
//      Glyph.h), each destroyed again at unload, in reverse order;
//   3. PolygonGlyphFactoryInitializer, initialised as a constant: nothing
//      runs for it but setting its dynamic type, and nothing at unload;
//   4. the registration of that factory with the host's registry, last.
// Any other translation unit of the library that includes Glyph.h would
// build ten more category constants in an unspecified order against these:
// the glyph's code stays in this file.
// clang-format off
#include "plugin/PoolManagers.h"  // first: its statics are built before all others
// clang-format on

#include "plugin/PolygonGlyph.h"

#include "host/core/PluginLister.h"

PolygonGlyph::PolygonGlyph(const orl::PluginContext* context) : orl::Glyph(context) {}

PolygonGlyph::~PolygonGlyph() {}

std::string PolygonGlyph::name() const { return "2D - Polygon"; }
std::string PolygonGlyph::group() const { return ""; }
std::string PolygonGlyph::author() const { return "The Orlenta developers"; }
std::string PolygonGlyph::date() const { return "01/07/09"; }
std::string PolygonGlyph::info() const { return "Polygon"; }
std::string PolygonGlyph::release() const { return "1.0"; }
std::string PolygonGlyph::orlentaRelease() const { return "5.3.0"; }
int PolygonGlyph::id() const { return 29; }

void PolygonGlyph::draw(orl::node /*n*/, float /*lod*/) {
  // Draws nothing yet: drawing the node's polygon comes with the drawing work.
}

orl::Plugin* PolygonGlyphFactory::createPluginObject(orl::PluginContext* context) {
  return new PolygonGlyph(context);
}

PolygonGlyphFactory PolygonGlyphFactoryInitializer;

namespace {
// The library's last static: hands the factory to the host's registry.
const orl::PluginRegistration polygonGlyphRegistration(&PolygonGlyphFactoryInitializer);
}  // namespace
