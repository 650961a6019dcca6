// apps/orlenta-render/BandWorkers.h: threads that each draw one horizontal band of the picture.
//
// BandWorkers(bands, width, height) starts one thread per band at once; each opens an offscreen
// context of the band's size and then waits. Opening a context takes about as long as reading a
// large graph, so the tool starts the workers before the graph is read. run() hands every worker
// the same drawing job, with its context current, and collects each band's pixels; a worker whose
// job is not needed is simply stopped by the destructor. One job per object.
// Owns the threads and, through them, their contexts. Bodies: BandWorkers.cpp
#ifndef ORLENTA_APPS_RENDER_BANDWORKERS_H
#define ORLENTA_APPS_RENDER_BANDWORKERS_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apps/orlenta-render/SceneRenderer.h"

namespace orl::render {

// With bands (2 or more), asks the software rasteriser for no threads of its own, unless the
// environment already says how many (LP_NUM_THREADS): each band thread then rasterises its own
// flushed scenes, which beats handing them to one pool of rasteriser threads per context (a
// pool as large as the machine per band, all waking for every small scene). Read when the first
// context is opened, so called before that and before any other thread is started (it changes
// the environment).
void rasteriseOnBandThreads(int bands);

class BandWorkers {
 public:
  // No thread for fewer than 2 bands. Band b covers picture rows (from the bottom)
  // [height * b / bands, height * (b + 1) / bands).
  BandWorkers(int bands, int width, int height);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int bands() const { return bandCount; }
  PictureRows rows(int band) const;

  // Runs job(b) on worker b for every band, its context current and of the band's size, and
  // waits, calling whileWaiting() now and then; then the picture's pixels, top-down, are the
  // bands' read back. False, with error saying why, when a worker has no context.
  bool run(const std::function<void(int)>& job, const std::function<void()>& whileWaiting,
           std::vector<unsigned char>& pixels, std::string& error);

 private:
  void work(int band);

  const int width;
  const int height;
  const int bandCount;  // 0 when there are no workers
  std::mutex lock;
  std::condition_variable changed;
  // Guarded by lock: the job (empty until run), whether to stop, how many bands are done.
  std::function<void(int)> job;
  bool stopping = false;
  int done = 0;
  // By band, written by its worker before it counts itself done.
  std::vector<std::vector<unsigned char>> bandPixels;
  std::vector<std::string> bandErrors;
  std::vector<std::thread> workers;
};

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_BANDWORKERS_H
