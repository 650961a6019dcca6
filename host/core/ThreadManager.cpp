// host/core/ThreadManager.cpp: thread numbers handed out from a bitset of the
// numbers in use, given back once the thread's last thread-local object is gone.
//
// A thread_local object made before the thread's first request (an iterator
// holder, say) is destroyed after any thread_local made by that request, and
// its destructor may still use the number: deleting a pooled iterator puts its
// slot on the free list of that number. So the number is not held by a
// thread_local object with a destructor. It sits in a trivially destructible
// thread_local, which stays readable until the thread is gone, and it goes back
// from the destructor of a pthread key: at a thread's end the C library runs
// every thread_local destructor first and the key destructors after them.
#include "host/core/ThreadManager.h"

#include <pthread.h>

#include <bitset>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace orl {
namespace {

std::mutex numbersLock;
std::bitset<ThreadManager::MAX_THREADS> numbersInUse;  // guarded by numbersLock

constexpr unsigned int NO_NUMBER = UINT_MAX;
thread_local unsigned int callingThreadNumber = NO_NUMBER;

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

// The key's value is the number plus one (a key's value of null means "none",
// so number 0 could not be stored as it is).
void giveBack(void* numberPlusOne) {
  const auto number =
      static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(numberPlusOne) - 1);
  // Runs on the ending thread: a later key destructor that asks again gets a
  // number of its own, given back in the C library's next round of key destructors.
  callingThreadNumber = NO_NUMBER;
  std::lock_guard<std::mutex> guard(numbersLock);
  numbersInUse[number] = false;
}

// Made once, never deleted: a thread may end while the process exits.
pthread_key_t numberKey() {
  static const pthread_key_t key = [] {
    pthread_key_t made;
    if (pthread_key_create(&made, giveBack) != 0) {
      std::fprintf(stderr, "orlenta: cannot create the thread-number key; expected a free key\n");
      std::abort();
    }
    return made;
  }();
  return key;
}

unsigned int assignNumber() {
  const pthread_key_t key = numberKey();
  const unsigned int number = takeNumber();
  // The key is set from here on, so giveBack runs at the thread's end; a
  // number taken during the thread_local destructors is given back too, since
  // key destructors run after them.
  if (pthread_setspecific(key, reinterpret_cast<void*>(std::uintptr_t{number} + 1)) != 0) {
    std::fprintf(stderr, "orlenta: cannot record thread number %u; expected memory for it\n",
                 number);
    std::abort();
  }
  return number;
}

}  // namespace

unsigned int ThreadManager::getThreadNumber() {
  if (callingThreadNumber == NO_NUMBER) callingThreadNumber = assignNumber();
  return callingThreadNumber;
}

}  // namespace orl
