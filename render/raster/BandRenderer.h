// render/raster/BandRenderer.h: the picture drawn in N >= 1 horizontal bands, each on a thread of its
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
#ifndef ORLENTA_RENDER_RASTER_BANDRENDERER_H
#define ORLENTA_RENDER_RASTER_BANDRENDERER_H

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
#include "render/scene/SceneRenderer.h"

namespace orl::render {

// Fewer nodes than this are drawn in one band: more would cost more contexts than they save.
inline constexpr size_t BAND_MIN_NODES = 2000;
inline constexpr int MAX_BANDS = 4;
inline constexpr int BAND_MIN_ROWS = 64;
// About how many bytes of GraphML a node takes (its values and its edges): a file is expected to
// hold its size divided by this many nodes, before it is read.
inline constexpr size_t GRAPHML_BYTES_PER_NODE = 64;

// The largest picture side drawn supersampled: the viewport, twice the picture, must stay within
// the rasteriser's 16384 pixels.
inline constexpr int MAX_SUPERSAMPLED_SIDE = 8192;

// Framebuffer pixels a side for each picture pixel when antialiasing with samples a pixel: 2 (a
// 2 x 2 grid, averaged) for 4 samples or more on a picture of at most MAX_SUPERSAMPLED_SIDE a
// side, else 1 (a larger picture is multisampled instead). The software rasteriser takes about
// twice as long over a multisampled band as over a supersampled one with as many samples, and
// most of that under a lock of the screen all contexts share, so the bands wait for each other.
int supersamplingFor(int samples, int width, int height);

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
  // bands is kept within 1 and height. Band b of a picture of h rows (at most height) covers its
  // rows (from the bottom) [h * b / bands, h * (b + 1) / bands); each band's context is opened
  // for the most rows a band can have, so a picture lower than height is still shared out evenly.
  // samples > 0: antialiased with that many samples a pixel: supersampled contexts where
  // supersamplingFor() says so, else multisampled ones (OffscreenContext.h).
  BandRenderer(int bands, int width, int height, int samples = 0);
  ~BandRenderer();
  BandRenderer(const BandRenderer&) = delete;
  BandRenderer& operator=(const BandRenderer&) = delete;

  int bands() const { return bandCount; }
  int width() const { return pictureWidth; }
  int height() const { return pictureHeight; }
  // Band band's rows of a picture of pictureRows rows (at most height()); rows(band) of one of
  // height() rows.
  PictureRows rows(int band, int pictureRows) const;
  PictureRows rows(int band) const { return rows(band, pictureHeight); }

  // Draws graph with the node shape options.glyphName (every band's glyph drawing from one
  // GlGraphInputData of the graph) and hands out the picture's pixels, top-down. options' size
  // must be at most the renderer's (a smaller picture is shared out among the bands and drawn in
  // their framebuffers' bottom left corners). False, with error saying why, when a context could
  // not be opened or the glyph cannot be made.
  bool draw(Graph& graph, const RenderOptions& options, const DrawingProgress& progress,
            std::vector<unsigned char>& pixels, std::string& error);

  // What draw() does underneath: runs job(b) for every band (band 0 on the calling thread, the
  // others on their own), the band's context current, waiting and calling whileWaiting() now and
  // then; then pixels holds the picture of width x height pixels (at most the renderer's),
  // top-down, each band's rows(b, height) read from the bottom left corner of its framebuffer.
  // False, with error, when a band has no context.
  bool run(int width, int height, const std::function<void(int)>& job,
           const std::function<void()>& whileWaiting, std::vector<unsigned char>& pixels,
           std::string& error);
  // run() of the renderer's whole size.
  bool run(const std::function<void(int)>& job, const std::function<void()>& whileWaiting,
           std::vector<unsigned char>& pixels, std::string& error) {
    return run(pictureWidth, pictureHeight, job, whileWaiting, pixels, error);
  }

 private:
  void openCallerContext();
  void work(int band);
  // Rows of every band's framebuffer: the most a band of a picture of height() rows has.
  int contextRows() const { return (pictureHeight + bandCount - 1) / bandCount; }

  const int pictureWidth;
  const int pictureHeight;
  const int supersampling;
  const int sampleCount;
  const int bandCount;
  std::mutex lock;
  std::condition_variable changed;
  // Guarded by lock: the job (empty until run) and the size of the picture it draws, whether to
  // stop, how many bands are done.
  std::function<void(int)> job;
  int jobWidth = 0;
  int jobHeight = 0;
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

#endif  // ORLENTA_RENDER_RASTER_BANDRENDERER_H
