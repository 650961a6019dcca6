// apps/orlenta-render/ProcessMemory.h: how the tool's process keeps the memory it frees, and when
// it gives it back.
//
// Drawing many small polygons makes the software rasteriser take and give back large vertex
// buffers over and over. With glibc's defaults each large block is a fresh mapping of the kernel,
// and every first touch of its pages is a page fault: half of the drawing time for 10,000 nodes.
// keepFreedMemory() has freed blocks of up to 32 MiB stay in the heap for the next request, and
// the heap's top stay mapped, and every heap (the band threads' too) grow in large steps.
//
// What is kept is given back once a large graph is drawn. Whatever is still mapped when the
// process ends is unmapped by the kernel within its exit, before the caller sees the run end: 35
// ms of a 10,000-node run (its band threads' heaps grow with the drawing). BackgroundRelease frees
// the graph and the renderer on a thread of its own while the picture is encoded, and gives their
// pages back to the kernel while the file is written, which leaves the exit 15 ms. For 1,000
// nodes the exit takes well under a millisecond, and giving the pages back costs about 10 ms, so
// small graphs leave it to the exit. Measured in pairs of whole runs: 10,000 nodes 0.95 of the
// run without it, 1,000 nodes 1.06 with it, 100,000 nodes 1.00.
// Bodies: ProcessMemory.cpp
#ifndef ORLENTA_APPS_RENDER_PROCESSMEMORY_H
#define ORLENTA_APPS_RENDER_PROCESSMEMORY_H

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace orl::render {

// Call once, first thing in main. True when the allocator took the settings.
bool keepFreedMemory();

// The fewest nodes of a graph whose drawing is released in the background and given back.
inline constexpr size_t RELEASE_MIN_NODES = 5000;

// Gives every heap's free pages back to the kernel.
void returnFreedMemory();

// Runs release on a thread of its own, and there, once returnMemory() is called, gives the
// freed memory back to the kernel. The destructor waits for both (the memory is given back only
// if returnMemory() was called), so what release frees must outlive this object.
class BackgroundRelease {
 public:
  explicit BackgroundRelease(std::function<void()> release);
  ~BackgroundRelease();
  BackgroundRelease(const BackgroundRelease&) = delete;
  BackgroundRelease& operator=(const BackgroundRelease&) = delete;

  // Call once the other threads' work is done: giving pages back interrupts every processor that
  // runs a thread of the process, to drop the pages from its address cache.
  void returnMemory();

 private:
  std::mutex lock;
  std::condition_variable changed;
  bool returning = false;  // guarded by lock
  bool ending = false;     // guarded by lock
  std::thread worker;      // last: it starts once the fields above are made
};

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PROCESSMEMORY_H
