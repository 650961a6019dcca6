// host/gl/TextureCache.h: the textures of one OpenGL context, by PNG file name, and the
// process's texture memory limit.
//
// A texture's PNG file is decoded once per process into one picture that every context shares
// (host/gl/DecodedTextures.h); each context's cache uploads that picture to a GL texture of its
// own the first time the context asks for it, and hands the texture out afterwards. A file that
// cannot be loaded (missing, not a regular file, not a PNG, cut short) is reported once per
// process on orl::warning() and the polygon is drawn untextured. The decoded pictures and every
// context's uploaded copies together stay within memoryLimit(): a picture that would not fit, or
// that is larger than the context's GL_MAX_TEXTURE_SIZE, is drawn scaled down, with one warning.
// Each OffscreenContext owns one cache and makes it the thread's current() one whenever it makes
// its GL context current: GL texture names are only valid in the context that made them.
// Owns: the GL textures it uploaded (deleted by deleteTextures(), in the owning context). A cache
// is used by the thread its context is current on; the static members are thread-safe.
// Bodies: TextureCache.cpp
#ifndef ORLENTA_HOST_GL_TEXTURECACHE_H
#define ORLENTA_HOST_GL_TEXTURECACHE_H

#include <cstddef>
#include <string>
#include <unordered_map>

namespace orl {

class TextureCache {
 public:
  // memoryLimit() until setMemoryLimit is called: 1 GiB.
  static constexpr size_t DEFAULT_MEMORY_LIMIT = size_t{1} << 30;

  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  // Does not touch GL: the owning context calls deleteTextures() first, or destroys the GL
  // context, which frees the textures with it. Their bytes no longer count against the limit.
  ~TextureCache();

  // The GL texture (GL_TEXTURE_2D, RGBA, linear filtering, clamped to the edge) of the PNG file
  // at path, in the current GL context. Row 0 of the texture is the bottom row of the picture,
  // so the picture stands upright where t grows with y. 0 when the file cannot be loaded.
  // Leaves the texture binding and the pixel-unpacking state as they were.
  unsigned int texture(const std::string& path);

  // The number of file names asked for so far in this context, loaded or failed.
  size_t size() const { return names.size(); }

  // Deletes every uploaded texture and empties the cache. The owning context must be current.
  void deleteTextures();

  // The cache of the OffscreenContext last made current on this thread; null when none is.
  static TextureCache* current();
  // Called by OffscreenContext when it makes its GL context current (its cache) or releases it
  // (null).
  static void setCurrent(TextureCache* cache);

  // Decodes the PNG file at path for the process unless that was done before; false when it
  // cannot be loaded (warned about once per process). Needs no GL context: a program can decode
  // its textures before its contexts exist.
  static bool decode(const std::string& path);

  // The most bytes the process's decoded texture pictures and the contexts' uploaded copies of
  // them may take together. Pictures decoded and textures uploaded before a change keep their
  // size; the new limit applies to what comes after.
  static void setMemoryLimit(size_t bytes);
  static size_t memoryLimit();
  // The bytes taken now against the limit.
  static size_t memoryInUse();

  // Forgets every decoded picture and every remembered failure of the process, so that the next
  // request reads the file again (textures already uploaded stay in their caches).
  static void forgetDecodedTextures();

 private:
  struct Uploaded {
    unsigned int name = 0;  // 0 for a file that could not be loaded
    size_t bytes = 0;       // counted against the memory limit
  };
  Uploaded load(const std::string& path);

  std::unordered_map<std::string, Uploaded> names;  // file name -> GL texture
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_TEXTURECACHE_H
