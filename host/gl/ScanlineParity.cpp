// host/gl/ScanlineParity.cpp: window placement, the fan's cost and the row-by-row parity mask.
#include "host/gl/ScanlineParity.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace orl {
namespace odd_rule {
namespace {

// m is column-major, as GL gives it.
void transform(const GLdouble m[16], const double in[4], double out[4]) {
  for (int row = 0; row < 4; ++row)
    out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// The first row (or column) whose centre lies at or above v.
long long firstCentreFrom(double v) { return static_cast<long long>(std::ceil(v - 0.5)); }

// The last row (or column) whose centre lies at or below v.
long long lastCentreTo(double v) { return static_cast<long long>(std::floor(v - 0.5)); }

}  // namespace

bool toWindow(const std::vector<Coord>& points, WindowOutline& outline) {
  GLdouble modelview[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, outline.viewport);
  const int* vp = outline.viewport;
  outline.x.resize(points.size());
  outline.y.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const double object[4] = {points[i].x(), points[i].y(), points[i].z(), 1};
    double eye[4], clip[4];
    transform(modelview, object, eye);
    transform(projection, eye, clip);
    if (!(clip[3] > 0)) return false;
    outline.x[i] = vp[0] + (clip[0] / clip[3] + 1) * 0.5 * vp[2];
    outline.y[i] = vp[1] + (clip[1] / clip[3] + 1) * 0.5 * vp[3];
  }
  return true;
}

double fanArea(const WindowOutline& outline) {
  const std::vector<double>& x = outline.x;
  const std::vector<double>& y = outline.y;
  double area = 0;
  for (size_t i = 1; i + 1 < x.size(); ++i)
    area += std::fabs((x[i] - x[0]) * (y[i + 1] - y[0]) - (x[i + 1] - x[0]) * (y[i] - y[0]));
  return area / 2;
}

PixelBox viewedBox(const WindowOutline& outline) {
  const auto [minX, maxX] = std::minmax_element(outline.x.begin(), outline.x.end());
  const auto [minY, maxY] = std::minmax_element(outline.y.begin(), outline.y.end());
  const int* vp = outline.viewport;
  PixelBox box;
  // Pixels whose centres lie within the outline's extent, and in the viewport.
  box.x0 = static_cast<int>(std::clamp<long long>(firstCentreFrom(*minX), vp[0], vp[0] + vp[2]));
  box.x1 =
      static_cast<int>(std::clamp<long long>(lastCentreTo(*maxX) + 1, box.x0, vp[0] + vp[2]));
  box.y0 = static_cast<int>(std::clamp<long long>(firstCentreFrom(*minY), vp[1], vp[1] + vp[3]));
  box.y1 =
      static_cast<int>(std::clamp<long long>(lastCentreTo(*maxY) + 1, box.y0, vp[1] + vp[3]));
  return box;
}

// Each edge flips the parity of every pixel right of where it crosses a row's centre line; the
// flips are marked where they start and summed along each row afterwards.
std::vector<unsigned char> parityMask(const WindowOutline& outline, const PixelBox& box) {
  const long long width = box.x1 - box.x0;
  const long long height = box.y1 - box.y0;
  // One column more than the box: a flip right of the box changes nothing in it.
  std::vector<unsigned char> flips(static_cast<size_t>((width + 1) * height), 0);
  const std::vector<double>& x = outline.x;
  const std::vector<double>& y = outline.y;
  const size_t n = x.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double ax = x[j], ay = y[j], bx = x[i], by = y[i];
    if (ay == by) continue;
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    // Rows whose centre c satisfies ay <= c < by: the edge crosses their centre line once.
    const long long first = std::max<long long>(firstCentreFrom(ay), box.y0);
    const long long last = std::min<long long>(firstCentreFrom(by), box.y1);
    const double slope = (bx - ax) / (by - ay);
    for (long long row = first; row < last; ++row) {
      const double crossing = ax + (row + 0.5 - ay) * slope;
      const long long column = std::clamp<long long>(firstCentreFrom(crossing) - box.x0, 0, width);
      flips[static_cast<size_t>((row - box.y0) * (width + 1) + column)] ^= 1;
    }
  }
  std::vector<unsigned char> mask(static_cast<size_t>(width * height));
  for (long long row = 0; row < height; ++row) {
    unsigned char parity = 0;
    const unsigned char* rowFlips = &flips[static_cast<size_t>(row * (width + 1))];
    unsigned char* rowMask = &mask[static_cast<size_t>(row * width)];
    for (long long column = 0; column < width; ++column)
      rowMask[column] = parity ^= rowFlips[column];
  }
  return mask;
}

}  // namespace odd_rule
}  // namespace orl
