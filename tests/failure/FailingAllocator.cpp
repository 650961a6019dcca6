// tests/failure/FailingAllocator.cpp: the replaced global operator new and
// delete behind FailAtAllocation.
//
// The sized, array and nothrow forms of the standard library forward to
// these two, so every ordinary allocation passes here. Aligned forms are not
// replaced; nothing under test uses them.
#include "tests/failure/FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
bool armed = false;
long failAt = 0;
long counted = 0;
}  // namespace

namespace failuretest {

FailAtAllocation::FailAtAllocation(long k) {
  failAt = k;
  counted = 0;
  armed = true;
}

FailAtAllocation::~FailAtAllocation() { armed = false; }

bool FailAtAllocation::fired() const { return counted >= failAt; }
long FailAtAllocation::allocations() const { return counted; }

}  // namespace failuretest

void* operator new(size_t size) {
  if (armed && ++counted == failAt) throw std::bad_alloc();
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
