// apps/orlenta-render/BandWorkers.cpp: bodies of BandWorkers.h.
#include "apps/orlenta-render/BandWorkers.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/gl/OffscreenContext.h"

namespace orl::render {

// Draws a picture as horizontal bands, one thread per band, and joins the bands into one image.
// Workers wait on a shared condition variable until run() sets the job or the destructor sets the
// stop flag. A worker with a job then draws, reads its pixels back and counts itself done; run()
// waits for that count before it touches the bands' results.
void rasteriseOnBandThreads(int bands) {
  if (bands >= 2) setenv("LP_NUM_THREADS", "0", 0);
}

BandWorkers::BandWorkers(int bands, int width, int height)
    : width(width), height(height), bandCount(bands < 2 || height < bands ? 0 : bands) {
  if (bandCount == 0) return;
  bandPixels.resize(static_cast<size_t>(bands));
  bandErrors.resize(static_cast<size_t>(bands));
  for (int b = 0; b < bands; ++b) workers.emplace_back(&BandWorkers::work, this, b);
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  changed.notify_all();
  for (std::thread& worker : workers) worker.join();
}

PictureRows BandWorkers::rows(int band) const {
  const int bottom = height * band / bandCount;
  // Both edges round down by the same formula, so neighbouring bands meet without gap or overlap:
  // height 10 in 3 bands gives rows 0-2, 3-5 and 6-9.
  return PictureRows{bottom, height * (band + 1) / bandCount - bottom};
}

void BandWorkers::work(int band) {
  auto context = std::make_unique<OffscreenContext>(width, rows(band).count);
  std::unique_lock<std::mutex> guard(lock);
  changed.wait(guard, [&] { return stopping || job; });
  const std::function<void(int)> mine = job;
  guard.unlock();
  if (mine && context->ok()) mine(band);
  {
    // The contexts of one display share the rasteriser's fences: reading a band back and
    // closing its context are done one band at a time.
    static std::mutex readBack;
    std::lock_guard<std::mutex> oneAtATime(readBack);
    if (mine && context->ok()) bandPixels[band] = context->readPixels();
    if (mine && !context->ok()) bandErrors[band] = context->error();
    context.reset();
  }
  if (!mine) return;
  guard.lock();
  // Reached after a failed context too, because run() waits until the count equals bands().
  ++done;
  changed.notify_all();
}

bool BandWorkers::run(const std::function<void(int)>& work,
                      const std::function<void()>& whileWaiting, std::vector<unsigned char>& pixels,
                      std::string& error) {
  std::unique_lock<std::mutex> guard(lock);
  job = work;
  changed.notify_all();
  while (!changed.wait_for(guard, std::chrono::milliseconds(20), [&] { return done == bands(); })) {
    guard.unlock();
    whileWaiting();
    guard.lock();
  }
  guard.unlock();
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  pixels.assign(rowBytes * static_cast<size_t>(height), 0);
  for (int b = 0; b < bands(); ++b) {
    const PictureRows r = rows(b);
    if (!bandErrors[b].empty()) {
      error = bandErrors[b];
      return false;
    }
    // Bands count rows from the bottom, the picture from the top: with height 10, band 0 with its
    // 3 rows starts at picture row 7.
    const size_t topRow = static_cast<size_t>(height - r.bottom - r.count);
    std::memcpy(pixels.data() + topRow * rowBytes, bandPixels[b].data(), bandPixels[b].size());
  }
  return true;
}

}  // namespace orl::render
