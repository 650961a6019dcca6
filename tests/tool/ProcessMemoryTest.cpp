// tests/tool/ProcessMemoryTest.cpp: the tool's release of the drawing's memory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "apps/orlenta-render/ProcessMemory.h"

namespace orl::render {
namespace {

// The release runs on another thread, and the object's end waits for it, whether the memory was
// given back or not: main frees the graph and the renderer this way while it writes the picture,
// and must not end before they are gone.
TEST(BackgroundRelease, ReleasesOnAnotherThreadAndWaitsForIt) {
  for (bool giveBack : {false, true}) {
    auto held = std::make_unique<std::vector<char>>(1 << 20);
    std::thread::id releasedOn;
    std::atomic<bool> released{false};
    {
      BackgroundRelease releasing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held.reset();
        releasedOn = std::this_thread::get_id();
        released = true;
      });
      if (giveBack) releasing.returnMemory();
    }
    EXPECT_TRUE(released) << giveBack;
    EXPECT_EQ(nullptr, held) << giveBack;
    EXPECT_NE(std::this_thread::get_id(), releasedOn) << giveBack;
  }
}

}  // namespace
}  // namespace orl::render
