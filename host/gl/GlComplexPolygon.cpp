// host/gl/GlComplexPolygon.cpp: odd-rule fill (a fan for convex outlines, the stencil parity fill
// for the rest) and line-loop outline, with only the GL state changes the polygon needs.
#define GL_GLEXT_PROTOTYPES 1
#include "host/gl/GlComplexPolygon.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cmath>

#include "host/gl/OddRuleFill.h"
#include "host/gl/OffscreenContext.h"
#include "host/gl/TextureCache.h"

namespace orl {
namespace {

thread_local GlComplexPolygonSink* installedSink = nullptr;  // not owned

// The GL state draw() needs, set only where the context holds another value and put back when
// the polygon is done. Each GL state change ends the driver's current batch of immediate-mode
// vertices, so a polygon drawn into state that is already right costs no state change at all.
// Queries start from the value draw() wants, so without a current context (where GL calls do
// nothing) nothing uninitialised is read.
class PolygonState {
 public:
  PolygonState() { glGetFloatv(GL_CURRENT_COLOR, colour); }

  PolygonState(const PolygonState&) = delete;
  PolygonState& operator=(const PolygonState&) = delete;

  ~PolygonState() {
    if (lineWidthChanged) glLineWidth(lineWidth);
    if (polygonModeChanged) {
      glPolygonMode(GL_FRONT, polygonMode[0]);
      glPolygonMode(GL_BACK, polygonMode[1]);
    }
    if (blendFuncChanged)
      glBlendFuncSeparate(blendFunc[0], blendFunc[1], blendFunc[2], blendFunc[3]);
    if (textureChanged) {
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureBinding));
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnvMode);
      glTexCoord4fv(textureCoords);
    }
    for (Cap& cap : caps)
      if (cap.known && cap.now != cap.before) setCap(cap.name, cap.before);
    glColor4fv(colour);
  }

  // Cull face and lighting off, polygons filled.
  void forPolygons() {
    setEnabled(CULL_FACE, false);
    setEnabled(LIGHTING, false);
    GLint mode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    if (mode[0] != GL_FILL || mode[1] != GL_FILL) {
      polygonMode[0] = static_cast<GLenum>(mode[0]);
      polygonMode[1] = static_cast<GLenum>(mode[1]);
      polygonModeChanged = true;
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
  }

  // Colour blended over what is drawn by its alpha. An opaque colour with blending off gives
  // the same pixels as blending it (source times one, destination times zero), so blending is
  // only turned on where something may be translucent. Blending that is already on is given
  // this function.
  void blendFor(bool translucent) {
    const bool on = enabled(BLEND);
    if (!on && !translucent) return;
    if (!on) setEnabled(BLEND, true);
    if (!blendFuncChecked) {
      blendFuncChecked = true;
      GLint func[4] = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
      glGetIntegerv(GL_BLEND_SRC_RGB, &func[0]);
      glGetIntegerv(GL_BLEND_DST_RGB, &func[1]);
      glGetIntegerv(GL_BLEND_SRC_ALPHA, &func[2]);
      glGetIntegerv(GL_BLEND_DST_ALPHA, &func[3]);
      if (func[0] != GL_SRC_ALPHA || func[1] != GL_ONE_MINUS_SRC_ALPHA || func[2] != GL_SRC_ALPHA ||
          func[3] != GL_ONE_MINUS_SRC_ALPHA) {
        for (int i = 0; i < 4; ++i) blendFunc[i] = static_cast<GLenum>(func[i]);
        blendFuncChanged = true;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
  }

  // texture (not 0) bound, enabled and modulated by the colour; or texturing off (0).
  void textureFor(unsigned int texture) {
    if (texture != 0 && !textureChanged) {
      textureChanged = true;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &textureBinding);
      glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnvMode);
      glGetFloatv(GL_CURRENT_TEXTURE_COORDS, textureCoords);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    setEnabled(TEXTURE_2D, texture != 0);
  }

  void lineWidthFor(GLfloat width) {
    GLfloat current = width;
    glGetFloatv(GL_LINE_WIDTH, &current);
    if (current == width) return;
    if (!lineWidthChanged) {
      lineWidthChanged = true;
      lineWidth = current;
    }
    glLineWidth(width);
  }

 private:
  enum CapIndex { CULL_FACE, LIGHTING, BLEND, TEXTURE_2D, CAP_COUNT };
  struct Cap {
    GLenum name;
    bool known = false;  // before and now hold the context's values
    bool before = false;
    bool now = false;
  };

  static void setCap(GLenum name, bool on) {
    if (on)
      glEnable(name);
    else
      glDisable(name);
  }

  bool enabled(CapIndex index) {
    Cap& cap = caps[index];
    if (!cap.known) {
      cap.known = true;
      cap.before = cap.now = glIsEnabled(cap.name) == GL_TRUE;
    }
    return cap.now;
  }

  void setEnabled(CapIndex index, bool on) {
    if (enabled(index) == on) return;
    caps[index].now = on;
    setCap(caps[index].name, on);
  }

  GLfloat colour[4] = {1, 1, 1, 1};
  std::array<Cap, CAP_COUNT> caps = {
      {Cap{GL_CULL_FACE}, Cap{GL_LIGHTING}, Cap{GL_BLEND}, Cap{GL_TEXTURE_2D}}};
  bool polygonModeChanged = false;
  GLenum polygonMode[2] = {GL_FILL, GL_FILL};
  bool blendFuncChecked = false;
  bool blendFuncChanged = false;
  GLenum blendFunc[4] = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                         GL_ONE_MINUS_SRC_ALPHA};
  bool textureChanged = false;
  GLint textureBinding = 0;
  GLint textureEnvMode = GL_MODULATE;
  GLfloat textureCoords[4] = {0, 0, 0, 1};
  bool lineWidthChanged = false;
  GLfloat lineWidth = 1;
};

}  // namespace

