// plugin/PolygonGlyph.h: the "2D - Polygon" node shape and its factory.
//
// PolygonGlyph draws a node as the polygon of the node's point list (the
// graph's "viewCoords" property), fitted into the unit square. It adds no
// data to Glyph: everything it reads comes from the host's rendering input
// data held by the Glyph base. The host creates glyphs through the one
// factory object PolygonGlyphFactoryInitializer, which the library registers
// with the host's registry when it is loaded, and owns what it creates.
// Bodies, and the library's load-time order: plugin/PolygonGlyph.cpp.
#ifndef ORLENTA_PLUGIN_POLYGONGLYPH_H
#define ORLENTA_PLUGIN_POLYGONGLYPH_H

#include <string>

#include "host/core/FactoryInterface.h"
#include "host/core/PluginContext.h"
#include "host/gl/Glyph.h"

class PolygonGlyph : public orl::Glyph {
 public:
  explicit PolygonGlyph(const orl::PluginContext* context);
  ~PolygonGlyph() override;

  std::string name() const override;
  std::string group() const override;
  std::string author() const override;
  std::string date() const override;
  std::string info() const override;
  std::string release() const override;
  std::string orlentaRelease() const override;
  int id() const override;

  void draw(orl::node n, float lod) override;
};

class PolygonGlyphFactory : public orl::FactoryInterface {
 public:
  // A new PolygonGlyph built from context, owned by the caller.
  orl::Plugin* createPluginObject(orl::PluginContext* context) override;
};

// The library's single factory; registered at load, never unregistered.
extern PolygonGlyphFactory PolygonGlyphFactoryInitializer;

#endif  // ORLENTA_PLUGIN_POLYGONGLYPH_H
