// host/core/ColorType.h: the type descriptor of the host's colour property.
//
// ColorType names the value type (RealType = Color) and its text form
// "(r,g,b,a)": four decimal components from 0 to 255, as Color's own output
// writes them. Stateless; the bodies are in host/core/ColorType.cpp.
#ifndef ORLENTA_HOST_CORE_COLORTYPE_H
#define ORLENTA_HOST_CORE_COLORTYPE_H

#include <string>

#include "types/Color.h"

namespace orl {

class ColorType {
 public:
  typedef Color RealType;

  static std::string toString(const RealType& value);
  // "(" r "," g "," b "," a ")" with white space allowed around every token
  // and after the ")", each component a whole number from 0 to 255. False,
  // with value unchanged, for any other text.
  static bool fromString(RealType& value, const std::string& text);
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_COLORTYPE_H
