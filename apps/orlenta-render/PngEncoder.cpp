// apps/orlenta-render/PngEncoder.cpp: bodies of PngEncoder.h.
//
// Layout of the file: the signature, IHDR (8-bit RGBA, no interlace), one IDAT per strip, IEND.
// The zlib stream inside the IDATs: a two-byte header, the strips' raw deflate pieces in order
// (each but the last ending in a sync flush, the last in the final block), then the Adler-32 of
// all filtered rows, big-endian.
#include "apps/orlenta-render/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace orl::render {

namespace {

void putUint32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
  putUint32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start),
                          static_cast<uInt>(out.size() - start));
  putUint32(out, static_cast<uint32_t>(crc));
}

// One strip: its filtered rows' Adler-32 and length, and their deflated bytes.
struct Strip {
  std::string deflated;
  uLong adler = 1;
  size_t filteredBytes = 0;
  bool ok = false;
};

// Filters rows [first, last) with Sub and deflates them; finish ends the stream.
void encodeStrip(int width, int first, int last, const unsigned char* pixels, bool finish,
                 Strip& strip) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::string filtered((rowBytes + 1) * static_cast<size_t>(last - first), '\0');
  unsigned char* out = reinterpret_cast<unsigned char*>(filtered.data());
  for (int row = first; row < last; ++row) {
    const unsigned char* p = pixels + static_cast<size_t>(row) * rowBytes;
    *out++ = 1;  // Sub: each byte less the byte of the pixel to its left
    for (size_t i = 0; i < 4; ++i) *out++ = p[i];
    for (size_t i = 4; i < rowBytes; ++i) *out++ = static_cast<unsigned char>(p[i] - p[i - 4]);
  }
  strip.filteredBytes = filtered.size();
  strip.adler = adler32(1L, reinterpret_cast<const Bytef*>(filtered.data()),
                        static_cast<uInt>(filtered.size()));
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  strip.deflated.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(filtered.data());
  z.avail_in = static_cast<uInt>(filtered.size());
  z.next_out = reinterpret_cast<Bytef*>(strip.deflated.data());
  z.avail_out = static_cast<uInt>(strip.deflated.size());
  const int status = deflate(&z, finish ? Z_FINISH : Z_SYNC_FLUSH);
  strip.ok = finish ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0;
  strip.deflated.resize(strip.deflated.size() - z.avail_out);
  deflateEnd(&z);
}

}  // namespace

bool encodePng(int width, int height, const std::vector<unsigned char>& rgbaPixels,
               unsigned threads, std::string& png, std::string& error) {
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (width < 1 || height < 1 || rgbaPixels.size() != expected) {
    error = std::to_string(rgbaPixels.size()) + " bytes of pixels for a picture of " +
            std::to_string(width) + "x" + std::to_string(height) + "; expected " +
            std::to_string(expected) + " and a width and height of at least 1";
    return false;
  }
  std::vector<Strip> strips(static_cast<size_t>((height + STRIP_ROWS - 1) / STRIP_ROWS));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t s; (s = next++) < strips.size();) {
      const int first = static_cast<int>(s) * STRIP_ROWS;
      encodeStrip(width, first, std::min(height, first + STRIP_ROWS), rgbaPixels.data(),
                  s + 1 == strips.size(), strips[s]);
    }
  };
  std::vector<std::thread> workers;
  const size_t helpers = std::min<size_t>(std::max(threads, 1u), strips.size()) - 1;
  for (size_t i = 0; i < helpers; ++i) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  png.assign("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putUint32(header, static_cast<uint32_t>(width));
  putUint32(header, static_cast<uint32_t>(height));
  header.append("\x08\x06\x00\x00\x00",
                5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  putChunk(png, "IHDR", header);
  uLong adler = 1;
  for (size_t s = 0; s < strips.size(); ++s) {
    if (!strips[s].ok) {
      error = "cannot compress the picture: zlib failed on rows " + std::to_string(s * STRIP_ROWS) +
              " and after";
      return false;
    }
    std::string data = s == 0 ? std::string("\x78\x01", 2) : std::string();  // zlib, fastest
    data += strips[s].deflated;
    adler = adler32_combine(adler, strips[s].adler, static_cast<z_off_t>(strips[s].filteredBytes));
    if (s + 1 == strips.size()) putUint32(data, static_cast<uint32_t>(adler));
    putChunk(png, "IDAT", data);
  }
  putChunk(png, "IEND", "");
  return true;
}

}  // namespace orl::render
