// host/gl/OffscreenContext.cpp: EGL on Mesa's surfaceless platform with a framebuffer object.
#include "host/gl/OffscreenContext.h"

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

#include "host/gl/TextureCache.h"

namespace orl {
namespace {

// "0x3001" for an EGL or GL error code.
std::string hexCode(unsigned int code) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[code % 16]);
    code /= 16;
  } while (code != 0);
  while (text.size() < 4) text.insert(text.begin(), '0');
  return "0x" + text;
}

// True when the space-separated extension list names extension.
bool hasExtension(const char* list, const char* extension) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(extension);
  for (const char* at = std::strstr(list, extension); at != nullptr;
       at = std::strstr(at + 1, extension)) {
    const bool startsWord = at == list || at[-1] == ' ';
    const bool endsWord = at[length] == '\0' || at[length] == ' ';
    if (startsWord && endsWord) return true;
  }
  return false;
}

const char* const SURFACELESS_EXTENSION = "EGL_MESA_platform_surfaceless";

// The surfaceless display, initialised, or null with why set.
EGLDisplay openDisplay(std::string& why) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!hasExtension(clientExtensions, SURFACELESS_EXTENSION) || getPlatformDisplay == nullptr) {
    why = std::string("no EGL display on the surfaceless platform; expected ") +
          SURFACELESS_EXTENSION;
    return nullptr;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) {
    why = "no EGL display on the surfaceless platform: eglGetPlatformDisplayEXT failed with " +
          hexCode(eglGetError()) + "; expected a display from " + SURFACELESS_EXTENSION;
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
    why = "cannot initialise the surfaceless EGL display: eglInitialize failed with " +
          hexCode(eglGetError()) + "; expected EGL 1.4 or later";
    return nullptr;
  }
  return display;
}

// The display of Mesa's software device (EGL_EXT_platform_device), initialised: the same
// software rasteriser as the surfaceless display's, on a screen of its own. Null when there is
// none (a device that is no software rasteriser would draw other pixels, so it is not used).
EGLDisplay openSoftwareDeviceDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_EXT_platform_device")) return nullptr;
  auto queryDevices =
      reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  auto queryDeviceString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(
      eglGetProcAddress("eglQueryDeviceStringEXT"));
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (queryDevices == nullptr || queryDeviceString == nullptr || getPlatformDisplay == nullptr)
    return nullptr;
  EGLDeviceEXT devices[8];
  EGLint count = 0;
  if (queryDevices(8, devices, &count) != EGL_TRUE) return nullptr;
  for (EGLint i = 0; i < count; ++i) {
    if (!hasExtension(queryDeviceString(devices[i], EGL_EXTENSIONS), "EGL_MESA_device_software"))
      continue;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (eglInitialize(display, nullptr, nullptr) != EGL_TRUE) return nullptr;
    return display;
  }
  return nullptr;
}

// The displays contexts are made on, opened by the first context that asks (once, whichever
// thread asks) and kept: contexts share them, so no single context may terminate one. The
// surfaceless display, and the software device's where there is one. The software rasteriser
// rasterises one context of a screen at a time, and each display is a screen of its own, so
// contexts drawing at once on different threads wait for each other half as much when they are
// handed out to the two in turn.
struct SharedDisplays {
  EGLDisplay surfaceless = nullptr;  // null when it cannot be had: why says why
  EGLDisplay softwareDevice = nullptr;
  std::string why;

  // The display for the next context: each in turn.
  EGLDisplay next() const {
    static std::atomic<unsigned> contextsMade{0};
    if (softwareDevice == nullptr) return surfaceless;
    return contextsMade.fetch_add(1, std::memory_order_relaxed) % 2 == 0 ? surfaceless
                                                                         : softwareDevice;
  }
};

// The process's displays; null with why set when the surfaceless display cannot be had (the
// answer does not change within a process).
const SharedDisplays* sharedDisplays(std::string& why) {
  static const SharedDisplays opened = [] {
    SharedDisplays d;
    d.surfaceless = openDisplay(d.why);
    if (d.surfaceless != nullptr) d.softwareDevice = openSoftwareDeviceDisplay();
    return d;
  }();
  if (opened.surfaceless == nullptr) {
    why = opened.why;
    return nullptr;
  }
  return &opened;
}

