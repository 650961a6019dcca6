// host/gl/PngReader.h: reads a PNG file as RGBA pixels.
//
// Every PNG colour type and bit depth (grey, palette, with or without alpha, 16-bit) comes out
// as 8-bit RGBA, 4 bytes per pixel, rows top-down. Pictures larger than PNG_MAX_SIDE pixels a
// side are refused rather than allocated. Nothing throws: a failure returns false, says why in
// error (naming the path) and leaves the outputs unchanged. Bodies: PngReader.cpp
#ifndef ORLENTA_HOST_GL_PNGREADER_H
#define ORLENTA_HOST_GL_PNGREADER_H

#include <string>
#include <vector>

namespace orl {

// The largest width or height readPng accepts.
inline constexpr int PNG_MAX_SIDE = 16384;

// Reads the PNG file at path into width, height and rgbaPixels (width * height * 4 bytes).
bool readPng(const std::string& path, int& width, int& height,
             std::vector<unsigned char>& rgbaPixels, std::string& error);

}  // namespace orl

#endif  // ORLENTA_HOST_GL_PNGREADER_H
