// tests/support/PolygonRecorder.h: records what every polygon entity was handed.
//
// While a PolygonRecorder lives, it is the thread's polygon sink (GlComplexPolygonSink): each
// polygon built gets a PolygonRecord (in construction order) holding its points, colours, edges
// type, texture name, every outline size set, every draw call with the model-view matrix in force
// at it, and whether it was destroyed. It keeps every event (a sink installed before it sees
// none meanwhile) and has every polygon drawn; the previous sink is put back when it goes.
// Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_POLYGONRECORDER_H
#define ORLENTA_TESTS_SUPPORT_POLYGONRECORDER_H

#include <GL/gl.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/gl/GlComplexPolygon.h"
#include "host/gl/TextureCache.h"

namespace orl::testsupport {

struct PolygonDraw {
  float lod;
  Camera* camera;
  double outlineSize;  // the polygon's outline size at the call
  // Column-major, as GL gives it; empty when no offscreen context was current.
  std::optional<std::array<GLfloat, 16>> modelView;
};

struct PolygonRecord {
  std::vector<Coord> points;
  Color fillColor;
  Color outlineColor;
  int polygonEdgesType = 0;
  std::string textureName;
  std::vector<double> outlineSizes;  // each setOutlineSize, in order
  std::vector<PolygonDraw> draws;
  bool destroyed = false;
};

class PolygonRecorder : public GlComplexPolygonSink {
 public:

  void polygonConstructed(const GlComplexPolygon& p) override {
    live[&p] = polygons.size();
    polygons.push_back({p.getPoints(),
                        p.getFillColor(),
                        p.getOutlineColor(),
                        p.getPolygonEdgesType(),
                        p.getTextureName(),
                        {},
                        {},
                        false});
  }
  void outlineSizeSet(const GlComplexPolygon& p, double size) override {
    record(p).outlineSizes.push_back(size);
  }
  bool polygonDrawn(const GlComplexPolygon& p, float lod, Camera* camera) override {
    PolygonDraw draw{lod, camera, p.getOutlineSize(), std::nullopt};
    if (TextureCache::current() != nullptr) {  // an offscreen context is current
      std::array<GLfloat, 16> matrix{};
      glGetFloatv(GL_MODELVIEW_MATRIX, matrix.data());
      draw.modelView = matrix;
    }
    record(p).draws.push_back(draw);
    return true;
  }
  void polygonDestroyed(const GlComplexPolygon& p) override {
    record(p).destroyed = true;
    live.erase(&p);
  }

  // Constructed in order; a polygon built before the recorder is not recorded.
  std::vector<PolygonRecord> polygons;
  // The number of polygons built and not yet destroyed.
  size_t liveCount() const { return live.size(); }
  // Calls about polygons built before the recorder, which it cannot place.
  size_t unknownCalls = 0;

 private:
  PolygonRecord& record(const GlComplexPolygon& p) {
    auto found = live.find(&p);
    if (found != live.end()) return polygons[found->second];
    ++unknownCalls;
    stray = PolygonRecord{};
    return stray;
  }

  std::map<const GlComplexPolygon*, size_t> live;  // polygon -> index in polygons
  PolygonRecord stray;                             // sink for calls about unrecorded polygons
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_POLYGONRECORDER_H
