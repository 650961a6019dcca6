// tests/storage/StorageTestSupport.h: shared helpers of the storage suites.
//
// LiveCount is an element type that counts its live instances, to catch leaks
// and double releases of stored copies. (The error stream is captured with
// tests/support/CapturedStream.h.)
#ifndef ORLENTA_TESTS_STORAGE_STORAGETESTSUPPORT_H
#define ORLENTA_TESTS_STORAGE_STORAGETESTSUPPORT_H

#include <vector>

#include "storage/MutableContainer.h"
#include "types/Vector.h"

namespace storagetest {

using PointList = std::vector<orl::Coord>;

inline PointList onePoint(float x, float y = 0, float z = 0) { return {orl::Coord(x, y, z)}; }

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
