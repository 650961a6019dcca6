// types/Node.h: the identifier of a graph node.
//
// A node is one unsigned 32-bit id. The all-ones id (4294967295) is the
// invalid node; a default-constructed node is invalid.
#ifndef ORLENTA_TYPES_NODE_H
#define ORLENTA_TYPES_NODE_H

#include <climits>
#include <cstddef>
#include <functional>

namespace orl {

struct node {
  unsigned int id;

  constexpr node() : id(UINT_MAX) {}
  constexpr explicit node(unsigned int value) : id(value) {}

  constexpr bool isValid() const { return id != UINT_MAX; }
  constexpr bool operator==(const node other) const { return id == other.id; }
  constexpr bool operator!=(const node other) const { return id != other.id; }
  constexpr bool operator<(const node other) const { return id < other.id; }
};

}  // namespace orl

template <>
struct std::hash<orl::node> {
  std::size_t operator()(const orl::node n) const noexcept { return n.id; }
};

#endif  // ORLENTA_TYPES_NODE_H
