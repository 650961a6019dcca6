// host/gl/GlComplexPolygon.cpp: odd-rule fill (a fan for convex outlines, the tessellator for the
// rest) and line-loop outline, with only the GL state changes the polygon needs.
#define GL_GLEXT_PROTOTYPES 1
#include "host/gl/GlComplexPolygon.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>

#include "host/core/Diagnostics.h"
#include "host/gl/PolygonRecorder.h"
#include "host/gl/TextureCache.h"

namespace orl {
namespace {

GlComplexPolygonObserver* installedObserver = nullptr;  // not owned

using Vertex = std::array<GLdouble, 3>;

// What the tessellator callbacks share during one fill.
struct Tessellation {
  bool textured = false;
  // Vertices the tessellator made where edges cross. A deque keeps their addresses while it
  // grows; they must live until gluTessEndPolygon returns.
  std::deque<Vertex> crossings;
  GLenum error = 0;  // the first tessellation error, 0 for none
};

void GLAPIENTRY tessBegin(GLenum primitive) { glBegin(primitive); }

void GLAPIENTRY tessEnd() { glEnd(); }

void GLAPIENTRY tessVertex(void* vertexData, void* polygonData) {
  const GLdouble* v = static_cast<const GLdouble*>(vertexData);
  // The polygon's points lie in the unit square the texture covers.
  if (static_cast<Tessellation*>(polygonData)->textured) glTexCoord2d(v[0], v[1]);
  glVertex3dv(v);
}

void GLAPIENTRY tessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                            void** outData, void* polygonData) {
  Tessellation* tessellation = static_cast<Tessellation*>(polygonData);
  tessellation->crossings.push_back({coords[0], coords[1], coords[2]});
  *outData = tessellation->crossings.back().data();
}

void GLAPIENTRY tessError(GLenum code, void* polygonData) {
  Tessellation* tessellation = static_cast<Tessellation*>(polygonData);
  if (tessellation->error == 0) tessellation->error = code;
}

template <typename Callback>
void setCallback(GLUtesselator* tess, GLenum which, Callback callback) {
  gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

struct TessDeleter {
  void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

// The GLU tessellator of one fill, set up on first use (callbacks, odd rule, normal), with the
// fill's scratch lists. One per fill rather than one per thread: a thread-local object with a
// destructor in this library makes LeakSanitizer's scan of dynamic thread-local storage crash at
// process exit, and convex outlines, the common case, never reach the tessellator anyway.
struct FillTessellator {
  // The tessellator, made on first use; null when there is no memory for one.
  GLUtesselator* get() {
    if (!tess) {
      tess.reset(gluNewTess());
      if (!tess) return nullptr;
      setCallback(tess.get(), GLU_TESS_BEGIN, tessBegin);
      setCallback(tess.get(), GLU_TESS_END, tessEnd);
      setCallback(tess.get(), GLU_TESS_VERTEX_DATA, tessVertex);
      setCallback(tess.get(), GLU_TESS_COMBINE_DATA, tessCombine);
      setCallback(tess.get(), GLU_TESS_ERROR_DATA, tessError);
      gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
      gluTessNormal(tess.get(), 0, 0, 1);  // a flat polygon seen from +z: no normal to guess
    }
    return tess.get();
  }

  std::unique_ptr<GLUtesselator, TessDeleter> tess;
  Tessellation tessellation;
  std::vector<Vertex> vertices;
};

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

// True when the points, all at one z, go round a convex outline once: every turn the same way
// (repeated points and straight runs aside), no reversal, and the edges' x and y directions each
// change sign at most twice, which rules out a star that winds round more than once. Such an
// outline's odd-rule interior is the outline itself, which a triangle fan covers exactly.
bool convexOutline(const std::vector<Coord>& points) {
  const size_t n = points.size();
  if (n < 3) return false;
  const float z = points[0].z();
  for (const Coord& p : points)
    if (p.z() != z) return false;
  double previousX = 0, previousY = 0;  // the last edge of non-zero length
  double firstX = 0, firstY = 0;        // the first one
  bool haveEdge = false;
  int turn = 0;
  int xSign = 0, ySign = 0, firstXSign = 0, firstYSign = 0, xFlips = 0, yFlips = 0;
  const auto countFlips = [](double d, int& sign, int& first, int& flips) {
    const int s = d > 0 ? 1 : d < 0 ? -1 : 0;
    if (s == 0) return;
    if (sign == 0)
      first = s;
    else if (s != sign)
      ++flips;
    sign = s;
  };
  // Checks the corner between the previous edge and (dx, dy).
  const auto corner = [&](double dx, double dy) {
    const double cross = previousX * dy - previousY * dx;
    if (cross == 0) return previousX * dx + previousY * dy > 0;  // straight on, or a reversal
    const int s = cross > 0 ? 1 : -1;
    if (turn == 0) turn = s;
    return s == turn;
  };
  for (size_t i = 0; i < n; ++i) {
    const Coord& a = points[i];
    const Coord& b = points[(i + 1) % n];
    const double dx = static_cast<double>(b.x()) - a.x();
    const double dy = static_cast<double>(b.y()) - a.y();
    if (dx == 0 && dy == 0) continue;
    if (haveEdge) {
      if (!corner(dx, dy)) return false;
    } else {
      firstX = dx;
      firstY = dy;
      haveEdge = true;
    }
    countFlips(dx, xSign, firstXSign, xFlips);
    countFlips(dy, ySign, firstYSign, yFlips);
    previousX = dx;
    previousY = dy;
  }
  if (!haveEdge || turn == 0) return false;   // no area
  if (!corner(firstX, firstY)) return false;  // the corner where the outline closes
  if (xSign != firstXSign) ++xFlips;          // the sign changes where the loop closes
  if (ySign != firstYSign) ++yFlips;
  return xFlips <= 2 && yFlips <= 2;
}

}  // namespace

GlComplexPolygonObserver::~GlComplexPolygonObserver() {}

GlComplexPolygon::GlComplexPolygon(const std::vector<Coord>& coords, Color fillColor,
                                   Color outlineColor, int polygonEdgesType,
                                   const std::string& textureName)
    : points(coords),
      fillColor(fillColor),
      outlineColor(outlineColor),
      polygonEdgesType(polygonEdgesType),
      textureName(textureName) {
  if (installedObserver != nullptr) installedObserver->polygonConstructed(*this);
}

GlComplexPolygon::~GlComplexPolygon() {
  if (installedObserver != nullptr) installedObserver->polygonDestroyed(*this);
}

void GlComplexPolygon::setOutlineSize(double size) {
  outlineSize = size;
  if (installedObserver != nullptr) installedObserver->outlineSizeSet(*this, size);
}

void GlComplexPolygon::setObserver(GlComplexPolygonObserver* observer) {
  installedObserver = observer;
}

GlComplexPolygonObserver* GlComplexPolygon::getObserver() { return installedObserver; }

void GlComplexPolygon::draw(float lod, Camera* camera) {
  if (installedObserver != nullptr) installedObserver->polygonDrawn(*this, lod, camera);
  if (points.empty() || !allFinite()) return;
  PolygonRecorder* recorder = PolygonRecorder::current();  // a vector picture is being drawn
  if (recorder != nullptr && !recorder->record(*this)) return;
  TextureCache* cache = TextureCache::current();
  const unsigned int texture =
      textureName.empty() || cache == nullptr ? 0 : cache->texture(textureName);
  PolygonState state;
  state.forPolygons();
  // A texture's own alpha may be below one even where the colour's is not.
  state.blendFor(texture != 0 || fillColor.getA() < 255);
  state.textureFor(texture);
  fill(texture);
  if (outlineSize > 0) {
    state.blendFor(outlineColor.getA() < 255);
    state.textureFor(0);
    state.lineWidthFor(static_cast<GLfloat>(outlineSize));
    outline();
  }
}

// The interior by the odd winding rule, textured when texture is not 0 (texturing is already
// set up). An untextured convex outline is drawn as one triangle fan; every other outline goes
// through the tessellator, whose triangles carry the texture coordinates.
void GlComplexPolygon::fill(unsigned int texture) const {
  glColor4ub(fillColor.getR(), fillColor.getG(), fillColor.getB(), fillColor.getA());
  if (texture == 0 && convexOutline(points)) {
    glBegin(GL_TRIANGLE_FAN);
    for (const Coord& p : points) glVertex3f(p.x(), p.y(), p.z());
    glEnd();
    return;
  }
  FillTessellator fillTessellator;
  GLUtesselator* tess = fillTessellator.get();
  if (tess == nullptr) return;  // no memory for the tessellator: nothing to fill with
  Tessellation& tessellation = fillTessellator.tessellation;
  tessellation.textured = texture != 0;
  tessellation.crossings.clear();
  tessellation.error = 0;
  std::vector<Vertex>& vertices = fillTessellator.vertices;
  vertices.clear();
  for (const Coord& p : points) vertices.push_back({p.x(), p.y(), p.z()});
  gluTessBeginPolygon(tess, &tessellation);
  gluTessBeginContour(tess);
  for (Vertex& v : vertices) gluTessVertex(tess, v.data(), v.data());
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  if (tessellation.error != 0) {
    warning() << "polygon of " << points.size() << " points not filled: the tessellator "
              << "reported '" << reinterpret_cast<const char*>(gluErrorString(tessellation.error))
              << "'; expected one closed outline" << std::endl;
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
