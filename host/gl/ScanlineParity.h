// host/gl/ScanlineParity.h: the odd-rule pixels of an outline, counted row by row on the CPU.
//
// For an outline whose fan from the first point would cover many times its own box (a polygon
// crossing itself all over), the stencil fan costs that many pixel writes. Counting instead,
// for each pixel row, where the outline's edges cross the row's centre line and flipping the
// parity there costs one step per edge and row it spans plus one per pixel of the box; the
// mask then goes to the stencil in one glDrawPixels. Pixel centres decide, as for the
// rasteriser, so the two agree but for centres within a rounding step of an edge.
// Bodies: ScanlineParity.cpp
#ifndef ORLENTA_HOST_GL_SCANLINEPARITY_H
#define ORLENTA_HOST_GL_SCANLINEPARITY_H

#include <vector>

#include "types/Vector.h"

namespace orl {
namespace odd_rule {

// An outline in window pixels, as the current matrices and viewport place it.
struct WindowOutline {
  std::vector<double> x;
  std::vector<double> y;
  int viewport[4] = {0, 0, 0, 0};
};

// The pixels [x0, x1) x [y0, y1) of the window.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  long long area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
};

// Places the points through the current modelview and projection matrices and the viewport.
// False when a point lies on or behind the eye plane, where no window position exists.
bool toWindow(const std::vector<Coord>& points, WindowOutline& outline);

// The pixel area a triangle fan from the first point covers, every triangle counted.
double fanArea(const WindowOutline& outline);

// The outline's pixel bounding box, cut to the viewport; empty when nothing is in view.
PixelBox viewedBox(const WindowOutline& outline);

// One byte per pixel of box, rows bottom up: 1 where the pixel's centre lies inside the outline
// by the odd rule, else 0.
std::vector<unsigned char> parityMask(const WindowOutline& outline, const PixelBox& box);

}  // namespace odd_rule
}  // namespace orl

#endif  // ORLENTA_HOST_GL_SCANLINEPARITY_H
