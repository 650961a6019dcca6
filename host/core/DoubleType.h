// host/core/DoubleType.h: the type descriptor of the host's double property.
//
// DoubleType names the value type (RealType = double) and its text form: the
// shortest decimal text that reads back as the same double ("0.1", "-2.5",
// "1e+300"), written and read in the classic locale whatever the global one.
// Stateless; the bodies are in host/core/DoubleType.cpp.
#ifndef ORLENTA_HOST_CORE_DOUBLETYPE_H
#define ORLENTA_HOST_CORE_DOUBLETYPE_H

#include <string>

namespace orl {

class DoubleType {
 public:
  typedef double RealType;

  static std::string toString(const RealType& value);
  // One decimal number, white space allowed around it and nothing else.
  // False, with value unchanged, for any other text.
  static bool fromString(RealType& value, const std::string& text);
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_DOUBLETYPE_H