// A desktop OpenGL compatibility-profile context on display, or null with why set.
EGLContext createCompatibilityContext(EGLDisplay display, std::string& why) {
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    why = "cannot select desktop OpenGL: eglBindAPI(EGL_OPENGL_API) failed with " +
          hexCode(eglGetError()) + "; expected a driver with desktop OpenGL";
    return nullptr;
  }
  // No surface is ever made: the framebuffer object is drawn into instead.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (eglChooseConfig(display, configAttributes, &config, 1, &configs) != EGL_TRUE || configs < 1) {
    why =
        "no EGL configuration renders desktop OpenGL on the surfaceless display; expected "
        "one with EGL_OPENGL_BIT";
    return nullptr;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    why = "cannot create an OpenGL context: eglCreateContext failed with " +
          hexCode(eglGetError()) + "; expected a compatibility-profile context";
    return nullptr;
  }
  return context;
}

// Every context of the process shares the one display, and with it the software rasteriser's
// fences and its screen: finishing a context's drawing to read it back and destroying a context
// are done one context at a time, whatever thread does them. Drawing itself needs no lock.
std::mutex& displayLock() {
  static std::mutex lock;
  return lock;
}

// supersampling() of the context made current on this thread here.
thread_local int currentScale = 1;

// The most bytes of framebuffer rows read back at a time: a buffer this size is reused for the
// whole picture instead of one as large as the framebuffer, whose first touch of every page the
// kernel would have to serve.
constexpr size_t READ_PIECE_BYTES = 256 * 1024;

// Writes rows picture rows of width pixels, from the framebuffer rows at bottomUp (scale times as
// many, each scale times as wide, counted from the bottom), each pixel the rounded mean of its
// scale x scale block; the first picture row made (the lowest) goes to lowest, each next one
// rowBytes before the last. 2 x 2, the supersampling the tool uses, has a loop of its own that
// the compiler unrolls.
void averageRows(const unsigned char* bottomUp, int width, int rows, int scale,
                 unsigned char* lowest) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t fineRowBytes = rowBytes * static_cast<size_t>(scale);
  const unsigned count = static_cast<unsigned>(scale * scale);
  std::vector<unsigned> sums(scale > 2 ? rowBytes : 0);
  for (int row = 0; row < rows; ++row) {
    const unsigned char* fine = bottomUp + static_cast<size_t>(row * scale) * fineRowBytes;
    unsigned char* out = lowest - static_cast<size_t>(row) * rowBytes;
    if (scale == 1) {
      std::memcpy(out, fine, rowBytes);
    } else if (scale == 2) {
      const unsigned char* below = fine;
      const unsigned char* above = fine + fineRowBytes;
      for (size_t i = 0; i < rowBytes; ++i) {
        const size_t left = (i / 4) * 8 + i % 4;  // channel i%4 of the block's left pixels
        out[i] = static_cast<unsigned char>(
            (below[left] + below[left + 4] + above[left] + above[left + 4] + 2) / 4);
      }
    } else {
      std::fill(sums.begin(), sums.end(), 0u);
      for (int sub = 0; sub < scale; ++sub) {
        const unsigned char* pixel = fine + static_cast<size_t>(sub) * fineRowBytes;
        for (size_t x = 0; x < static_cast<size_t>(width); ++x)
          for (int k = 0; k < scale; ++k, pixel += 4)
            for (size_t c = 0; c < 4; ++c) sums[x * 4 + c] += pixel[c];
      }
      for (size_t i = 0; i < rowBytes; ++i)
        out[i] = static_cast<unsigned char>((sums[i] + count / 2) / count);
    }
  }
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height, int samples, int supersampling)
    : pixelWidth(width),
      pixelHeight(height),
      sampleCount(samples > 0 ? samples : 0),
      scale(supersampling > 1 ? supersampling : 1) {
  if (width < 1 || height < 1) {
    fail("offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels; expected a width and a height of at least 1");
    return;
  }
  const SharedDisplays* displays = sharedDisplays(errorText);
  if (displays == nullptr) return;
  display = displays->next();
  context = createCompatibilityContext(display, errorText);
  if (context == nullptr && display != displays->surfaceless) {
    // A software device that makes no context of this kind leaves the surfaceless display.
    display = displays->surfaceless;
    context = createCompatibilityContext(display, errorText);
  }
  if (context == nullptr) return;
  if (!makeCurrent()) {
    fail(errorText);
    return;
  }
  if (!createFramebuffer()) return;
  textures = std::make_unique<TextureCache>();
  TextureCache::setCurrent(textures.get());
}

