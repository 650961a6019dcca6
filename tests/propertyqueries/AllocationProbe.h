// tests/propertyqueries/AllocationProbe.h: the largest single request made
// to the global operator new while a probe is armed, with a cap.
//
// AllocationProbe.cpp replaces the global operator new and delete of the test
// program that links it (on top of malloc and free). While an
// AllocationProbe lives, every request is recorded (the largest one and the
// sum of all), and a request above the
// cap is refused with std::bad_alloc instead of being tried, so a reader
// that would reserve gigabytes from an untrusted count fails visibly and at
// once. One probe at a time, on one thread.
#ifndef ORLENTA_TESTS_PROPERTYQUERIES_ALLOCATIONPROBE_H
#define ORLENTA_TESTS_PROPERTYQUERIES_ALLOCATIONPROBE_H

#include <cstddef>

namespace propertytest {

class AllocationProbe {
 public:
  explicit AllocationProbe(size_t cap);
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // The largest request since the probe was armed (refused ones included).
  size_t largestRequest() const;
  // How many requests were refused for exceeding the cap.
  size_t refusedRequests() const;
  // The bytes of all requests since the probe was armed, refused ones
  // included.
  size_t requestedBytes() const;
};

}  // namespace propertytest

#endif  // ORLENTA_TESTS_PROPERTYQUERIES_ALLOCATIONPROBE_H
