// fuzz/TexturePngFuzzer.cpp: arbitrary bytes through the texture PNG reader (decodePng), as the
// texture cache uses it: rows into a sink, scaled down where the limits ask.
//
// What must hold for every input:
// - no crash, no sanitizer report, no hang;
// - bounded memory: the rows the sink is asked for never exceed the limits (sides at most
//   maxSide, width * height * 4 at most maxBytes), whatever size the header claims, and rows
//   are asked for in order (top row first, once per interlace pass);
// - begin() comes once, before any row, and a scaled-down picture is a whole-factor reduction
//   of the picture's own size;
// - a failure says why, naming the input.
// The first byte picks the limits (scaling on or off, a small or a roomy memory allowance, a
// small or the usual side limit); the rest is the file. The seeds (TexturePng.seeds/) are PNG
// files of several colour types behind such a byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/gl/PngReader.h"

namespace {

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "texture PNG reader: %s\n", what);
  std::abort();
}

// Keeps every row it hands out and checks the order it is asked in.
class CheckingSink : public orl::PngRowSink {
 public:
  explicit CheckingSink(const orl::PngLimits& limits) : limits(limits) {}

  void begin(int w, int h, int pictureW, int pictureH) override {
    require(!begun, "begin called twice");
    begun = true;
    require(w > 0 && h > 0 && w <= limits.maxSide && h <= limits.maxSide, "side past the limit");
    require(static_cast<size_t>(w) * static_cast<size_t>(h) * 4 <= limits.maxBytes,
            "picture past the memory allowance");
    const int k = (pictureW + w - 1) / w;
    require((pictureW + k - 1) / k == w && (pictureH + k - 1) / k == h,
            "scaled size is no whole-factor reduction");
    require(k == 1 || limits.scaleDown, "scaled down although scaling is off");
    width = w;
    height = h;
    rows.resize(static_cast<size_t>(h));
  }

  unsigned char* row(int y) override {
    require(begun, "row before begin");
    require(y >= 0 && y < height, "row outside the picture");
    require(y == (last + 1) % height, "rows out of order");
    last = y;
    std::unique_ptr<unsigned char[]>& r = rows[static_cast<size_t>(y)];
    if (!r) r = std::make_unique<unsigned char[]>(static_cast<size_t>(width) * 4);
    return r.get();
  }

 private:
  const orl::PngLimits& limits;
  bool begun = false;
  int width = 0;
  int height = 0;
  int last = -1;
  std::vector<std::unique_ptr<unsigned char[]>> rows;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  orl::PngLimits limits;
  limits.scaleDown = (choice & 1) != 0;
  limits.maxBytes = (choice & 2) != 0 ? size_t{16} << 20 : size_t{4096} << (choice >> 4);
  limits.maxSide = (choice & 4) != 0 ? orl::PNG_MAX_SIDE : 64;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 1), size - 1 > 0 ? size - 1 : 1, "rb");
  if (file == nullptr) return 0;
  CheckingSink sink(limits);
  std::string error;
  const bool read = orl::decodePng(file, "fuzz input", limits, sink, error);
  std::fclose(file);
  require(read || error.find("'fuzz input'") != std::string::npos, "failure without a reason");
  return 0;
}
