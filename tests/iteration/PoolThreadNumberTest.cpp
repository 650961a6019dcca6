// tests/iteration/PoolThreadNumberTest.cpp: the pool asks the host for the
// thread number on every request and every return, and uses the number it
// is given at that call.
//
// This program is its own host of thread numbers: it defines
// ThreadManager::getThreadNumber(), which takes precedence over the host
// library's, and answers whatever number the test sets, so the number can
// change between two calls of one thread, as a host is free to make it.
#include <gtest/gtest.h>

#include <vector>

#include "host/core/ThreadManager.h"
#include "iteration/memorypool.h"

namespace {
unsigned int givenNumber = 0;
unsigned int questions = 0;
}  // namespace

unsigned int orl::ThreadManager::getThreadNumber() {
  ++questions;
  return givenNumber;
}

namespace {

struct Pooled : orl::MemoryPool<Pooled> {
  char payload[48] = {};
};
using Manager = orl::MemoryPool<Pooled>::MemoryChunkManager;

TEST(PoolThreadNumber, EachRequestAndReturnUsesTheNumberGivenAtThatCall) {
  Manager pool;
  givenNumber = 5;
  questions = 0;
  void* first = pool.getObject();
  EXPECT_EQ(1u, questions);
  ASSERT_EQ(1u, pool.chunks(5).size());
  EXPECT_EQ(19u, pool.freeSlots(5).size());

  givenNumber = 9;  // same thread, new number
  pool.returnObject(first);
  EXPECT_EQ(2u, questions);
  ASSERT_EQ(1u, pool.freeSlots(9).size());
  EXPECT_EQ(first, pool.freeSlots(9).front());
  EXPECT_EQ(19u, pool.freeSlots(5).size());

  void* again = pool.getObject();  // from number 9's list, no new chunk
  EXPECT_EQ(3u, questions);
  EXPECT_EQ(first, again);
  EXPECT_TRUE(pool.chunks(9).empty());
  EXPECT_TRUE(pool.freeSlots(9).empty());

  givenNumber = 5;
  void* fromFive = pool.getObject();  // slot 19 of number 5's chunk
  EXPECT_EQ(static_cast<const char*>(pool.chunks(5)[0]) + 18 * sizeof(Pooled), fromFive);
  EXPECT_EQ(18u, pool.freeSlots(5).size());

  givenNumber = 127;
  void* fresh = pool.getObject();  // number 127 has nothing yet: a chunk of its own
  EXPECT_EQ(1u, pool.chunks(127).size());
  pool.returnObject(fresh);
  pool.returnObject(fromFive);
  pool.returnObject(again);
  EXPECT_EQ(22u, pool.freeSlots(127).size());
  EXPECT_EQ(again, pool.freeSlots(127).front());
}

TEST(PoolThreadNumber, PooledNewAndDeleteFollowTheNumberOfEachCall) {
  auto& pool = orl::MemoryPool<Pooled>::_memoryChunkManager;
  givenNumber = 3;
  questions = 0;
  Pooled* object = new Pooled;
  EXPECT_EQ(1u, questions);
  ASSERT_EQ(1u, pool.chunks(3).size());
  givenNumber = 4;
  delete object;
  EXPECT_EQ(2u, questions);
  ASSERT_EQ(1u, pool.freeSlots(4).size());
  EXPECT_EQ(static_cast<const void*>(object), pool.freeSlots(4).front());
  EXPECT_EQ(19u, pool.freeSlots(3).size());
}

}  // namespace
