// host/core/DoubleType.cpp: text form of the host's double values.
#include "host/core/DoubleType.h"

#include <locale>
#include <sstream>

namespace orl {

namespace {

std::string formatted(double value, int precision) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(precision);
  out << value;
  return out.str();
}

}  // namespace

std::string DoubleType::toString(const RealType& value) {
  // 15 significant digits give the short form of most values; 17 always
  // read back exactly.
  const std::string shortText = formatted(value, 15);
  double back = 0;
  if (fromString(back, shortText) && back == value) return shortText;
  return formatted(value, 17);
}

bool DoubleType::fromString(RealType& value, const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double read = 0;
  if (!(in >> read)) return false;
  in >> std::ws;
  if (!in.eof()) return false;  // something other than white space follows
  value = read;
  return true;
}

}  // namespace orl
