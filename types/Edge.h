// types/Edge.h: the identifier of a graph edge.
//
// An edge is one unsigned 32-bit id. The all-ones id (4294967295) is the
// invalid edge; a default-constructed edge is invalid.
#ifndef ORLENTA_TYPES_EDGE_H
#define ORLENTA_TYPES_EDGE_H

#include <climits>
#include <cstddef>
#include <functional>

namespace orl {

struct edge {
  unsigned int id;

  constexpr edge() : id(UINT_MAX) {}
  constexpr explicit edge(unsigned int value) : id(value) {}

  constexpr bool isValid() const { return id != UINT_MAX; }
  constexpr bool operator==(const edge other) const { return id == other.id; }
  constexpr bool operator!=(const edge other) const { return id != other.id; }
  constexpr bool operator<(const edge other) const { return id < other.id; }
};

}  // namespace orl

template <>
struct std::hash<orl::edge> {
  std::size_t operator()(const orl::edge n) const noexcept { return n.id; }
};

#endif  // ORLENTA_TYPES_EDGE_H
