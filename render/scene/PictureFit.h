// render/scene/PictureFit.h: the picture's size and view for a drawing.
//
// By default the picture takes the drawing's aspect: the drawing is scaled to the largest size
// that fits the requested size less the margin on each side, and the picture is that plus the
// margins, so a wide layout gives a wide picture no larger than the request. An exact request
// ("--size WxH!") keeps the requested size and centres the drawing in it. A scale ("--scale N",
// pixels per unit of the layout) sizes the picture from the drawing instead: its extent times
// the scale plus the margins (or, with an exact size, that size with the drawing centred at
// the scale). A drawing of no width (or height) counts as one unit wide (or high) around its
// centre. Bodies: PictureFit.cpp
#ifndef ORLENTA_RENDER_SCENE_PICTUREFIT_H
#define ORLENTA_RENDER_SCENE_PICTUREFIT_H

#include <string>

#include "render/RenderOptions.h"
#include "render/scene/ViewTransform.h"

namespace orl::render {

// The part of the layout's plane that must be seen, in layout units.
struct DrawingBounds {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

struct PictureRequest {
  int width = 1024;  // the largest picture (or, with exactSize, the picture)
  int height = 1024;
  bool exactSize = false;
  double scale = 0;  // pixels per layout unit; 0 fits the drawing to the size instead
  int margin = 16;   // pixels kept free on each side
};

struct PictureFrame {
  int width = 0;
  int height = 0;
  ViewTransform view;
};

// False, with error saying why, when the margin leaves no room or the scale makes a picture
// larger than MAX_PICTURE_SIDE on a side.
bool fitPicture(const DrawingBounds& bounds, const PictureRequest& request, PictureFrame& frame,
                std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_PICTUREFIT_H
