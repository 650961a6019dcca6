// host/gl/TextureCache.h: the textures of one OpenGL context, by PNG file name.
//
// A texture is read from its PNG file and uploaded the first time it is asked for, and handed
// out from the cache afterwards. A file that cannot be read is reported once on orl::warning()
// and remembered as failed, so it is neither read nor reported again in the same context.
// Each OffscreenContext owns one cache and makes it the thread's current() one whenever it makes
// its GL context current: GL texture names are only valid in the context that made them.
// Owns: the GL textures it uploaded (deleted by deleteTextures(), in the owning context).
// Not thread-safe: one cache is used by the thread its context is current on. Bodies:
// TextureCache.cpp
#ifndef ORLENTA_HOST_GL_TEXTURECACHE_H
#define ORLENTA_HOST_GL_TEXTURECACHE_H

#include <cstddef>
#include <string>
#include <unordered_map>

namespace orl {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  // Does not touch GL: the owning context calls deleteTextures() first, or destroys the GL
  // context, which frees the textures with it.
  ~TextureCache() = default;

  // The GL texture (GL_TEXTURE_2D, RGBA, linear filtering, clamped to the edge) of the PNG file
  // at path, in the current GL context. Row 0 of the texture is the bottom row of the picture,
  // so the picture stands upright where t grows with y. 0 when the file cannot be read or is
  // larger than the context can hold; that is reported on orl::warning() the first time only.
  // Leaves the texture binding and the pixel-unpacking state as they were.
  unsigned int texture(const std::string& path);

  // The number of file names asked for so far, loaded or failed.
  size_t size() const { return names.size(); }

  // Deletes every uploaded texture and empties the cache. The owning context must be current.
  void deleteTextures();

  // The cache of the OffscreenContext last made current on this thread; null when none is.
  static TextureCache* current();
  // Called by OffscreenContext when it makes its GL context current (its cache) or releases it
  // (null).
  static void setCurrent(TextureCache* cache);

 private:
  unsigned int load(const std::string& path);

  // File name -> GL texture name; 0 for a file that could not be loaded.
  std::unordered_map<std::string, unsigned int> names;
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_TEXTURECACHE_H
