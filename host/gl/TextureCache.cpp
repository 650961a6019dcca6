// host/gl/TextureCache.cpp: PNG files read once per context and uploaded as GL textures.
#include "host/gl/TextureCache.h"

#include <GL/gl.h>

#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "host/core/Diagnostics.h"
#include "host/gl/PngReader.h"

namespace orl {
namespace {
thread_local TextureCache* currentCache = nullptr;  // not owned

// True the first time a path is named in this process: a texture that does not load is warned
// about once, however many contexts (drawing bands) ask for it.
bool firstWarningFor(const std::string& path) {
  static std::mutex lock;
  static std::set<std::string> warned;
  std::lock_guard<std::mutex> guard(lock);
  return warned.insert(path).second;
}
}  // namespace

TextureCache* TextureCache::current() { return currentCache; }

void TextureCache::setCurrent(TextureCache* cache) { currentCache = cache; }

unsigned int TextureCache::texture(const std::string& path) {
  auto found = names.find(path);
  if (found != names.end()) return found->second;
  const unsigned int name = load(path);
  names.emplace(path, name);
  return name;
}

void TextureCache::deleteTextures() {
  for (const auto& entry : names)
    if (entry.second != 0) glDeleteTextures(1, &entry.second);
  names.clear();
}

// Reads the file and uploads it, or warns and gives 0.
unsigned int TextureCache::load(const std::string& path) {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  std::string why;
  if (!readPng(path, width, height, pixels, why)) {
    if (firstWarningFor(path))
      warning() << "texture '" << path << "' is not used, the polygon is drawn untextured: " << why
              << std::endl;
    return 0;
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (width > largest || height > largest) {
    if (firstWarningFor(path))
      warning() << "texture '" << path << "' is not used, the polygon is drawn untextured: it is "
              << width << "x" << height << " pixels; expected at most " << largest << " a side"
              << std::endl;
    return 0;
  }
  // GL's first row is the bottom one, the file's the top one.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> bottomUp(pixels.size());
  for (int row = 0; row < height; ++row)
    std::memcpy(&bottomUp[static_cast<size_t>(row) * rowBytes],
                &pixels[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
  GLuint name = 0;
  glPushAttrib(GL_TEXTURE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bottomUp.data());
  glPopClientAttrib();
  glPopAttrib();
  return name;
}

}  // namespace orl