GlComplexPolygonSink::GlComplexPolygonSink() : behind(installedSink) { installedSink = this; }

GlComplexPolygonSink::~GlComplexPolygonSink() { installedSink = behind; }

GlComplexPolygonSink* GlComplexPolygonSink::current() { return installedSink; }

void GlComplexPolygonSink::polygonConstructed(const GlComplexPolygon& polygon) {
  if (behind != nullptr) behind->polygonConstructed(polygon);
}

void GlComplexPolygonSink::outlineSizeSet(const GlComplexPolygon& polygon, double size) {
  if (behind != nullptr) behind->outlineSizeSet(polygon, size);
}

bool GlComplexPolygonSink::polygonDrawn(const GlComplexPolygon& polygon, float lod,
                                        Camera* camera) {
  return behind == nullptr || behind->polygonDrawn(polygon, lod, camera);
}

void GlComplexPolygonSink::polygonDestroyed(const GlComplexPolygon& polygon) {
  if (behind != nullptr) behind->polygonDestroyed(polygon);
}

GlComplexPolygon::GlComplexPolygon(const std::vector<Coord>& coords, Color fillColor,
                                   Color outlineColor, int polygonEdgesType,
                                   const std::string& textureName)
    : points(coords),
      fillColor(fillColor),
      outlineColor(outlineColor),
      polygonEdgesType(polygonEdgesType),
      textureName(textureName) {
  if (installedSink != nullptr) installedSink->polygonConstructed(*this);
}

GlComplexPolygon::~GlComplexPolygon() {
  if (installedSink != nullptr) installedSink->polygonDestroyed(*this);
}

void GlComplexPolygon::setOutlineSize(double size) {
  outlineSize = size;
  if (installedSink != nullptr) installedSink->outlineSizeSet(*this, size);
}

void GlComplexPolygon::draw(float lod, Camera* camera) {
  if (installedSink != nullptr && !installedSink->polygonDrawn(*this, lod, camera)) return;
  if (!drawable()) return;
  TextureCache* cache = TextureCache::current();
  const unsigned int texture =
      textureName.empty() || cache == nullptr ? 0 : cache->texture(textureName);
  PolygonState state;
  state.forPolygons();
  const FillMethod method = fillMethod();
  if (method == FillMethod::STENCIL_PARITY) odd_rule::markOddRuleByStencil(points);
  // A texture's own alpha may be below one even where the colour's is not.
  state.blendFor(texture != 0 || fillColor.getA() < 255);
  state.textureFor(texture);
  fill(method, texture != 0);
  if (outlineSize > 0) {
    state.blendFor(outlineColor.getA() < 255);
    state.textureFor(0);
    // Outline sizes are picture pixels, of which a supersampled framebuffer has several a side.
    state.lineWidthFor(static_cast<GLfloat>(outlineSize) *
                       static_cast<GLfloat>(OffscreenContext::currentSupersampling()));
    outline();
  }
}

// A convex outline is its own odd-rule interior: one fan. A small outline goes to the
// tessellator, whose time is then bounded and which needs none of the stencil passes' state
// changes (each ends the driver's batch of vertices: a graph of small stars draws faster so).
// Any other outline is marked in the stencil buffer in time linear in its points; only a
// context without one falls back to the tessellator.
GlComplexPolygon::FillMethod GlComplexPolygon::fillMethod() const {
  if (odd_rule::convexOutline(points)) return FillMethod::FAN;
  if (points.size() <= odd_rule::SMALL_OUTLINE_POINTS) return FillMethod::TESSELLATION;
  if (odd_rule::stencilAvailable()) return FillMethod::STENCIL_PARITY;
  return FillMethod::TESSELLATION;
}

// The interior by the odd winding rule in the fill colour, textured where asked (texturing is
// already set up). For STENCIL_PARITY the region is already marked.
void GlComplexPolygon::fill(FillMethod method, bool textured) const {
  glColor4ub(fillColor.getR(), fillColor.getG(), fillColor.getB(), fillColor.getA());
  switch (method) {
    case FillMethod::FAN:
      odd_rule::fillFan(points, textured);
      return;
    case FillMethod::STENCIL_PARITY:
      odd_rule::coverMarkedRegion(points, textured);
      return;
    case FillMethod::TESSELLATION:
      odd_rule::fillByTessellation(points, textured);
      return;
  }
}

// The border as a closed line in the outline colour (line width already set).
void GlComplexPolygon::outline() const {
  glColor4ub(outlineColor.getR(), outlineColor.getG(), outlineColor.getB(), outlineColor.getA());
  glBegin(GL_LINE_LOOP);
  for (const Coord& p : points) glVertex3f(p.x(), p.y(), p.z());
  glEnd();
}

bool GlComplexPolygon::allFinite() const {
  for (const Coord& p : points)
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) return false;
  return true;
}

}  // namespace orl
