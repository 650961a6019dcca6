// types/Color.h: an RGBA colour of four 8-bit components.
#ifndef ORLENTA_TYPES_COLOR_H
#define ORLENTA_TYPES_COLOR_H

#include <array>
#include <functional>
#include <ostream>

namespace orl {

class Color {
 public:
  constexpr Color() : rgba{0, 0, 0, 255} {}
  // Omitting alpha gives an opaque colour. Wider integers are reduced modulo 256 on conversion to
  // the parameter type, not clamped.
  constexpr Color(unsigned char red, unsigned char green, unsigned char blue,
                  unsigned char alpha = 255)
      : rgba{red, green, blue, alpha} {}

  constexpr unsigned char getR() const { return rgba[0]; }
  constexpr unsigned char getG() const { return rgba[1]; }
  constexpr unsigned char getB() const { return rgba[2]; }
  constexpr unsigned char getA() const { return rgba[3]; }
  constexpr void setR(unsigned char v) { rgba[0] = v; }
  constexpr void setG(unsigned char v) { rgba[1] = v; }
  constexpr void setB(unsigned char v) { rgba[2] = v; }
  constexpr void setA(unsigned char v) { rgba[3] = v; }

  // The index isn't checked and must be 0 to 3, in the order red, green, blue, alpha. A const
  // colour yields a copy, a mutable one a reference that can be assigned through.
  constexpr unsigned char operator[](size_t i) const { return rgba[i]; }
  constexpr unsigned char& operator[](size_t i) { return rgba[i]; }

  bool operator==(const Color& other) const { return rgba == other.rgba; }
  bool operator!=(const Color& other) const { return !(*this == other); }

 private:
  std::array<unsigned char, 4> rgba;  // red, green, blue, alpha
};

// Writes "(r,g,b,a)" with decimal components.
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
  // Unary plus promotes each component to int; without it the stream would write a character, so
  // 65 would appear as A.
  return out << '(' << +c.getR() << ',' << +c.getG() << ',' << +c.getB() << ','
             << +c.getA() << ')';
}

}  // namespace orl

#endif  // ORLENTA_TYPES_COLOR_H
