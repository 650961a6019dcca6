// apps/orlenta-render/ProcessMemory.h: how the tool's process keeps the memory it frees.
//
// Drawing many small polygons makes the software rasteriser take and give back large vertex
// buffers over and over. With glibc's defaults each large block is a fresh mapping of the kernel,
// and every first touch of its pages is a page fault: half of the drawing time for 10,000 nodes.
// keepFreedMemory() has freed blocks of up to 32 MiB stay in the heap for the next request, and
// the heap's top stay mapped, and every heap (the band threads' too) grow in large steps: a
// short-lived tool gives its memory back when it ends.
// Bodies: ProcessMemory.cpp
#ifndef ORLENTA_APPS_RENDER_PROCESSMEMORY_H
#define ORLENTA_APPS_RENDER_PROCESSMEMORY_H

namespace orl::render {

// Call once, first thing in main. True when the allocator took the settings.
bool keepFreedMemory();

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PROCESSMEMORY_H
