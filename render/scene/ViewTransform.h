// render/scene/ViewTransform.h: from the layout's plane to picture pixels.
//
// The picture shows the rectangle [left, left + width / pixelsPerUnit] x [top - height /
// pixelsPerUnit, top] of the layout's plane (y up), at the same scale along both axes. toPicture
// maps a layout point to picture pixels (y down); toLayout is its inverse.
#ifndef ORLENTA_RENDER_SCENE_VIEWTRANSFORM_H
#define ORLENTA_RENDER_SCENE_VIEWTRANSFORM_H

#include "render/scene/PicturePoint.h"

namespace orl::render {

struct ViewTransform {
  double left = 0;           // layout x at the picture's left side
  double top = 0;            // layout y at the picture's top side
  double pixelsPerUnit = 1;  // picture pixels per unit of the layout, along both axes

  PicturePoint toPicture(double x, double y) const {
    return {(x - left) * pixelsPerUnit, (top - y) * pixelsPerUnit};
  }
  PicturePoint toLayout(PicturePoint p) const {
    return {left + p.x / pixelsPerUnit, top - p.y / pixelsPerUnit};
  }
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_VIEWTRANSFORM_H
