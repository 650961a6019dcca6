// tests/failure/FailingAllocator.h: a global operator new that fails on
// purpose, at the k-th allocation after it is armed.
//
// FailingAllocator.cpp replaces the global operator new and delete of the
// test program that links it (on top of malloc and free). While a
// FailAtAllocation lives, allocations are counted, and the k-th one throws
// std::bad_alloc instead of being made; the ones after it succeed again.
// One at a time, on one thread.
#ifndef ORLENTA_TESTS_FAILURE_FAILINGALLOCATOR_H
#define ORLENTA_TESTS_FAILURE_FAILINGALLOCATOR_H

namespace failuretest {

class FailAtAllocation {
 public:
  explicit FailAtAllocation(long k);
  ~FailAtAllocation();
  FailAtAllocation(const FailAtAllocation&) = delete;
  FailAtAllocation& operator=(const FailAtAllocation&) = delete;

  // Whether the k-th allocation was asked for (and refused).
  bool fired() const;
  // Allocations asked for since arming.
  long allocations() const;
};

}  // namespace failuretest

#endif  // ORLENTA_TESTS_FAILURE_FAILINGALLOCATOR_H
