// tests/support/CraftedPng.h: PNG files made byte by byte, for readers that must not trust them.
//
// headerOnlyPng() is a valid PNG signature and header claiming width x height pixels (8-bit
// RGBA), then one IDAT chunk holding a few compressed zero bytes (far too few rows) and IEND:
// a file of under a hundred bytes whose picture would take width * height * 4 bytes. Header-only;
// uses zlib for the chunk checksums and the compressed data.
#ifndef ORLENTA_TESTS_SUPPORT_CRAFTEDPNG_H
#define ORLENTA_TESTS_SUPPORT_CRAFTEDPNG_H

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orl::testsupport {

inline void appendBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// One chunk: length, type, data, checksum of type and data.
inline void appendChunk(std::vector<unsigned char>& out, const char type[4],
                        const std::vector<unsigned char>& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::vector<unsigned char> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  appendBigEndian(
      out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

inline std::vector<unsigned char> headerOnlyPng(std::uint32_t width, std::uint32_t height,
                                                bool interlaced = false) {
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  appendBigEndian(header, width);
  appendBigEndian(header, height);
  header.insert(header.end(), {8, 6, 0, 0, static_cast<unsigned char>(interlaced ? 1 : 0)});
  appendChunk(png, "IHDR", header);
  const unsigned char zeros[8] = {};
  unsigned char packed[64];
  uLongf packedSize = sizeof packed;
  compress(packed, &packedSize, zeros, sizeof zeros);
  appendChunk(png, "IDAT", std::vector<unsigned char>(packed, packed + packedSize));
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_CRAFTEDPNG_H
