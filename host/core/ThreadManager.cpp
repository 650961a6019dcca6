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
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <vector>

namespace orl {
namespace {

std::mutex numbersLock;
std::bitset<ThreadManager::MAX_THREADS> numbersInUse;  // guarded by numbersLock

constexpr unsigned int NO_NUMBER = UINT_MAX;
// Initial-exec: this library is loaded with the program, or dlopen()ed into
// the static TLS that the C library keeps spare for such small variables.
[[gnu::tls_model("initial-exec")]] thread_local unsigned int callingThreadNumber = NO_NUMBER;

// Numbers are handed out in the order k * NUMBER_STRIDE modulo MAX_THREADS,
// k = 0, 1, ...: the first free one in that order goes next.
constexpr unsigned int NUMBER_STRIDE = 5;
static_assert(std::gcd(NUMBER_STRIDE, ThreadManager::MAX_THREADS) == 1,
              "a stride prime to the count of numbers visits every number once");
// Bytes of one cache line: list headers this far apart never share one.
constexpr std::size_t CACHE_LINE = 64;
static_assert((NUMBER_STRIDE - 1) * sizeof(std::vector<void*>) >= CACHE_LINE,
              "numbers handed out in turn keep the pools' list headers on lines of their own");

unsigned int takeNumber() {
  std::lock_guard<std::mutex> guard(numbersLock);
  for (unsigned int k = 0; k < ThreadManager::MAX_THREADS; ++k) {
    const unsigned int number = (k * NUMBER_STRIDE) % ThreadManager::MAX_THREADS;
    if (!numbersInUse[number]) {
      numbersInUse[number] = true;
      return number;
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

// A thread's first request, out of line: the every-call path is then a load
// and a test, with no registers to save.
[[gnu::noinline, gnu::cold]] unsigned int numberOnFirstRequest() {
  callingThreadNumber = assignNumber();
  return callingThreadNumber;
}

}  // namespace

unsigned int ThreadManager::getThreadNumber() {
  const unsigned int number = callingThreadNumber;
  if (number != NO_NUMBER) return number;
  return numberOnFirstRequest();
}

}  // namespace orl
