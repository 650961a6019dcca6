// host/gl/PngReader.h: reads PNG files as 8-bit RGBA rows, one row at a time.
//
// Every PNG colour type and bit depth (grey, palette, with or without alpha, 16-bit) comes out
// as 8-bit RGBA, 4 bytes per pixel. decodePng hands the rows to a PngRowSink as they are decoded,
// so memory is taken only for rows that arrive: a file whose header claims a huge picture but
// whose data ends early costs a row or two. A picture larger than the limits allow is scaled down
// while it is read (each output pixel the mean of a k x k block of the picture's pixels) or
// refused, as the limits say. Only regular files are read (a FIFO or a device would block or
// never end). Nothing throws but allocation failures: a failure returns false and says why in
// error, naming the file. Bodies: PngReader.cpp
#ifndef ORLENTA_HOST_GL_PNGREADER_H
#define ORLENTA_HOST_GL_PNGREADER_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace orl {

// The largest width or height readPng accepts.
inline constexpr int PNG_MAX_SIDE = 16384;

// How large a decoded picture may be.
struct PngLimits {
  int maxSide = PNG_MAX_SIDE;  // neither side larger than this, after any scaling
  size_t maxBytes = static_cast<size_t>(PNG_MAX_SIDE) * PNG_MAX_SIDE * 4;  // width * height * 4
  bool scaleDown = false;  // scale a larger picture down to fit; false: refuse it
};

// Receives a picture's rows as decodePng makes them.
class PngRowSink {
 public:
  virtual ~PngRowSink();
  // The size of the rows to come (scaled, when the picture is scaled down), and the picture's
  // own size. Called once, before the first row.
  virtual void begin(int width, int height, int pictureWidth, int pictureHeight) = 0;
  // Where row y (0 is the top row) of width * 4 bytes goes. Called for each row in turn, top row
  // first; for an interlaced picture, once per pass, and the row's earlier content must still be
  // there.
  virtual unsigned char* row(int y) = 0;
};

// Decodes the PNG data of file (read from its current position; name is for messages) into sink.
bool decodePng(std::FILE* file, const std::string& name, const PngLimits& limits, PngRowSink& sink,
               std::string& error);

// Opens path for reading when it names a regular file (without blocking on a FIFO); null and a
// message in error otherwise. The caller closes the file.
std::FILE* openRegularFile(const std::string& path, std::string& error);

// Reads the PNG file at path into width, height and rgbaPixels (width * height * 4 bytes, rows
// top-down), refusing pictures larger than PNG_MAX_SIDE a side. On failure the outputs are left
// unchanged.
bool readPng(const std::string& path, int& width, int& height,
             std::vector<unsigned char>& rgbaPixels, std::string& error);

}  // namespace orl

#endif  // ORLENTA_HOST_GL_PNGREADER_H
