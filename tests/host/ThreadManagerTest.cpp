// tests/host/ThreadManagerTest.cpp: thread numbers: stable per thread,
// distinct among live threads, given back when a thread ends, never 128.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host/core/ThreadManager.h"

namespace orl {
namespace {

// Starts count threads that each take a number and then wait until all have
// one, so that all of them are alive at the same time; returns the numbers.
std::vector<unsigned int> numbersOfLiveThreads(unsigned int count) {
  std::mutex lock;
  std::condition_variable allTaken;
  std::vector<unsigned int> numbers;
  std::vector<std::thread> threads;
  for (unsigned int i = 0; i < count; ++i) {
    threads.emplace_back([&] {
      const unsigned int number = ThreadManager::getThreadNumber();
      std::unique_lock<std::mutex> guard(lock);
      numbers.push_back(number);
      allTaken.notify_all();
      allTaken.wait(guard, [&] { return numbers.size() == count; });
    });
  }
  for (std::thread& t : threads) t.join();
  return numbers;
}

unsigned int numberOfANewThread() {
  unsigned int number = 0;
  std::thread([&] { number = ThreadManager::getThreadNumber(); }).join();
  return number;
}

TEST(ThreadNumbers, FirstThreadToAskGetsZero) {
  // A fresh process, so that nothing asked before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(ThreadManager::getThreadNumber() == 0 ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

TEST(ThreadNumbers, OneThreadKeepsItsNumber) {
  const unsigned int number = ThreadManager::getThreadNumber();
  EXPECT_EQ(number, ThreadManager::getThreadNumber());
  EXPECT_LT(number, ThreadManager::MAX_THREADS);
}

TEST(ThreadNumbers, LiveThreadsHaveDistinctNumbersBelowTheLimit) {
  const unsigned int mine = ThreadManager::getThreadNumber();
  const std::vector<unsigned int> numbers = numbersOfLiveThreads(40);
  std::set<unsigned int> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(40u, distinct.size());
  EXPECT_EQ(0u, distinct.count(mine));
  EXPECT_LT(*distinct.rbegin(), ThreadManager::MAX_THREADS);
}

TEST(ThreadNumbers, EndedThreadGivesItsNumberBack) {
  ThreadManager::getThreadNumber();
  const unsigned int first = numberOfANewThread();
  EXPECT_EQ(first, numberOfANewThread());
  // Numbers of a whole crowd come back too: the next crowd gets the same set.
  const std::vector<unsigned int> crowd = numbersOfLiveThreads(20);
  const std::vector<unsigned int> next = numbersOfLiveThreads(20);
  EXPECT_EQ(std::set<unsigned int>(crowd.begin(), crowd.end()),
            std::set<unsigned int>(next.begin(), next.end()));
}

TEST(ThreadNumbers, AllNumbersCanBeInUseAtOnce) {
  const unsigned int mine = ThreadManager::getThreadNumber();
  const std::vector<unsigned int> numbers = numbersOfLiveThreads(ThreadManager::MAX_THREADS - 1);
  std::set<unsigned int> all(numbers.begin(), numbers.end());
  all.insert(mine);
  EXPECT_EQ(ThreadManager::MAX_THREADS, all.size());
  EXPECT_EQ(ThreadManager::MAX_THREADS - 1, *all.rbegin());
}

// A thread_local object made before the thread's first request is destroyed
// after everything that request made; while its destructor runs, the number
// is still the thread's own: the same on asking again, and not given to a
// thread started meanwhile.
struct NumberProbe {
  ~NumberProbe() {
    *numberInDestructor = ThreadManager::getThreadNumber();
    *numberOfThreadStartedMeanwhile = numberOfANewThread();
  }
  unsigned int* numberInDestructor = nullptr;              // not owned
  unsigned int* numberOfThreadStartedMeanwhile = nullptr;  // not owned
};

TEST(ThreadNumbers, NumberStaysOwnedUntilTheLastThreadLocalIsGone) {
  ThreadManager::getThreadNumber();
  unsigned int ownNumber = ThreadManager::MAX_THREADS;
  unsigned int inDestructor = ThreadManager::MAX_THREADS;
  unsigned int startedMeanwhile = ThreadManager::MAX_THREADS;
  std::thread([&] {
    thread_local NumberProbe probe;  // made before the thread's first request
    probe.numberInDestructor = &inDestructor;
    probe.numberOfThreadStartedMeanwhile = &startedMeanwhile;
    ownNumber = ThreadManager::getThreadNumber();
  }).join();
  EXPECT_LT(ownNumber, ThreadManager::MAX_THREADS);
  EXPECT_EQ(ownNumber, inDestructor);
  EXPECT_NE(ownNumber, startedMeanwhile);
  EXPECT_LT(startedMeanwhile, ThreadManager::MAX_THREADS);
}

TEST(ThreadNumbersDeathTest, OneLiveThreadTooManyEndsTheProcessWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ThreadManager::getThreadNumber();
        numbersOfLiveThreads(ThreadManager::MAX_THREADS);
      },
      "orlenta: more than 128 threads ask for a thread number at once; expected at most 128 "
      "live threads");
}

}  // namespace
}  // namespace orl
