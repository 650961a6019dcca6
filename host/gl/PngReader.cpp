// host/gl/PngReader.cpp: PNG input through libpng's simplified interface.
#include "host/gl/PngReader.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orl {

bool readPng(const std::string& path, int& width, int& height,
             std::vector<unsigned char>& rgbaPixels, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open PNG file '" + path + "': " + std::strerror(errno);
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&image, file) == 0) {
    error = "cannot read PNG file '" + path + "': " + image.message;
    png_image_free(&image);
    std::fclose(file);
    return false;
  }
  if (image.width > static_cast<png_uint_32>(PNG_MAX_SIDE) ||
      image.height > static_cast<png_uint_32>(PNG_MAX_SIDE)) {
    error = "PNG file '" + path + "' is " + std::to_string(image.width) + "x" +
            std::to_string(image.height) + " pixels; expected at most " +
            std::to_string(PNG_MAX_SIDE) + " a side";
    png_image_free(&image);
    std::fclose(file);
    return false;
  }
  const int pictureWidth = static_cast<int>(image.width);
  const int pictureHeight = static_cast<int>(image.height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  if (!read) error = "cannot read PNG file '" + path + "': " + image.message;
  png_image_free(&image);
  std::fclose(file);
  if (!read) return false;
  width = pictureWidth;
  height = pictureHeight;
  rgbaPixels.swap(pixels);
  return true;
}

}  // namespace orl
