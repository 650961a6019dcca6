// host/gl/Glyph.h: the base of node shapes ("Node shape" plug-ins).
//
// A glyph draws one node inside the node's unit cell, the cube from -0.5 to
// 0.5 on each axis, after the host has set the model-view matrix to the
// node's position, rotation and size; and it tells where an edge meets the
// node. Its virtual operations follow Plugin's in the table's fixed order.
// The defaults written in this header are part of the glyph declarations and
// are compiled into each glyph library; the constructor, the destructor and
// the public anchor are the host's (host/gl/Glyph.cpp).
// A glyph keeps a pointer to the host's rendering input data, taken from its
// GlyphContext; it owns neither the data nor the context.
#ifndef ORLENTA_HOST_GL_GLYPH_H
#define ORLENTA_HOST_GL_GLYPH_H

#include <string>

#include "host/core/Plugin.h"
#include "host/core/PluginCategories.h"
#include "host/core/PluginContext.h"
#include "types/BoundingBox.h"
#include "types/Node.h"
#include "types/Vector.h"

namespace orl {

class GlGraphInputData;

class Glyph : public Plugin {
 public:
  // Takes the input data of context when it is a GlyphContext; otherwise
  // (a null context included) the glyph has no input data.
  explicit Glyph(const PluginContext* context);
  ~Glyph() override;

  std::string icon() const override { return ":/orlenta/gui/icons/32/plugin_glyph.png"; }
  std::string category() const override { return GLYPH_CATEGORY; }

  // The glyph's group inside its category: none by default.
  virtual std::string getGroup() const { return ""; }
  // The box, in the unit cell, that the glyph's drawing of n stays inside;
  // the whole cell by default.
  virtual void getIncludeBoundingBox(BoundingBox& boundingBox, node /*n*/) {
    boundingBox[0] = Coord(-0.5f, -0.5f, -0.5f);
    boundingBox[1] = Coord(0.5f, 0.5f, 0.5f);
  }
  // The box the node's label is fitted into: the include box, as the
  // glyph's own (possibly overridden) getIncludeBoundingBox gives it.
  virtual void getTextBoundingBox(BoundingBox& boundingBox, node n) {
    getIncludeBoundingBox(boundingBox, n);
  }
  // Draws n into the current GL context, inside the unit cell.
  virtual void draw(node n, float lod) = 0;
  // Where an edge coming from the world-space point from meets the node
  // drawn at nodeCenter with the size scale, rotated by zRotation degrees
  // about z: the direction from the centre is taken into the unit cell
  // (unrotated, divided by the size), given to the protected getAnchor, and
  // the answer is taken back to world space. An axis on which the size is 0
  // contributes nothing (no division by zero); from == nodeCenter gives the
  // centre itself.
  virtual Coord getAnchor(const Coord& nodeCenter, const Coord& from, const Size& scale,
                          const double zRotation) const;
  // Whether the host draws the node's label over the glyph.
  virtual bool renderLabel() { return false; }
  virtual bool shaderSupported() const { return true; }

  // The rendering input data this glyph was made with, or null. Not owned.
  GlGraphInputData* getInputData() const { return inputData; }
  // How many glyph objects exist right now in the process (all classes).
  static unsigned int liveGlyphs();

 protected:
  // The anchor for a direction in the unit cell, on the glyph's border.
  // Default: the point at distance 0.5 from the centre in that direction
  // (the border of the sphere inscribed in the cell); the zero vector
  // itself for the zero vector.
  virtual Coord getAnchor(const Coord& vector) const;

  GlGraphInputData* inputData;  // the host's rendering input data, or null; not owned
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_GLYPH_H
