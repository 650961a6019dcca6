// apps/orlenta-render/ProcessMemory.cpp: bodies of ProcessMemory.h.
#include "apps/orlenta-render/ProcessMemory.h"

#include <malloc.h>

#include <utility>

namespace orl::render {

namespace {

// glibc's largest mapping threshold on 64-bit machines.
constexpr int LARGEST_KEPT_BLOCK = 32 * 1024 * 1024;
constexpr int KEPT_HEAP_TOP = 256 * 1024 * 1024;
// The band threads draw from heaps of their own (glibc's per-thread arenas), which grow by what
// each request needs, one mprotect call a step: several hundred for a small picture. Grown by
// this much at a time they take a few.
constexpr int HEAP_GROWTH = 16 * 1024 * 1024;

}  // namespace

bool keepFreedMemory() {
  const bool kept = mallopt(M_MMAP_THRESHOLD, LARGEST_KEPT_BLOCK) == 1;
  const bool grown = mallopt(M_TOP_PAD, HEAP_GROWTH) == 1;
  return mallopt(M_TRIM_THRESHOLD, KEPT_HEAP_TOP) == 1 && kept && grown;
}

void returnFreedMemory() { malloc_trim(0); }

BackgroundRelease::BackgroundRelease(std::function<void()> release)
    : worker([this, release = std::move(release)] {
        release();
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return returning || ending; });
        const bool give = returning;
        guard.unlock();
        if (give) returnFreedMemory();
      }) {}

BackgroundRelease::~BackgroundRelease() {
  {
    std::lock_guard<std::mutex> guard(lock);
    ending = true;
  }
  changed.notify_all();
  worker.join();
}

void BackgroundRelease::returnMemory() {
  {
    std::lock_guard<std::mutex> guard(lock);
    returning = true;
  }
  changed.notify_all();
}

}  // namespace orl::render
