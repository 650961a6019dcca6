// host/core/ShardedCounter.h: a count that many threads change at once.
//
// ShardedCounter keeps SHARDS partial counts, each on a cache line of its
// own, and a thread changes the one its thread number picks, so threads
// counting at once do not take the same line from each other. A change may
// be undone on another thread (an iterator created on one thread and deleted
// on another): partial counts wrap, and their sum, taken modulo 2^32, is the
// exact count. value() is exact when no change runs at the same time.
// A change may come from a thread_local destructor (a held listening iterator
// deleted as its thread ends): the thread's number, which picks the shard, is
// its own until the last of its thread_local objects is gone.
#ifndef ORLENTA_HOST_CORE_SHARDEDCOUNTER_H
#define ORLENTA_HOST_CORE_SHARDEDCOUNTER_H

#include <atomic>

#include "host/core/ThreadManager.h"

namespace orl {

class ShardedCounter {
 public:
  void increment() { shardOfCaller().fetch_add(1, std::memory_order_relaxed); }
  void decrement() { shardOfCaller().fetch_sub(1, std::memory_order_relaxed); }
  unsigned int value() const {
    unsigned int sum = 0;
    for (const Shard& shard : shards) sum += shard.count.load(std::memory_order_relaxed);
    return sum;
  }

 private:
  static constexpr unsigned int SHARDS = 16;
  struct alignas(64) Shard {
    std::atomic<unsigned int> count{0};
  };
  std::atomic<unsigned int>& shardOfCaller() {
    return shards[ThreadManager::getThreadNumber() % SHARDS].count;
  }
  Shard shards[SHARDS];
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_SHARDEDCOUNTER_H
