// host/gl/Glyph.cpp: the host's parts of the glyph base: construction from a
// plug-in context, the live-object count, and the public anchor.
#include "host/gl/Glyph.h"

#include <atomic>
#include <cmath>

#include "host/gl/GlyphContext.h"

namespace orl {
namespace {

std::atomic<unsigned int> liveGlyphCount{0};

GlGraphInputData* inputDataOf(const PluginContext* context) {
  const GlyphContext* glyphContext = dynamic_cast<const GlyphContext*>(context);
  return glyphContext != nullptr ? glyphContext->glGraphInputData : nullptr;
}

// v turned by degrees about the z axis, computed in double precision.
Coord rotatedAboutZ(const Coord& v, double degrees) {
  if (degrees == 0) return v;
  const double radians = degrees * M_PI / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return Coord(static_cast<float>(c * v.x() - s * v.y()), static_cast<float>(s * v.x() + c * v.y()),
               v.z());
}

}  // namespace

Glyph::Glyph(const PluginContext* context) : inputData(inputDataOf(context)) { ++liveGlyphCount; }

Glyph::~Glyph() { --liveGlyphCount; }

unsigned int Glyph::liveGlyphs() { return liveGlyphCount.load(); }

Coord Glyph::getAnchor(const Coord& nodeCenter, const Coord& from, const Size& scale,
                       const double zRotation) const {
  Coord direction = rotatedAboutZ(from - nodeCenter, -zRotation);
  for (size_t i = 0; i < 3; ++i) direction[i] = scale[i] != 0 ? direction[i] / scale[i] : 0.f;
  Coord anchor = getAnchor(direction);
  for (size_t i = 0; i < 3; ++i) anchor[i] *= scale[i];
  return nodeCenter + rotatedAboutZ(anchor, zRotation);
}

Coord Glyph::getAnchor(const Coord& vector) const {
  const double length = vector.norm();
  if (!(length > 0)) return vector;
  return vector * static_cast<float>(0.5 / length);
}

}  // namespace orl
