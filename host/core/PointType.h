// host/core/PointType.h: the host's reader of one point in text form.
//
// PointType::read takes "(" x "," y "," z ")" from a stream: exactly three
// numbers, white space allowed around each of them, and stops right after the
// ")". It accepts every point that a point list's writer produces under the
// classic locale (a writer under a locale with a decimal comma produces points
// it refuses). It needs nothing of the stream but its characters: the
// stream's flags and locale are not used.
// Owns nothing; the caller's point is written only when the whole point was
// read. Body: host/core/PointType.cpp.
#ifndef ORLENTA_HOST_CORE_POINTTYPE_H
#define ORLENTA_HOST_CORE_POINTTYPE_H

#include <istream>

#include "types/Vector.h"

namespace orl {

class PointType {
 public:
  using RealType = Coord;

  // Reads one point, the stream standing on its "(".
  //
  // Syntax: "(" ws* number ws* "," ws* number ws* "," ws* number ws* ")".
  // - ws is one of the six classic white-space characters: space, horizontal
  //   tab, line feed, vertical tab, form feed, carriage return (whatever the
  //   locale). No white space is skipped before the "(".
  // - number is an optional "+" or "-" followed by either decimal digits with
  //   an optional "." and fraction and an optional exponent ("e" or "E", an
  //   optional sign, at least one digit), at least one digit before or after
  //   the "."; or "inf", "infinity" or "nan" in any letter case. The decimal
  //   point is always ".", never the locale's. No hexadecimal, no digit
  //   grouping.
  // - The number is rounded once, to the nearest float. A number too large
  //   for a float (it would round to an infinity) or too small to round to
  //   anything but zero, although not zero itself, is rejected rather than
  //   saturated or flushed: the writer never produces one, and a silent
  //   change of magnitude would be worse than a refused text.
  //
  // On success: point holds the three components, the stream stands right
  // after the ")", true. On failure: false, point is unchanged, the stream
  // stands somewhere inside the rejected text (its fail flag set when the
  // input ran out).
  static bool read(std::istream& in, RealType& point);
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_POINTTYPE_H
