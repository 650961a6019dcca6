// bench/PoolBenchLibrary.cpp: bodies of bench/PoolBenchLibrary.h, built into
// a shared library of their own.
#include "bench/PoolBenchLibrary.h"

#include "iteration/memorypool.h"

namespace pool_bench {
namespace {

struct Fields {
  void* words[11];
};
struct PooledObject : orl::MemoryPool<PooledObject> {
  PooledObject() { fields.words[0] = this; }
  virtual ~PooledObject() {}
  Fields fields;
};
struct PlainObject {
  PlainObject() { fields.words[0] = this; }
  virtual ~PlainObject() {}
  Fields fields;
};
static_assert(sizeof(PooledObject) == sizeof(PlainObject), "subject and baseline differ in size");

// Keeps the compiler from dropping the objects.
template <typename T>
void escape(T* const* objects) {
  asm volatile("" : : "r"(objects) : "memory");
}

template <typename Object>
void createDeleteBatch() {
  Object* live[LIBRARY_BATCH];
  for (int i = 0; i < LIBRARY_BATCH; ++i) live[i] = new Object;
  escape(live);
  for (int i = LIBRARY_BATCH - 1; i >= 0; --i) delete live[i];
}

}  // namespace

void createDeletePooledBatch() { createDeleteBatch<PooledObject>(); }
void createDeletePlainBatch() { createDeleteBatch<PlainObject>(); }

}  // namespace pool_bench
