// host/gl/PicturePoint.h: a point of a picture in pixels, and an affine map into the picture.
//
// Picture pixels run from the picture's top-left corner: x to the right, y downwards, as PNG
// rows and SVG and PDF user space do. The host's polygon recorder gives its points in these
// units, and the render library lays out and writes everything else of a vector picture in
// them (it names the same type orl::render::PicturePoint). Plain values. Header-only.
#ifndef ORLENTA_HOST_GL_PICTUREPOINT_H
#define ORLENTA_HOST_GL_PICTUREPOINT_H

namespace orl {

struct PicturePoint {
  double x = 0;
  double y = 0;
};

// The affine map of a plane into picture pixels, in the order Cairo and SVG's matrix() take it:
// (x, y) goes to (xx * x + xy * y + x0, yx * x + yy * y + y0).
struct PictureAffine {
  double xx = 1;
  double yx = 0;
  double xy = 0;
  double yy = 1;
  double x0 = 0;
  double y0 = 0;

  PicturePoint apply(double x, double y) const {
    return {xx * x + xy * y + x0, yx * x + yy * y + y0};
  }
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_PICTUREPOINT_H
