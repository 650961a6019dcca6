// render/BandRenderer.h: the picture drawn in N >= 1 horizontal bands, each on a thread of its
// own.
//
// BandRenderer(bands, width, height) starts one thread per band at once; each opens an
// offscreen context of its band's size and then waits, but for band 0's, which only opens its
// context: band 0 is drawn by the thread that calls draw() (no hand-over to wait for, and a
// picture of one band is drawn where it is asked for), which leaves no OpenGL context current.
// Opening a context takes about as long as reading a large graph, so a caller that reads a file
// starts the renderer first. draw() hands every band the same scene: each band makes its own glyph,
// draws the scene through the whole picture's projection (drawRows), so it has the pixels it has in
// the whole picture, and reads its rows back; the picture is the bands put together. One band is
// the same code with one thread. The graph is only read while the bands draw: the outline-width
// property a glyph would make on its first node is made before. One draw per object; the destructor
// stops the threads. The software rasteriser spends most of its time per polygon, and the polygons
// of different bands do not wait for each other. Bodies: BandRenderer.cpp
#ifndef ORLENTA_RENDER_BANDRENDERER_H
#define ORLENTA_RENDER_BANDRENDERER_H

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Graph.h"
#include "host/gl/OffscreenContext.h"
#include "render/RenderOptions.h"
#include "render/SceneRenderer.h"

namespace orl::render {

// Fewer nodes than this are drawn in one band: more would cost more contexts than they save.
inline constexpr size_t BAND_MIN_NODES = 2000;
inline constexpr int MAX_BANDS = 4;
inline constexpr int BAND_MIN_ROWS = 64;
// About how many bytes of GraphML a node takes (its values and its edges): a file is expected to
// hold its size divided by this many nodes, before it is read.
inline constexpr size_t GRAPHML_BYTES_PER_NODE = 64;

// How many bands to draw nodes nodes in, for a picture of height rows, on a machine with that
// many hardware threads (0: unknown): 1 for a small graph, a low picture or one thread.
int bandCount(size_t nodes, int height, unsigned hardwareThreads);

// With bands (2 or more), asks the software rasteriser for no threads of its own, unless the
// environment already says how many (LP_NUM_THREADS): each band thread then rasterises its own
// flushed scenes, which beats handing them to one pool of rasteriser threads per context (a
// pool as large as the machine per band, all waking for every small scene). Read when the first
// context is opened, so called before that and before any other thread is started (it changes
// the environment).
void rasteriseOnBandThreads(int bands);

// Called as the bands draw, with the nodes drawn so far and their total: first with 0, then at
// every hundredth of the total (on the band threads, one call at a time, the count never going
// back), last with the total.
using DrawingProgress = std::function<void(size_t drawn, size_t total)>;

class BandRenderer {
 public:
  // bands is kept within 1 and height. Band b covers picture rows (from the bottom)
  // [height * b / bands, height * (b + 1) / bands).
  // samples > 0: multisampled contexts (antialiasing), OffscreenContext.h.
  BandRenderer(int bands, int width, int height, int samples = 0);
  ~BandRenderer();
  BandRenderer(const BandRenderer&) = delete;
  BandRenderer& operator=(const BandRenderer&) = delete;

  int bands() const { return bandCount; }
  int width() const { return pictureWidth; }
  int height() const { return pictureHeight; }
  PictureRows rows(int band) const;

  // Draws graph with the node shape options.glyphName (every band's glyph drawing from one
  // GlGraphInputData of the graph) and hands out the picture's pixels, top-down. options' size
  // must be at most the renderer's (a smaller picture is drawn in its framebuffers' top left
  // corner and cut out). False, with error saying why, when a context could not be opened or
  // the glyph cannot be made.
  bool draw(Graph& graph, const RenderOptions& options, const DrawingProgress& progress,
            std::vector<unsigned char>& pixels, std::string& error);

  // What draw() does underneath: runs job(b) for every band (band 0 on the calling thread, the
  // others on their own), the band's context current and of the band's size, waiting and calling
  // whileWaiting() now and then; then pixels holds the picture, top-down. False, with error, when a
  // band has no context.
  bool run(const std::function<void(int)>& job, const std::function<void()>& whileWaiting,
           std::vector<unsigned char>& pixels, std::string& error);

 private:
  void openCallerContext();
  void work(int band);

  const int pictureWidth;
  const int pictureHeight;
  const int sampleCount;
  const int bandCount;
  std::mutex lock;
  std::condition_variable changed;
  // Guarded by lock: the job (empty until run), whether to stop, how many bands are done.
  std::function<void(int)> job;
  bool stopping = false;
  int done = 0;
  // By band, written by its thread before it counts itself done.
  std::vector<std::vector<unsigned char>> bandPixels;
  std::vector<std::string> bandErrors;
  // workers[0] opens callerContext, band 0's; workers[b] draws band b for b >= 1.
  std::vector<std::thread> workers;
  // Band 0's context, made by workers[0] and current on no thread but while run() draws in it.
  std::unique_ptr<OffscreenContext> callerContext;
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_BANDRENDERER_H
