// host/gl/GlComplexPolygon.cpp: tessellated fill and line-loop outline.
#include "host/gl/GlComplexPolygon.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>

#include "host/core/Diagnostics.h"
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
  TextureCache* cache = TextureCache::current();
  const unsigned int texture =
      textureName.empty() || cache == nullptr ? 0 : cache->texture(textureName);
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
               GL_TEXTURE_BIT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  fill(texture);
  if (outlineSize > 0) outline();
  glPopAttrib();
}

// The interior by the odd winding rule, textured when texture is not 0.
void GlComplexPolygon::fill(unsigned int texture) const {
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return;  // no memory for the tessellator: nothing to fill with
  Tessellation tessellation;
  tessellation.textured = texture != 0;
  if (tessellation.textured) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (const Coord& p : points) vertices.push_back({p.x(), p.y(), p.z()});
  setCallback(tess, GLU_TESS_BEGIN, tessBegin);
  setCallback(tess, GLU_TESS_END, tessEnd);
  setCallback(tess, GLU_TESS_VERTEX_DATA, tessVertex);
  setCallback(tess, GLU_TESS_COMBINE_DATA, tessCombine);
  setCallback(tess, GLU_TESS_ERROR_DATA, tessError);
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess, 0, 0, 1);  // a flat polygon seen from +z: no normal to guess
  glColor4ub(fillColor.getR(), fillColor.getG(), fillColor.getB(), fillColor.getA());
  gluTessBeginPolygon(tess, &tessellation);
  gluTessBeginContour(tess);
  for (Vertex& v : vertices) gluTessVertex(tess, v.data(), v.data());
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  if (tessellation.error != 0)
    warning() << "polygon of " << points.size() << " points not filled: the tessellator "
              << "reported '" << reinterpret_cast<const char*>(gluErrorString(tessellation.error))
              << "'; expected one closed outline" << std::endl;
  glDisable(GL_TEXTURE_2D);
}

// The border as a closed line of outlineSize pixels.
void GlComplexPolygon::outline() const {
  glLineWidth(static_cast<GLfloat>(outlineSize));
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