OffscreenContext::~OffscreenContext() { release(); }

OffscreenContext::OffscreenContext(OffscreenContext&& other) noexcept { *this = std::move(other); }

OffscreenContext& OffscreenContext::operator=(OffscreenContext&& other) noexcept {
  if (this == &other) return *this;
  release();
  display = std::exchange(other.display, nullptr);
  context = std::exchange(other.context, nullptr);
  framebuffer = std::exchange(other.framebuffer, 0);
  colorBuffer = std::exchange(other.colorBuffer, 0);
  stencilBuffer = std::exchange(other.stencilBuffer, 0);
  resolveFramebuffer = std::exchange(other.resolveFramebuffer, 0);
  resolveColorBuffer = std::exchange(other.resolveColorBuffer, 0);
  sampleCount = std::exchange(other.sampleCount, 0);
  scale = std::exchange(other.scale, 1);
  textures = std::move(other.textures);
  pixelWidth = std::exchange(other.pixelWidth, 0);
  pixelHeight = std::exchange(other.pixelHeight, 0);
  errorText =
      std::exchange(other.errorText, "offscreen context was moved away; expected a live one");
  return *this;
}

bool OffscreenContext::makeCurrent() {
  if (context == nullptr) return false;
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
    errorText =
        "cannot make the OpenGL context current without a surface: eglMakeCurrent "
        "failed with " +
        hexCode(eglGetError()) +
        "; expected EGL_KHR_surfaceless_context and a context free on this thread";
    return false;
  }
  if (framebuffer != 0) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  TextureCache::setCurrent(textures.get());
  currentScale = scale;
  errorText.clear();
  return true;
}

int OffscreenContext::currentSupersampling() { return currentScale; }

void OffscreenContext::releaseCurrent() {
  if (context == nullptr || eglGetCurrentContext() != context) return;
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  TextureCache::setCurrent(nullptr);
  currentScale = 1;
}

std::vector<unsigned char> OffscreenContext::readPixels() {
  return readPixels(pixelWidth, pixelHeight);
}

std::vector<unsigned char> OffscreenContext::readPixels(int width, int rows) {
  if (!makeCurrent()) return {};
  const int pictureWidth = std::clamp(width, 0, pixelWidth);
  const int pictureRows = std::clamp(rows, 0, pixelHeight);
  if (pictureWidth == 0 || pictureRows == 0) return {};
  width = pictureWidth * scale;
  rows = pictureRows * scale;
  if (resolveFramebuffer != 0) {
    // The samples of each pixel averaged into the single-sample framebuffer, read from there.
    // The resolve is drawing like any other (the rasteriser compiles its blit here, which takes
    // a while), so it is issued before the display is taken for the read.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, rows, 0, 0, width, rows, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    glFlush();
  }
  // Read a piece of picture rows at a time, bottom-up as GL counts them, each averaged into the
  // picture (handed out top-down) outside the display lock.
  const size_t rowBytes = static_cast<size_t>(pictureWidth) * 4;
  std::vector<unsigned char> picture(rowBytes * static_cast<size_t>(pictureRows));
  const size_t blockRowBytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(scale);
  const int pieceRows = static_cast<int>(
      std::clamp<size_t>(READ_PIECE_BYTES / std::max<size_t>(1, blockRowBytes), 1,
                         static_cast<size_t>(std::max(1, pictureRows))));
  std::vector<unsigned char> piece(blockRowBytes * static_cast<size_t>(pieceRows));
  for (int first = 0; first < pictureRows; first += pieceRows) {
    const int count = std::min(pieceRows, pictureRows - first);
    {
      std::lock_guard<std::mutex> oneAtATime(displayLock());
      glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadBuffer(GL_COLOR_ATTACHMENT0);
      glReadPixels(0, first * scale, width, count * scale, GL_RGBA, GL_UNSIGNED_BYTE,
                   piece.data());
      glPopClientAttrib();
    }
    averageRows(piece.data(), pictureWidth, count, scale,
                picture.data() + static_cast<size_t>(pictureRows - 1 - first) * rowBytes);
  }
  if (resolveFramebuffer != 0) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return picture;
}

