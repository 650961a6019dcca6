// apps/orlenta-render/ProcessMemory.h: how the tool's process keeps the memory it frees, and when
// it gives it back.
//
// Drawing many small polygons makes the software rasteriser take and give back large vertex
// buffers over and over. With glibc's defaults each large block is a fresh mapping of the kernel,
// and every first touch of its pages is a page fault: half of the drawing time for 10,000 nodes.
// keepFreedMemory() has freed blocks of up to 32 MiB stay in the heap for the next request, and
// the heap's top stay mapped, and every heap (the band threads' too) grow in large steps.
//
// What is kept is given back once the drawing is over. Whatever is still mapped when the process
// ends is unmapped by the kernel within its exit, page by page, before the caller sees the run
// end: about 0.15 ms a megabyte here, 30 ms of a 10,000-node run that touched 200 MB.
// BackgroundRelease frees the graph and the renderer, and hands their pages back to the kernel,
// on a thread of its own while the picture is encoded and written.
// Bodies: ProcessMemory.cpp
#ifndef ORLENTA_APPS_RENDER_PROCESSMEMORY_H
#define ORLENTA_APPS_RENDER_PROCESSMEMORY_H

#include <functional>
#include <thread>

namespace orl::render {

// Call once, first thing in main. True when the allocator took the settings.
bool keepFreedMemory();

// Gives every heap's free pages back to the kernel.
void returnFreedMemory();

// Runs release and then returnFreedMemory() on a thread of its own. The destructor waits for
// both, so what release frees must outlive this object.
class BackgroundRelease {
 public:
  explicit BackgroundRelease(std::function<void()> release);
  ~BackgroundRelease();
  BackgroundRelease(const BackgroundRelease&) = delete;
  BackgroundRelease& operator=(const BackgroundRelease&) = delete;

 private:
  std::thread worker;
};

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PROCESSMEMORY_H
