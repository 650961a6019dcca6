// host/gl/OffscreenContext.h: an OpenGL context that draws into memory.
//
// OffscreenContext(width, height) opens EGL on Mesa's surfaceless platform (no display, no GPU:
// the software rasteriser), creates a desktop OpenGL compatibility-profile context, and makes it
// current on the calling thread with a framebuffer object of that size bound for drawing and
// reading. Nothing here throws: a context that could not be made reports ok() == false and one
// error() line naming what was found and what was expected.
// Owns: the EGL context, the framebuffer with its two renderbuffers, and the texture cache of the
// context. The EGL displays are shared by every context of the process and stay initialised
// until the process ends (terminating one would pull it from under the other live contexts):
// the surfaceless one, and Mesa's software device where EGL offers it (the same rasteriser on a
// screen of its own, which rasterises one context at a time), contexts made on the two in turn.
// Contexts may live on different threads at once: reading pixels back and releasing a context
// are serialised over the shared displays here, so their owners need no lock of their own.
// Movable, not copyable; the destructor releases everything it owns. Bodies: OffscreenContext.cpp
#ifndef ORLENTA_HOST_GL_OFFSCREENCONTEXT_H
#define ORLENTA_HOST_GL_OFFSCREENCONTEXT_H

#include <memory>
#include <string>
#include <vector>

namespace orl {

class TextureCache;

class OffscreenContext {
 public:
  // Makes the context and its framebuffer current on this thread, with the viewport covering
  // the whole framebuffer. samples > 0 makes the framebuffer multisampled with that many samples
  // a pixel (at most what the implementation offers: llvmpipe offers 4), resolved when read.
  // supersampling > 1 makes the framebuffer that many times wider and taller than width x height
  // instead (each pixel of the picture drawn as supersampling x supersampling pixels, averaged
  // when read): drawing that sets its own viewport or line widths scales them by
  // currentSupersampling(). On failure everything taken so far is released again.
  explicit OffscreenContext(int width, int height, int samples = 0, int supersampling = 1);
  // Releases the framebuffer, the cached textures and the context. When another context was
  // current on this thread, it is current again afterwards; when this one was, none is.
  ~OffscreenContext();

  // The moved-from object owns nothing and reports ok() == false with an error saying so.
  OffscreenContext(OffscreenContext&& other) noexcept;
  OffscreenContext& operator=(OffscreenContext&& other) noexcept;
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // True when the context, its framebuffer and the viewport are set up.
  bool ok() const { return context != nullptr; }
  // Why the context is not ok(), or why the last makeCurrent() failed; empty otherwise.
  const std::string& error() const { return errorText; }

  // The picture's size, read back by readPixels(); the framebuffer is supersampling() times it.
  int width() const { return pixelWidth; }
  int height() const { return pixelHeight; }
  // Samples a pixel of the framebuffer; 0 when it is not multisampled.
  int samples() const { return sampleCount; }
  // Framebuffer pixels a side for each picture pixel: 1 unless supersampled.
  int supersampling() const { return scale; }
  // supersampling() of the context current on this thread through makeCurrent() or the
  // constructor; 1 when none is.
  static int currentSupersampling();
  // The EGL display the context is made on (an EGLDisplay); null when not ok().
  void* eglDisplay() const { return display; }

  // Makes this context current on the calling thread and binds its framebuffer again (after
  // another context was made current). False, with error() set, when EGL refuses (the context
  // is current on another thread); the context stays ok() then.
  bool makeCurrent();

  // Makes no context current on the calling thread (when this one is), so that another thread
  // can make this one current. The context stays ok().
  void releaseCurrent();

  // The picture's pixels as RGBA bytes, 4 per pixel, rows top-down: the first row is the top
  // of the picture (the largest y of the view), as a PNG file stores it. Finishes drawing first.
  // A supersampled pixel is the rounded mean of its framebuffer pixels. Empty when the context
  // is not ok(). Makes the context current.
  std::vector<unsigned char> readPixels();
  // The same of the picture's bottom left width x rows pixels only (each kept within the
  // picture's): a band of a smaller picture reads, and resolves, just what it drew.
  std::vector<unsigned char> readPixels(int width, int rows);

 private:
  void release();
  bool fail(const std::string& message);
  bool createFramebuffer();

  // EGL handles, null when not ok(). display is shared and not owned; context is owned.
  void* display = nullptr;
  void* context = nullptr;
  // GL names in the context, 0 when not created. Owned.
  unsigned int framebuffer = 0;
  unsigned int colorBuffer = 0;
  unsigned int stencilBuffer = 0;  // stencil only where the driver has it, else depth-stencil
  // With samples: the single-sample framebuffer and colour buffer pixels are resolved into.
  unsigned int resolveFramebuffer = 0;
  unsigned int resolveColorBuffer = 0;
  // The textures loaded while this context was current. Owned; null when not ok().
  std::unique_ptr<TextureCache> textures;
  int pixelWidth = 0;
  int pixelHeight = 0;
  int sampleCount = 0;
  int scale = 1;
  std::string errorText;
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_OFFSCREENCONTEXT_H