// Colour and stencil renderbuffers of the context's size, attached and bound. Nothing drawn here
// uses depth (the camera has no depth test), and the odd-rule fill needs only the stencil: an
// 8-bit stencil buffer takes a byte a pixel where depth and stencil together take four, each of
// which the driver zeroes when the buffer is made. A driver without stencil-only buffers gets a
// depth-stencil one.
bool OffscreenContext::createFramebuffer() {
  const long long wide = static_cast<long long>(pixelWidth) * scale;
  const long long high = static_cast<long long>(pixelHeight) * scale;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (wide > largest || high > largest)
    return fail("offscreen framebuffer of " + std::to_string(wide) + "x" + std::to_string(high) +
                " pixels; expected at most " + std::to_string(largest) + " a side");
  const GLsizei framebufferWidth = static_cast<GLsizei>(wide);
  const GLsizei framebufferHeight = static_cast<GLsizei>(high);
  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  sampleCount = std::min<int>(sampleCount, mostSamples);
  if (sampleCount > 0) {
    // What is drawn lands in the multisampled framebuffer; readPixels resolves it into this one.
    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    glGenRenderbuffers(1, &resolveColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, framebufferWidth, framebufferHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolveColorBuffer);
  }
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colorBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_RGBA8, framebufferWidth,
                                   framebufferHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  const GLenum earlierError = glGetError();  // reported below; the next check reads its own
  glGenRenderbuffers(1, &stencilBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_STENCIL_INDEX8,
                                   framebufferWidth, framebufferHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer);
  if (glGetError() != GL_NO_ERROR ||
      glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_DEPTH24_STENCIL8,
                                     framebufferWidth, framebufferHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              stencilBuffer);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    return fail("offscreen framebuffer of " + std::to_string(framebufferWidth) + "x" +
                std::to_string(framebufferHeight) + " pixels is incomplete: status " +
                hexCode(status) + "; expected GL_FRAMEBUFFER_COMPLETE");
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  const GLenum glError = earlierError != GL_NO_ERROR ? earlierError : glGetError();
  if (glError != GL_NO_ERROR)
    return fail("setting up the offscreen framebuffer raised GL error " + hexCode(glError) +
                "; expected none");
  return true;
}

// Records the failure and releases what was taken; always false.
bool OffscreenContext::fail(const std::string& message) {
  errorText = message;
  release();
  return false;
}

void OffscreenContext::release() {
  if (context == nullptr) return;  // moved out or never made, nothing to do
  std::lock_guard<std::mutex> oneAtATime(displayLock());
  EGLDisplay eglDisplay = display;
  EGLContext previous = eglGetCurrentContext();
  EGLDisplay previousDisplay = eglGetCurrentDisplay();  // contexts may be on different displays
  const bool wasCurrent = previous == context;
  // GL names can only be deleted in their own context; when it cannot be made current here
  // (it is current on another thread), destroying the context frees them with it.
  if (wasCurrent ||
      eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE) {
    if (textures) textures->deleteTextures();
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (resolveFramebuffer != 0) glDeleteFramebuffers(1, &resolveFramebuffer);
    if (resolveColorBuffer != 0) glDeleteRenderbuffers(1, &resolveColorBuffer);
    if (colorBuffer != 0) glDeleteRenderbuffers(1, &colorBuffer);
    if (stencilBuffer != 0) glDeleteRenderbuffers(1, &stencilBuffer);
    if (wasCurrent || previous == EGL_NO_CONTEXT) {
      eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      TextureCache::setCurrent(nullptr);
      currentScale = 1;
    } else {
      eglMakeCurrent(previousDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, previous);
    }
  }
  textures.reset();
  eglDestroyContext(eglDisplay, context);
  context = nullptr;
  framebuffer = colorBuffer = stencilBuffer = resolveFramebuffer = resolveColorBuffer = 0;
}

}  // namespace orl
