// tests/sanitizer/LeakCheckProbe.cpp: what the sanitizer build's leak check finds at exit.
//
//   LeakCheckProbe held   the main thread and a thread still running at exit each keep a block
//                         only through a loaded library's thread-local storage: nothing leaks
//   LeakCheckProbe lost   the same, and one block that nothing holds: reported as a leak
#include <dlfcn.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using HoldFunction = void (*)(size_t);

// Allocates and forgets, in a frame of its own, so that no live stack slot keeps the address.
__attribute__((noinline)) void loseABlock() {
  void* volatile block = std::malloc(3000);
  std::memset(block, 1, 3000);
}

}  // namespace

int main(int argc, char** argv) {
  const bool lose = argc > 1 && std::strcmp(argv[1], "lost") == 0;
  void* library = dlopen(THREAD_STORAGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load '%s': %s\n", THREAD_STORAGE_LIBRARY, dlerror());
    return 2;
  }
  auto hold = reinterpret_cast<HoldFunction>(dlsym(library, "holdInThreadStorage"));
  if (hold == nullptr) {
    std::fprintf(stderr, "'%s' has no holdInThreadStorage\n", THREAD_STORAGE_LIBRARY);
    return 2;
  }
  hold(1000);
  std::mutex lock;
  std::condition_variable changed;
  bool holding = false;
  std::thread worker([&] {
    hold(2000);
    {
      std::lock_guard<std::mutex> guard(lock);
      holding = true;
    }
    changed.notify_one();
    for (;;) pause();  // still running when the process exits
  });
  worker.detach();
  std::unique_lock<std::mutex> guard(lock);
  changed.wait(guard, [&] { return holding; });
  guard.unlock();
  if (lose) loseABlock();
  std::printf("blocks held%s\n", lose ? ", one lost" : "");
  return 0;
}
