// host/core/ColorType.cpp: text form of the host's colour values.
#include "host/core/ColorType.h"

#include <cctype>
#include <sstream>

namespace orl {

namespace {

// Reads the characters of text from pos on; every step skips white space.
class ColorText {
 public:
  explicit ColorText(const std::string& text) : text(text), pos(0) {}

  bool expect(char c) {
    skipSpace();
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
  }
  // A whole number from 0 to 255, digits only.
  bool component(unsigned char& out) {
    skipSpace();
    unsigned int value = 0;
    size_t digits = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      value = value * 10 + static_cast<unsigned int>(text[pos] - '0');
      if (value > 255) return false;
      ++pos;
      ++digits;
    }
    if (digits == 0) return false;
    out = static_cast<unsigned char>(value);
    return true;
  }
  bool atEnd() {
    skipSpace();
    return pos == text.size();
  }

 private:
  void skipSpace() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  }

  const std::string& text;
  size_t pos;
};

}  // namespace

std::string ColorType::toString(const RealType& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

bool ColorType::fromString(RealType& value, const std::string& text) {
  ColorText in(text);
  unsigned char rgba[4] = {0, 0, 0, 0};
  if (!in.expect('(')) return false;
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !in.expect(',')) return false;
    if (!in.component(rgba[i])) return false;
  }
  if (!in.expect(')') || !in.atEnd()) return false;
  value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
  return true;
}

}  // namespace orl
