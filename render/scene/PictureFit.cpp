// render/scene/PictureFit.cpp: bodies of PictureFit.h.
#include "render/scene/PictureFit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orl::render {

namespace {

// A side of the picture from a drawing extent in pixels: rounded up, margins added, at least 1.
bool pictureSide(double pixels, int margin, int& side) {
  const double total = std::ceil(pixels - 1e-9) + 2.0 * margin;
  if (!(total <= MAX_PICTURE_SIDE)) return false;
  side = std::max(1, static_cast<int>(total));
  return true;
}

// A number as a person writes it: "20", "2.5".
std::string numberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

bool fitPicture(const DrawingBounds& bounds, const PictureRequest& request, PictureFrame& frame,
                std::string& error) {
  const double width = bounds.maxX - bounds.minX > 0 ? bounds.maxX - bounds.minX : 1;
  const double height = bounds.maxY - bounds.minY > 0 ? bounds.maxY - bounds.minY : 1;
  const int roomX = request.width - 2 * request.margin;
  const int roomY = request.height - 2 * request.margin;
  double scale = request.scale;
  if (scale <= 0) {
    if (roomX <= 0 || roomY <= 0) {
      error = "a margin of " + std::to_string(request.margin) + " pixels leaves no room in " +
              std::to_string(request.width) + "x" + std::to_string(request.height) +
              "; expected less than half of each side";
      return false;
    }
    scale = std::min(roomX / width, roomY / height);
  }
  if (request.exactSize) {
    frame.width = request.width;
    frame.height = request.height;
  } else if (request.scale > 0) {
    if (!pictureSide(width * scale, request.margin, frame.width) ||
        !pictureSide(height * scale, request.margin, frame.height)) {
      error = "--scale " + numberText(request.scale) + " makes a picture of " +
              numberText(std::ceil(width * scale)) + "x" + numberText(std::ceil(height * scale)) +
              " pixels; expected at most " + std::to_string(MAX_PICTURE_SIDE) + " on each side";
      return false;
    }
  } else {
    // Fitting, one side is exactly the room and the other at most; round that one to whole
    // pixels without going past the request.
    pictureSide(width * scale, request.margin, frame.width);
    pictureSide(height * scale, request.margin, frame.height);
    frame.width = std::min(frame.width, request.width);
    frame.height = std::min(frame.height, request.height);
  }
  const double centreX = (bounds.minX + bounds.maxX) / 2;
  const double centreY = (bounds.minY + bounds.maxY) / 2;
  frame.view.pixelsPerUnit = scale;
  frame.view.left = centreX - frame.width / 2.0 / scale;
  frame.view.top = centreY + frame.height / 2.0 / scale;
  return true;
}

}  // namespace orl::render
