// host/core/StringType.h: the type descriptor of the host's text property.
//
// StringType names the value type (RealType = std::string); its text form is
// the string itself, so every text reads. Stateless; inline bodies.
#ifndef ORLENTA_HOST_CORE_STRINGTYPE_H
#define ORLENTA_HOST_CORE_STRINGTYPE_H

#include <string>

namespace orl {

class StringType {
 public:
  typedef std::string RealType;

  static std::string toString(const RealType& value) { return value; }
  static bool fromString(RealType& value, const std::string& text) {
    value = text;
    return true;
  }
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_STRINGTYPE_H
