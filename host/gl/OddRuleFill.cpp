// host/gl/OddRuleFill.cpp: the fan, the stencil parity fill and the tessellated fill.
#define GL_GLEXT_PROTOTYPES 1
#include "host/gl/OddRuleFill.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>

#include "host/core/Diagnostics.h"
#include "host/gl/ScanlineParity.h"

namespace orl {
namespace odd_rule {
namespace {

constexpr GLuint MARK_BIT = 1;  // the stencil bit that holds a pixel's parity

void vertex(const Coord& p, bool textured) {
  if (textured) glTexCoord2f(p.x(), p.y());  // the points lie in the unit square the texture covers
  glVertex3f(p.x(), p.y(), p.z());
}

// The points' bounding box in x and y, drawn as one quad at the first point's z.
void boundingQuad(const std::vector<Coord>& points, bool textured) {
  float minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
  for (const Coord& p : points) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  const float z = points[0].z();
  glBegin(GL_QUADS);
  vertex(Coord(minX, minY, z), textured);
  vertex(Coord(maxX, minY, z), textured);
  vertex(Coord(maxX, maxY, z), textured);
  vertex(Coord(minX, maxY, z), textured);
  glEnd();
}

// The context's stencil state, taken on construction and put back on destruction.
class SavedStencilState {
 public:
  SavedStencilState() {
    enabled = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    for (Face& face : faces) {
      const bool back = &face == &faces[1];
      glGetIntegerv(back ? GL_STENCIL_BACK_FUNC : GL_STENCIL_FUNC, &face.func);
      glGetIntegerv(back ? GL_STENCIL_BACK_REF : GL_STENCIL_REF, &face.ref);
      glGetIntegerv(back ? GL_STENCIL_BACK_VALUE_MASK : GL_STENCIL_VALUE_MASK, &face.valueMask);
      glGetIntegerv(back ? GL_STENCIL_BACK_FAIL : GL_STENCIL_FAIL, &face.fail);
      glGetIntegerv(back ? GL_STENCIL_BACK_PASS_DEPTH_FAIL : GL_STENCIL_PASS_DEPTH_FAIL,
                    &face.depthFail);
      glGetIntegerv(back ? GL_STENCIL_BACK_PASS_DEPTH_PASS : GL_STENCIL_PASS_DEPTH_PASS,
                    &face.depthPass);
      glGetIntegerv(back ? GL_STENCIL_BACK_WRITEMASK : GL_STENCIL_WRITEMASK, &face.writeMask);
    }
    if (!enabled) glEnable(GL_STENCIL_TEST);
    glStencilMask(MARK_BIT);
  }
  SavedStencilState(const SavedStencilState&) = delete;
  SavedStencilState& operator=(const SavedStencilState&) = delete;
  ~SavedStencilState() {
    const GLenum sides[2] = {GL_FRONT, GL_BACK};
    for (int i = 0; i < 2; ++i) {
      const Face& f = faces[i];
      glStencilFuncSeparate(sides[i], static_cast<GLenum>(f.func), f.ref,
                            static_cast<GLuint>(f.valueMask));
      glStencilOpSeparate(sides[i], static_cast<GLenum>(f.fail), static_cast<GLenum>(f.depthFail),
                          static_cast<GLenum>(f.depthPass));
      glStencilMaskSeparate(sides[i], static_cast<GLuint>(f.writeMask));
    }
    if (!enabled) glDisable(GL_STENCIL_TEST);
  }

 private:
  // Starting values are GL's defaults, kept where there is no context to ask.
  struct Face {
    GLint func = GL_ALWAYS, ref = 0, valueMask = -1;
    GLint fail = GL_KEEP, depthFail = GL_KEEP, depthPass = GL_KEEP, writeMask = -1;
  };
  bool enabled = false;
  std::array<Face, 2> faces;
};

// Colour and depth writes off while the mark is made, as they were afterwards.
class NoColourOrDepthWrites {
 public:
  NoColourOrDepthWrites() {
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
  }
  NoColourOrDepthWrites(const NoColourOrDepthWrites&) = delete;
  NoColourOrDepthWrites& operator=(const NoColourOrDepthWrites&) = delete;
  ~NoColourOrDepthWrites() {
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
  }

