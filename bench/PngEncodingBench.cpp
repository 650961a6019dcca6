// bench/PngEncodingBench.cpp: the host's PNG encoder beside libpng and libspng at zlib level 1,
// on the picture of the 10,000-node benchmark graph (RenderVsGraphvizGraph.h) as the render
// library draws it.
//
// Each encoder turns the same 1024 x 1024 RGBA pixels into a PNG in memory, ROUNDS times in
// rotation; the median times, their ratios to the host's encoder (on all threads, as the tool
// writes) and the file sizes are printed. libpng and libspng are given the host's fast filter
// (Sub on every row) and level 1, so the comparison is of the encoders, not of the settings.
// A plain program (not a Google Benchmark); arguments are ignored.
#include <png.h>
#include <spng.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderVsGraphvizGraph.h"
#include "render/output/PngWriter.h"
#include "render/input/GraphmlGraph.h"
#include "render/input/GraphmlReader.h"
#include "render/Render.h"

namespace {

using Pixels = std::vector<unsigned char>;

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

bool encodeWithLibpng(int width, int height, const Pixels& rgba, std::string& out) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool encodeWithSpng(int width, int height, const Pixels& rgba, std::string& out) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  if (ctx == nullptr) return false;
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 1);
  spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(width);
  ihdr.height = static_cast<uint32_t>(height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx, &ihdr);
  const int status = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG,
                                       SPNG_ENCODE_FINALIZE);
  size_t size = 0;
  int error = 0;
  void* bytes = status == 0 ? spng_get_png_buffer(ctx, &size, &error) : nullptr;
  if (bytes != nullptr) out.assign(static_cast<const char*>(bytes), size);
  std::free(bytes);
  spng_ctx_free(ctx);
  return bytes != nullptr;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  using namespace orl::render;
  std::string error;
  if (!loadPlugins(error)) {
    std::printf("PngEncoding: %s\n", error.c_str());
    return 1;
  }
  const std::string path = "/tmp/png-encoding-bench.graphml";
  orl_bench::writeGraphml(orl_bench::makeGraph(100, 100), path);
  std::unique_ptr<orl::Graph> graph;
  RenderOptions options;
  options.margin = 0;
  Picture picture;
  if (!readGraphml(path, graph, error) || !drawGraph(*graph, options, picture, error)) {
    std::printf("PngEncoding: %s\n", error.c_str());
    return 1;
  }
  std::remove(path.c_str());
  const int w = picture.width;
  const int h = picture.height;
  const Pixels& rgba = picture.rgba;
  struct Encoder {
    const char* name;
    std::function<bool(std::string&)> encode;
    std::vector<double> seconds{};
    size_t bytes = 0;
  };
  std::string scratch;
  std::vector<Encoder> encoders = {
      {"host encoder, all threads",
       [&](std::string& out) {
         return orl::encodePng(w, h, rgba, orl::PngCompression::Fast, out, scratch);
       }},
      {"host encoder, 1 thread",
       [&](std::string& out) {
         return orl::encodePng(w, h, rgba, orl::PngCompression::Fast, out, scratch, 1);
       }},
      {"libpng level 1, Sub", [&](std::string& out) { return encodeWithLibpng(w, h, rgba, out); }},
      {"libspng level 1, Sub", [&](std::string& out) { return encodeWithSpng(w, h, rgba, out); }},
      {"host encoder, small",
       [&](std::string& out) {
         return orl::encodePng(w, h, rgba, orl::PngCompression::Small, out, scratch);
       }},
  };
  for (int round = 0; round < orl_bench::ROUNDS; ++round)
    for (Encoder& e : encoders) {
      std::string out;
      const auto start = std::chrono::steady_clock::now();
      if (!e.encode(out)) {
        std::printf("PngEncoding: %s failed\n", e.name);
        return 1;
      }
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
      e.seconds.push_back(spent.count());
      e.bytes = out.size();
    }
  const double reference = median(encoders[0].seconds);
  std::printf("PngEncoding: the %dx%d picture of the 10,000-node graph, median of %d runs\n", w, h,
              orl_bench::ROUNDS);
  for (const Encoder& e : encoders)
    std::printf("  %-28s %8.2f ms  ratio %6.2f  %8zu bytes\n", e.name, median(e.seconds) * 1e3,
                median(e.seconds) / reference, e.bytes);
  return 0;
}
