// host/gl/PngWriter.h: writes RGBA pixels to a PNG file.
//
// The pixels are 4 bytes per pixel (red, green, blue, alpha), rows top-down, as
// OffscreenContext::readPixels() hands them out. Nothing throws: a failure returns false and
// says why in error, naming the path; a regular file left half-written by a failure
// is removed.
// Bodies: PngWriter.cpp
#ifndef ORLENTA_HOST_GL_PNGWRITER_H
#define ORLENTA_HOST_GL_PNGWRITER_H

#include <string>
#include <vector>

namespace orl {

// Writes width x height pixels to path as an 8-bit RGBA PNG. rgbaPixels must hold exactly
// width * height * 4 bytes. False, with error set, when the size does not match or the file
// cannot be opened or written; error is left alone on success.
bool writePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgbaPixels, std::string& error);

}  // namespace orl

#endif  // ORLENTA_HOST_GL_PNGWRITER_H
