// host/gl/PngWriter.cpp: PNG output through libpng's simplified interface.
#include "host/gl/PngWriter.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orl {
namespace {

std::string sizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The checks that need no file: a positive size whose byte count matches the pixels.
bool checkPixels(const std::string& path, int width, int height, size_t bytes, std::string& error) {
  if (width < 1 || height < 1) {
    error = "cannot write PNG file '" + path + "': picture of " + sizeText(width, height) +
            " pixels; expected a width and a height of at least 1";
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const bool overflows = static_cast<size_t>(height) > SIZE_MAX / rowBytes;
  if (overflows || bytes != rowBytes * static_cast<size_t>(height)) {
    error = "cannot write PNG file '" + path + "': " + std::to_string(bytes) +
            " bytes of pixels for " + sizeText(width, height) + " pixels; expected " +
            (overflows ? std::string("4 bytes a pixel")
                       : std::to_string(rowBytes * static_cast<size_t>(height)));
    return false;
  }
  return true;
}

}  // namespace

bool writePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgbaPixels, std::string& error) {
  if (!checkPixels(path, width, height, rgbaPixels.size(), error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot open PNG file '" + path + "' for writing: " + std::strerror(errno);
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_stdio(&image, file, 0, rgbaPixels.data(), 0, nullptr) != 0;
  const std::string libraryMessage = written ? std::string() : std::string(image.message);
  png_image_free(&image);
  // Only a regular file can be left half-written; a device such as /dev/full is never removed.
  struct stat status;
  const bool regular = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
  const bool closed = std::fclose(file) == 0;
  const int closeErrno = errno;
  if (written && closed) return true;
  error = "cannot write PNG file '" + path +
          "': " + (written ? std::string(std::strerror(closeErrno)) : libraryMessage);
  if (regular) std::remove(path.c_str());
  return false;
}

}  // namespace orl
