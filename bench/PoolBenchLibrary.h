// bench/PoolBenchLibrary.h: the pooled and the plain benchmark objects again,
// this time created and deleted by code inside a shared library, as the
// library's own queries do (there the pool's thread-local lookup goes
// through the dynamic loader).
#ifndef ORLENTA_BENCH_POOLBENCHLIBRARY_H
#define ORLENTA_BENCH_POOLBENCHLIBRARY_H

namespace pool_bench {

// Objects created and deleted by one call of each.
inline constexpr int LIBRARY_BATCH = 16;

// Creates LIBRARY_BATCH pooled objects, then deletes them, newest first.
void createDeletePooledBatch();
// The same with objects of the same layout from plain new/delete.
void createDeletePlainBatch();

}  // namespace pool_bench

#endif  // ORLENTA_BENCH_POOLBENCHLIBRARY_H
