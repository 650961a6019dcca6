// types/BoundingBox.h: an axis-aligned box given by two Coord corners.
//
// box[0] is the lower corner and box[1] the upper one. A default box is
// invalid (its lower corner lies above its upper one) until expand() or the
// two-corner constructor gives it an extent; a box of one point is valid.
#ifndef ORLENTA_TYPES_BOUNDINGBOX_H
#define ORLENTA_TYPES_BOUNDINGBOX_H

#include <algorithm>
#include <array>
#include <cstddef>

#include "types/Vector.h"

namespace orl {

class BoundingBox : public std::array<Coord, 2> {
 public:
  // The invalid box: lower corner (1, 1, 1), upper corner (-1, -1, -1).
  BoundingBox() : std::array<Coord, 2>{{Coord(1.f), Coord(-1.f)}} {}
  BoundingBox(const Coord& lower, const Coord& upper) : std::array<Coord, 2>{{lower, upper}} {}

  // True when no component of the lower corner exceeds the upper one.
  bool isValid() const {
    const BoundingBox& box = *this;
    return box[0][0] <= box[1][0] && box[0][1] <= box[1][1] && box[0][2] <= box[1][2];
  }

  // Grows the box to hold point; an invalid box becomes the box of point alone.
  void expand(const Coord& point) {
    BoundingBox& box = *this;
    if (!isValid()) {
      box[0] = point;
      box[1] = point;
      return;
    }
    for (size_t i = 0; i < 3; ++i) {
      box[0][i] = std::min(box[0][i], point[i]);
      box[1][i] = std::max(box[1][i], point[i]);
    }
  }

  Coord center() const { return ((*this)[0] + (*this)[1]) / 2.f; }
  float width() const { return (*this)[1][0] - (*this)[0][0]; }
  float height() const { return (*this)[1][1] - (*this)[0][1]; }
  float depth() const { return (*this)[1][2] - (*this)[0][2]; }
};

}  // namespace orl

#endif  // ORLENTA_TYPES_BOUNDINGBOX_H
