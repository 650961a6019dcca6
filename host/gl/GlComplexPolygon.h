// host/gl/GlComplexPolygon.h: a filled, outlined and optionally textured polygon.
//
// GlComplexPolygon keeps a copy of its points and draws them into the current GL context: the
// fill by the odd winding rule, as one triangle fan for a convex outline, through the GLU
// tessellator for a small other one and by stencil parity otherwise (host/gl/OddRuleFill.h), so
// concave and self-intersecting outlines fill correctly in time linear in their points; then the
// outline as a line loop of the outline size in pixels. A non-empty texture name is a PNG file,
// taken from the current context's TextureCache and mapped over the unit square (s = x, t = y) and
// modulated by the fill colour. GlComplexPolygonSink is the host's one hook: a vector recording
// and the tests install one to see what each polygon was handed and when it was drawn. Owns its
// points; copying is not allowed. Bodies: GlComplexPolygon.cpp
#ifndef ORLENTA_HOST_GL_GLCOMPLEXPOLYGON_H
#define ORLENTA_HOST_GL_GLCOMPLEXPOLYGON_H

#include <string>
#include <vector>

#include "host/gl/GlSimpleEntity.h"
#include "types/Color.h"
#include "types/Vector.h"

namespace orl {

class GlComplexPolygon;

// The polygon entity's one hook, per thread: while a sink lives, it is installed on the thread
// that made it and sees every polygon that thread builds, changes, draws and destroys: after its
// construction, each setOutlineSize, each draw (before drawing), and at the start of its
// destruction; the polygon passed is valid only during the call. A vector recording
// (PolygonRecorder.h) and the tests' observers are sinks. A sink made while another is installed
// on the thread goes in front of it: each event reaches the newer sink first, which hands it on
// to the one behind (these defaults do) or keeps it; the one behind is put back when the newer
// goes. Sinks of one thread must so go in the reverse order of their making. Neither copyable
// nor movable.
class GlComplexPolygonSink {
 public:
  GlComplexPolygonSink();
  virtual ~GlComplexPolygonSink();
  GlComplexPolygonSink(const GlComplexPolygonSink&) = delete;
  GlComplexPolygonSink& operator=(const GlComplexPolygonSink&) = delete;

  // The sink installed on the calling thread; null when there is none.
  static GlComplexPolygonSink* current();

  virtual void polygonConstructed(const GlComplexPolygon& polygon);
  virtual void outlineSizeSet(const GlComplexPolygon& polygon, double size);
  // True when the polygon is to be rasterised as well: false keeps it from the framebuffer (a
  // vector recording that only records).
  virtual bool polygonDrawn(const GlComplexPolygon& polygon, float lod, Camera* camera);
  virtual void polygonDestroyed(const GlComplexPolygon& polygon);

 protected:
  // Installed on the thread before this one, which the defaults hand each event on to; not owned.
  GlComplexPolygonSink* const behind;
};

// GL state: draw() sets the current colour, cull face and lighting (off), polygon mode (fill),
// for outlines that are not convex the stencil test and the lowest stencil bit (the bit's
// values in the polygon's bounding box are 0 afterwards), colour and depth write masks,
// blending (on, with source alpha over one minus source alpha, where the colour or texture may
// be translucent or blending is already on), the line width and texturing only where the
// context holds another value, and afterwards puts back each value it changed, so it leaves
// them as it found them; it does not touch the matrices. State already in place costs no state
// change, which keeps the driver's batch of vertices going from one polygon to the next.
class GlComplexPolygon : public GlSimpleEntity {
 public:
  // The outline size until setOutlineSize is called.
  static constexpr double DEFAULT_OUTLINE_SIZE = 1.0;

  // coords: the outline, in order, taken by copy. polygonEdgesType is kept as given; edges are
  // drawn straight whatever its value. textureName: a PNG file, or empty for none.
  GlComplexPolygon(const std::vector<Coord>& coords, Color fillColor, Color outlineColor,
                   int polygonEdgesType = 0, const std::string& textureName = "");
  GlComplexPolygon(const GlComplexPolygon&) = delete;
  GlComplexPolygon& operator=(const GlComplexPolygon&) = delete;
  ~GlComplexPolygon() override;

  // Width of the outline in pixels; 0 or less draws no outline.
  void setOutlineSize(double size);

  // Fills, then outlines the polygon in the current matrices, once the thread's sink (if any)
  // has seen it and not kept it from the framebuffer. lod and camera are not needed to draw a
  // flat polygon and are only reported to the sink. An empty point list draws nothing; so does
  // a point list with a coordinate that is not finite, which the tessellator cannot order.
  // Without a current OffscreenContext no texture is loaded.
  void draw(float lod, Camera* camera) override;

  // Whether draw() has anything to draw: some points, all finite.
  bool drawable() const { return !points.empty() && allFinite(); }

  const std::vector<Coord>& getPoints() const { return points; }
  Color getFillColor() const { return fillColor; }
  Color getOutlineColor() const { return outlineColor; }
  int getPolygonEdgesType() const { return polygonEdgesType; }
  const std::string& getTextureName() const { return textureName; }
  double getOutlineSize() const { return outlineSize; }

 private:
  enum class FillMethod { FAN, STENCIL_PARITY, TESSELLATION };
  FillMethod fillMethod() const;
  void fill(FillMethod method, bool textured) const;
  void outline() const;
  bool allFinite() const;

  std::vector<Coord> points;
  Color fillColor;
  Color outlineColor;
  int polygonEdgesType;
  std::string textureName;
  double outlineSize = DEFAULT_OUTLINE_SIZE;
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_GLCOMPLEXPOLYGON_H
