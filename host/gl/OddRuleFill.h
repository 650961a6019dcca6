// host/gl/OddRuleFill.h: the ways GlComplexPolygon fills an outline by the odd winding rule.
//
// fillFan: one triangle fan, exact for an outline that goes round a convex shape once.
// markOddRuleByStencil + coverMarkedRegion: any outline, in time linear in its points. Each
// triangle of a fan from the first point inverts the lowest stencil bit of the pixels it covers,
// so a pixel ends up marked exactly when an odd number of triangles cover it, which is the
// pixel centre's parity under the odd rule; a quad over the bounding box then paints the marked
// pixels once each and clears their mark. No tessellation, and the same pixels as an exact
// triangulation of the odd-rule region: the rasteriser decides every pixel centre alike. Where
// the fan would cover the box many times over (an outline crossing itself all over), the mark
// is counted row by row instead (host/gl/ScanlineParity.h) and written in one go.
// fillByTessellation: the GLU tessellator, for small outlines and for a context without a
// stencil buffer (its time grows much faster than the number of points). Texture coordinates, where
// asked for, are the points' x and y: the texture covers the unit square. Bodies: OddRuleFill.cpp
#ifndef ORLENTA_HOST_GL_ODDRULEFILL_H
#define ORLENTA_HOST_GL_ODDRULEFILL_H

#include <cstddef>
#include <vector>

#include "types/Vector.h"

namespace orl {
namespace odd_rule {

// Outlines of at most this many points that are not convex go to the tessellator.
inline constexpr size_t SMALL_OUTLINE_POINTS = 16;

// True when the points, all at one z, go round a convex outline once.
bool convexOutline(const std::vector<Coord>& points);

// True when the current framebuffer has a stencil buffer for markOddRuleByStencil.
bool stencilAvailable();

// One triangle fan over the points, with texture coordinates when textured.
void fillFan(const std::vector<Coord>& points, bool textured);

// Marks the odd-rule pixels of the points in the lowest stencil bit. Writes no colour and no
// depth; leaves every other GL state as it found it. points must not be empty.
void markOddRuleByStencil(const std::vector<Coord>& points);

// Draws the marked pixels of the points' bounding box once in the current colour (and texture,
// when textured) and clears their marks. Leaves the stencil state as it found it.
void coverMarkedRegion(const std::vector<Coord>& points, bool textured);

// The tessellator's fill; a warning when the tessellator reports an error.
void fillByTessellation(const std::vector<Coord>& points, bool textured);

}  // namespace odd_rule
}  // namespace orl

#endif  // ORLENTA_HOST_GL_ODDRULEFILL_H
