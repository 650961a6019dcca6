// tests/support/VirtualSlot.h: the virtual-table slot of a virtual operation.
//
// Under the Itanium C++ ABI (gcc and clang on Linux) a pointer to a virtual
// member function holds 1 + the byte offset of its slot in the virtual table,
// counted from the first virtual operation (a virtual destructor takes two
// slots). virtualSlot turns that into the slot index, so a test can check
// that a class declares its virtual operations in the order the host's
// tables give. -1 for a pointer to a non-virtual function.
#ifndef ORLENTA_TESTS_SUPPORT_VIRTUALSLOT_H
#define ORLENTA_TESTS_SUPPORT_VIRTUALSLOT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orl::test {

template <typename MemberFunction>
long virtualSlot(MemberFunction function) {
  static_assert(sizeof(MemberFunction) == 2 * sizeof(std::uintptr_t),
                "expected the Itanium ABI's two-word pointer to member function");
  std::uintptr_t words[2];
  std::memcpy(words, &function, sizeof words);
  if ((words[0] & 1) == 0) return -1;
  return static_cast<long>((words[0] - 1) / sizeof(void*));
}

}  // namespace orl::test

#endif  // ORLENTA_TESTS_SUPPORT_VIRTUALSLOT_H
