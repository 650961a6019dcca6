// tests/propertyqueries/AllocationProbe.cpp: replaceable global operator new
// and delete that report to the armed AllocationProbe.
//
// The sized, array and nothrow forms of the standard library forward to these
// two, so every ordinary allocation passes here. Aligned forms are not
// replaced; nothing under test uses them.
#include "tests/propertyqueries/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> armed{false};
std::atomic<size_t> cap{0};
std::atomic<size_t> largest{0};
std::atomic<size_t> refused{0};
std::atomic<size_t> requested{0};
}  // namespace

namespace propertytest {

AllocationProbe::AllocationProbe(size_t limit) {
  largest = 0;
  refused = 0;
  requested = 0;
  cap = limit;
  armed = true;
}

AllocationProbe::~AllocationProbe() { armed = false; }

size_t AllocationProbe::largestRequest() const { return largest; }
size_t AllocationProbe::refusedRequests() const { return refused; }
size_t AllocationProbe::requestedBytes() const { return requested; }

}  // namespace propertytest

void* operator new(size_t size) {
  if (armed) {
    requested += size;
    size_t seen = largest;
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    if (size > cap) {
      ++refused;
      throw std::bad_alloc();
    }
  }
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
