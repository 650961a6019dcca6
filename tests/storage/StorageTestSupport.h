// tests/storage/StorageTestSupport.h: shared helpers of the storage suites.
//
// CapturedErrors redirects orl::error() to
// a buffer that also counts flushes; LiveCount is an element type that counts
// its live instances, to catch leaks and double releases of stored copies.
#ifndef ORLENTA_TESTS_STORAGE_STORAGETESTSUPPORT_H
#define ORLENTA_TESTS_STORAGE_STORAGETESTSUPPORT_H

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "host/core/Diagnostics.h"
#include "storage/MutableContainer.h"
#include "types/Vector.h"

namespace storagetest {

using PointList = std::vector<orl::Coord>;

inline PointList onePoint(float x, float y = 0, float z = 0) { return {orl::Coord(x, y, z)}; }

// A string buffer that also counts how often it was flushed.
class CountingBuffer : public std::stringbuf {
 public:
  int flushes = 0;

 protected:
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

// Points orl::error() at a buffer for the lifetime of the object.
class CapturedErrors {
 public:
  CapturedErrors() : stream(&buffer) { orl::setErrorStream(&stream); }
  ~CapturedErrors() { orl::setErrorStream(nullptr); }
  std::string text() const { return buffer.str(); }
  int flushes() const { return buffer.flushes; }

 private:
  CountingBuffer buffer;
  std::ostream stream;
};

// Counts live instances, so that a leaked or doubly released stored copy
// shows up as a wrong count.
struct LiveCount {
  static int live;
  int value;
  LiveCount(int v = 0) : value(v) { ++live; }
  LiveCount(const LiveCount& o) : value(o.value) { ++live; }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { --live; }
  bool operator==(const LiveCount& o) const { return value == o.value; }
};
inline int LiveCount::live = 0;

}  // namespace storagetest

#endif  // ORLENTA_TESTS_STORAGE_STORAGETESTSUPPORT_H
