// render/output/PngWriter.h: RGBA pixels as a PNG file or as its bytes.
//
// The pixels are 4 bytes per pixel (red, green, blue, alpha), rows top-down, as
// OffscreenContext::readPixels() hands them out. The picture is cut into strips of
// PNG_STRIP_ROWS rows, each filtered and deflated on its own (ending on a byte boundary), so the
// strips are compressed on several threads and join into one zlib stream whose Adler-32 is
// combined from theirs; one IDAT chunk per strip. The bytes do not depend on the thread count.
// PngCompression::Fast filters every row with Sub (long runs of one colour, as a drawing has)
// at zlib's fastest level; PngCompression::Small chooses each row's filter (the one whose bytes
// sum smallest as signed values) at zlib's level 6, for files that are kept or sent.
// writePng writes a temporary file beside the target and renames it over the target only when
// every byte was written: the target is either untouched or the whole new picture (WholeFile.h).
// Nothing throws. Bodies: PngWriter.cpp
#ifndef ORLENTA_RENDER_OUTPUT_PNGWRITER_H
#define ORLENTA_RENDER_OUTPUT_PNGWRITER_H

#include <string>
#include <vector>

#include "render/RenderOptions.h"

namespace orl {

inline constexpr int PNG_STRIP_ROWS = 64;

// The PNG file of width x height pixels (rgbaPixels: exactly width * height * 4 bytes), 8-bit
// RGBA, compressed on up to `threads` threads (0: as many as the machine has). False, with error
// saying why (without a file name), when the size does not match the pixels or zlib fails; png
// is unspecified then.
bool encodePng(int width, int height, const std::vector<unsigned char>& rgbaPixels,
               PngCompression compression, std::string& png, std::string& error,
               unsigned threads = 0);

// Encodes the pixels and writes them to path whole, or not at all, as writeWholeFile does (a
// new file gets 0666 less the umask, a replaced one keeps its permission bits, a link stays a
// link). False, with error "cannot write PNG file 'path': why", when the pixels do not match the
// size, or writeWholeFile fails (the name ends in no file, path exists and is not a regular
// file, the folder is missing or not writable, the file would pass the file size limit, or the
// write, the fsync or the rename fails); no temporary file is left behind then. error is left
// alone on success.
bool writePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgbaPixels, std::string& error,
              PngCompression compression = PngCompression::Fast);

}  // namespace orl

#endif  // ORLENTA_RENDER_OUTPUT_PNGWRITER_H
