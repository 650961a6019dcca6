// apps/orlenta-render/PngEncoder.h: RGBA pixels to the bytes of a PNG file, on several threads.
//
// The picture is cut into strips of STRIP_ROWS rows. Each strip's rows are filtered (Sub, which
// suits the long runs of one colour a drawing has) and deflated on their own, at zlib's fastest
// level, ending on a byte boundary (a sync flush), so the pieces join into one zlib stream whose
// Adler-32 is combined from the pieces'. Strips go to up to `threads` workers; the bytes do not
// depend on how many there are. One IDAT chunk per strip. Owns nothing it was given.
// Bodies: PngEncoder.cpp
#ifndef ORLENTA_APPS_RENDER_PNGENCODER_H
#define ORLENTA_APPS_RENDER_PNGENCODER_H

#include <string>
#include <vector>

namespace orl::render {

inline constexpr int STRIP_ROWS = 64;

// rgbaPixels: width * height * 4 bytes, rows top-down. False, with error saying why, when the
// size does not match the pixels or zlib fails; png is unspecified then.
bool encodePng(int width, int height, const std::vector<unsigned char>& rgbaPixels,
               unsigned threads, std::string& png, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PNGENCODER_H
