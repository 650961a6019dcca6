// tests/render/ProcessMemoryTest.cpp: the tool's release of the drawing's memory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "apps/orlenta-render/ProcessMemory.h"

namespace orl::render {
namespace {

// The release runs on another thread, and the object's end waits for it: main frees the graph
// and the renderer this way while it writes the picture, and must not end before they are gone.
TEST(BackgroundRelease, ReleasesOnAnotherThreadAndWaitsForIt) {
  auto held = std::make_unique<std::vector<char>>(1 << 20);
  std::thread::id releasedOn;
  std::atomic<bool> released{false};
  {
    const BackgroundRelease releasing([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      held.reset();
      releasedOn = std::this_thread::get_id();
      released = true;
    });
  }
  EXPECT_TRUE(released);
  EXPECT_EQ(nullptr, held);
  EXPECT_NE(std::this_thread::get_id(), releasedOn);
}

}  // namespace
}  // namespace orl::render