 private:
  GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLboolean depthMask = GL_TRUE;
};

// Below this many points the fan is always cheap enough.
constexpr size_t SCANLINE_MIN_POINTS = 32;
// The fan is left to the rasteriser while it covers at most this many times the outline's box.
constexpr double FAN_OVERDRAW_LIMIT = 8;

// The parity mask of an outline whose fan would cover its box many times over, counted row by
// row and written into the mark bit (within the viewport; the bit is already clear in the box).
// False, with nothing written, where the fan is the cheaper way or the outline cannot be placed
// in the window.
bool markedByScanlines(const std::vector<Coord>& points) {
  if (points.size() < SCANLINE_MIN_POINTS) return false;
  WindowOutline outline;
  if (!toWindow(points, outline)) return false;
  const PixelBox box = viewedBox(outline);
  if (fanArea(outline) <= FAN_OVERDRAW_LIMIT * static_cast<double>(std::max(box.area(), 1LL)))
    return false;
  if (box.area() == 0) return true;  // nothing in view to mark
  const std::vector<unsigned char> mask = parityMask(outline, box);
  GLint unpackBuffer = 0;
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  if (unpackBuffer != 0) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glPushAttrib(GL_CURRENT_BIT | GL_PIXEL_MODE_BIT);  // the raster position, zoom and transfer
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelZoom(1, 1);
  glPixelTransferi(GL_INDEX_SHIFT, 0);
  glPixelTransferi(GL_INDEX_OFFSET, 0);
  glPixelTransferi(GL_MAP_STENCIL, GL_FALSE);
  glWindowPos2i(box.x0, box.y0);
  glDrawPixels(box.x1 - box.x0, box.y1 - box.y0, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, mask.data());
  glPopClientAttrib();
  glPopAttrib();
  if (unpackBuffer != 0) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer));
  return true;
}

}  // namespace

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

bool stencilAvailable() {
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  return bits > 0;
}

void fillFan(const std::vector<Coord>& points, bool textured) {
  glBegin(GL_TRIANGLE_FAN);
  for (const Coord& p : points) vertex(p, textured);
  glEnd();
}

void markOddRuleByStencil(const std::vector<Coord>& points) {
  SavedStencilState stencil;
  NoColourOrDepthWrites writes;
  // The box starts unmarked, whatever an earlier user of the bit left in it; every fragment
  // counts, also where the depth test fails.
  glStencilFunc(GL_ALWAYS, 0, MARK_BIT);
  glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
  boundingQuad(points, false);
  if (markedByScanlines(points)) return;
  // Each covering triangle flips the parity.
  glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
  fillFan(points, false);
}

void coverMarkedRegion(const std::vector<Coord>& points, bool textured) {
  SavedStencilState stencil;
  // Only marked pixels pass, and every pixel of the box leaves unmarked.
  glStencilFunc(GL_EQUAL, MARK_BIT, MARK_BIT);
  glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
  boundingQuad(points, textured);
}

namespace {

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

}  // namespace

// One tessellator per fill rather than one per thread: a thread-local object with a destructor
// in this library makes LeakSanitizer's scan of dynamic thread-local storage crash at process
// exit, and this fill is only the fallback anyway.
void fillByTessellation(const std::vector<Coord>& points, bool textured) {
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) return;  // no memory for the tessellator: nothing to fill with
  setCallback(tess.get(), GLU_TESS_BEGIN, tessBegin);
  setCallback(tess.get(), GLU_TESS_END, tessEnd);
  setCallback(tess.get(), GLU_TESS_VERTEX_DATA, tessVertex);
  setCallback(tess.get(), GLU_TESS_COMBINE_DATA, tessCombine);
  setCallback(tess.get(), GLU_TESS_ERROR_DATA, tessError);
  gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess.get(), 0, 0, 1);  // a flat polygon seen from +z: no normal to guess
  Tessellation tessellation;
  tessellation.textured = textured;
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (const Coord& p : points) vertices.push_back({p.x(), p.y(), p.z()});
  gluTessBeginPolygon(tess.get(), &tessellation);
  gluTessBeginContour(tess.get());
  for (Vertex& v : vertices) gluTessVertex(tess.get(), v.data(), v.data());
  gluTessEndContour(tess.get());
  gluTessEndPolygon(tess.get());
  if (tessellation.error != 0) {
    warning() << "polygon of " << points.size() << " points not filled: the tessellator "
              << "reported '" << reinterpret_cast<const char*>(gluErrorString(tessellation.error))
              << "'; expected one closed outline" << std::endl;
  }
}

}  // namespace odd_rule
}  // namespace orl
