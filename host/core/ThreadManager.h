// host/core/ThreadManager.h: small per-thread numbers.
//
// getThreadNumber() gives 0 to the first thread that asks and then one new
// number per new live thread, always below MAX_THREADS. A thread that ends
// gives its number back only after all its thread_local objects are destroyed
// (their destructors may still use it), and the smallest free number is
// handed out next.
// Asking from one live thread more than MAX_THREADS ends the process with a
// message on standard error, so no caller ever sees an out-of-range number.
#ifndef ORLENTA_HOST_CORE_THREADMANAGER_H
#define ORLENTA_HOST_CORE_THREADMANAGER_H

namespace orl {

class ThreadManager {
 public:
  static constexpr unsigned int MAX_THREADS = 128;

  // The calling thread's number; assigned on the thread's first call.
  static unsigned int getThreadNumber();
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_THREADMANAGER_H
