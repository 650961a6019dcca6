// types/Vector.h: the fixed-size numeric vector and the point type Coord.
//
// Vector<TYPE, SIZE, OTYPE, DTYPE> holds SIZE components of TYPE. OTYPE is the
// wider type that comparisons and lengths are computed in; DTYPE is the type
// of the components' differences. Floating-point vectors compare with a
// tolerance (see operator==), so equality is not transitive.
// Coord, the point of three single-precision components, is the vector that
// point lists, layouts and sizes are made of.
#ifndef ORLENTA_TYPES_VECTOR_H
#define ORLENTA_TYPES_VECTOR_H

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>
#include <type_traits>

namespace orl {

// The single-precision value nearest the square root of 2^-23, widened to
// double: two float components closer than this are the same component.
inline constexpr double POINT_TOLERANCE = 0.0003452669770922512;

template <typename TYPE, size_t SIZE, typename OTYPE = double, typename DTYPE = TYPE>
class Vector : public std::array<TYPE, SIZE> {
 public:
  constexpr Vector() : std::array<TYPE, SIZE>{} {}

  // All components set to value.
  constexpr explicit Vector(TYPE value) : std::array<TYPE, SIZE>{} { this->fill(value); }

  // The leading components from the arguments, the rest 0.
  template <typename... Rest,
            typename = std::enable_if_t<(sizeof...(Rest) >= 1 && sizeof...(Rest) < SIZE)>>
  constexpr Vector(TYPE first, Rest... rest)
      : std::array<TYPE, SIZE>{{first, static_cast<TYPE>(rest)...}} {}

  constexpr TYPE& x() { return (*this)[0]; }
  constexpr TYPE x() const { return (*this)[0]; }
  constexpr TYPE& y() { return (*this)[1]; }
  constexpr TYPE y() const { return (*this)[1]; }
  constexpr TYPE& z() { return (*this)[2]; }
  constexpr TYPE z() const { return (*this)[2]; }

  // Tolerant equality: for floating-point TYPE, components a and b are equal
  // when their difference, computed in OTYPE, is neither above the tolerance
  // nor below its negation (a NaN difference is therefore equal). Integral
  // components compare exactly.
  bool operator==(const Vector& other) const {
    for (size_t i = 0; i < SIZE; ++i)
      if (!componentEqual((*this)[i], other[i])) return false;
    return true;
  }
  bool operator!=(const Vector& other) const { return !(*this == other); }

  Vector& operator+=(const Vector& other) {
    for (size_t i = 0; i < SIZE; ++i) (*this)[i] += other[i];
    return *this;
  }
  Vector& operator-=(const Vector& other) {
    for (size_t i = 0; i < SIZE; ++i) (*this)[i] -= other[i];
    return *this;
  }
  Vector& operator*=(TYPE factor) {
    for (TYPE& c : *this) c *= factor;
    return *this;
  }
  Vector& operator/=(TYPE divisor) {
    for (TYPE& c : *this) c /= divisor;
    return *this;
  }
  friend Vector operator+(Vector a, const Vector& b) { return a += b; }
  friend Vector operator-(Vector a, const Vector& b) { return a -= b; }
  friend Vector operator*(Vector a, TYPE factor) { return a *= factor; }
  friend Vector operator/(Vector a, TYPE divisor) { return a /= divisor; }

  // Euclidean length, computed in OTYPE.
  OTYPE norm() const {
    OTYPE sum = 0;
    for (TYPE c : *this) sum += static_cast<OTYPE>(c) * static_cast<OTYPE>(c);
    return std::sqrt(sum);
  }

  // The tolerance of operator== for floating-point components.
  static constexpr OTYPE tolerance() {
    if constexpr (std::is_same_v<TYPE, float>)
      return static_cast<OTYPE>(POINT_TOLERANCE);
    else if constexpr (std::is_floating_point_v<TYPE>)
      return static_cast<OTYPE>(std::numeric_limits<TYPE>::epsilon() * 1024);
    else
      return 0;
  }

 private:
  static bool componentEqual(TYPE a, TYPE b) {
    if constexpr (std::is_floating_point_v<TYPE>) {
      const OTYPE d = static_cast<OTYPE>(a) - static_cast<OTYPE>(b);
      return !(d > tolerance()) && !(d < -tolerance());
    } else {
      return a == b;
    }
  }
};

// Writes "(x,y,z)" with the stream's own number formatting.
template <typename TYPE, size_t SIZE, typename OTYPE, typename DTYPE>
std::ostream& operator<<(std::ostream& out, const Vector<TYPE, SIZE, OTYPE, DTYPE>& v) {
  out << '(';
  for (size_t i = 0; i < SIZE; ++i) {
    if (i > 0) out << ',';
    out << +v[i];
  }
  return out << ')';
}

using Coord = Vector<float, 3, double, float>;
// Point lists are copied, read and written as blocks of bytes (the
// container's copies, the raw stream form): copying a Coord must stay a
// plain copy of its bytes, though its default constructor is its own.
static_assert(std::is_trivially_copyable<Coord>::value, "a Coord is copied as its bytes");
using Size = Coord;  // width, height, depth of a node

}  // namespace orl

#endif  // ORLENTA_TYPES_VECTOR_H
