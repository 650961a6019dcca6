// host/core/ThreadManager.cpp: thread numbers handed out from a bitset of the
// numbers in use, returned when the thread ends.
#include "host/core/ThreadManager.h"

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace orl {
namespace {

std::mutex numbersLock;
std::bitset<ThreadManager::MAX_THREADS> numbersInUse;  // guarded by numbersLock

unsigned int takeNumber() {
  std::lock_guard<std::mutex> guard(numbersLock);
  for (unsigned int i = 0; i < ThreadManager::MAX_THREADS; ++i) {
    if (!numbersInUse[i]) {
      numbersInUse[i] = true;
      return i;
    }
  }
  std::fprintf(stderr,
               "orlenta: more than %u threads ask for a thread number at once; "
               "expected at most %u live threads\n",
               ThreadManager::MAX_THREADS, ThreadManager::MAX_THREADS);
  std::abort();
}

void giveBack(unsigned int number) {
  std::lock_guard<std::mutex> guard(numbersLock);
  numbersInUse[number] = false;
}

// Holds the calling thread's number from its first request to its end.
struct ThreadNumber {
  unsigned int value = takeNumber();
  ~ThreadNumber() { giveBack(value); }
};

}  // namespace

unsigned int ThreadManager::getThreadNumber() {
  thread_local ThreadNumber number;
  return number.value;
}

}  // namespace orl
