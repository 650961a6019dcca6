// host/gl/PngReader.cpp: PNG input through libpng's row-by-row interface.
//
// libpng reports errors by longjmp. Everything with a destructor lives in the caller of
// readRows (the Decoding record), so the jump back into readRows skips no destructor, and
// readRows changes no local of its own after setjmp.
#include "host/gl/PngReader.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>

namespace orl {

PngRowSink::~PngRowSink() {}

namespace {

// What one decodePng call holds; owned by decodePng, so freed however decoding ends.
struct Decoding {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string message;                // libpng's error text
  std::vector<unsigned char> source;  // one row of the picture, when scaling
  std::vector<std::uint32_t> sums;    // sums of a block row of scaled pixels, when scaling
  ~Decoding() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void PNGCBAPI failDecoding(png_structp png, png_const_charp message) {
  static_cast<Decoding*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void PNGCBAPI ignoreWarning(png_structp, png_const_charp) {}

// The most bytes libpng may allocate for one chunk, and the most ancillary chunks it keeps.
constexpr png_alloc_size_t PNG_CHUNK_MALLOC_MAX = 8u << 20;
constexpr png_uint_32 PNG_CHUNK_CACHE_MAX = 1000;
// The ancillary chunks libpng knows and a texture does not need, five bytes each.
const png_byte UNUSED_CHUNKS[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
    "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

size_t ceilDiv(size_t a, size_t b) { return (a + b - 1) / b; }

// The smallest factor k that brings the picture within the limits; 0 when none does.
size_t scaleFactor(size_t width, size_t height, const PngLimits& limits) {
  const size_t side = std::max(width, height);
  const size_t maxSide = static_cast<size_t>(std::max(limits.maxSide, 1));
  size_t k = std::max<size_t>(1, ceilDiv(side, maxSide));
  while (k <= side && ceilDiv(width, k) * ceilDiv(height, k) * 4 > limits.maxBytes) {
    // Jump close to the answer, then step: the bytes fall as 1/k^2.
    const double ratio = static_cast<double>(ceilDiv(width, k) * ceilDiv(height, k) * 4) /
                         static_cast<double>(std::max<size_t>(limits.maxBytes, 1));
    k = std::max(k + 1, static_cast<size_t>(static_cast<double>(k) * std::sqrt(ratio) * 0.999));
  }
  return k <= side || ceilDiv(width, k) * ceilDiv(height, k) * 4 <= limits.maxBytes ? k : 0;
}

std::string sizeText(png_uint_32 width, png_uint_32 height) {
  return std::to_string(width) + "x" + std::to_string(height) + " pixels";
}

// Adds one picture row into the block sums of its scaled row.
void addToSums(const unsigned char* row, size_t width, size_t k, std::uint32_t* sums) {
  for (size_t x = 0; x < width; ++x)
    for (size_t c = 0; c < 4; ++c) sums[(x / k) * 4 + c] += row[x * 4 + c];
}

// Writes the mean of each block (rows picture rows tall) and clears the sums.
void writeMeans(std::uint32_t* sums, size_t width, size_t k, size_t rows, unsigned char* out) {
  const size_t scaledWidth = ceilDiv(width, k);
  for (size_t x = 0; x < scaledWidth; ++x) {
    const size_t columns = std::min(k, width - x * k);
    const std::uint32_t count = static_cast<std::uint32_t>(columns * rows);
    for (size_t c = 0; c < 4; ++c) {
      out[x * 4 + c] = static_cast<unsigned char>((sums[x * 4 + c] + count / 2) / count);
      sums[x * 4 + c] = 0;
    }
  }
}

// Reads the header, sets the RGBA transforms, checks the limits and hands the rows to sink.
// False with d.message set on a libpng error or a picture past the limits.
bool readRows(Decoding& d, std::FILE* file, const std::string& name, const PngLimits& limits,
              PngRowSink& sink) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_init_io(d.png, file);
  // A chunk's length field can claim up to 2 GiB, which libpng allocates for a text or profile
  // chunk before reading it. Only the pixels, the palette and the transparency are used, so
  // every other chunk is skipped without being kept, and no chunk may ask for more than 8 MiB.
  png_set_chunk_malloc_max(d.png, PNG_CHUNK_MALLOC_MAX);
  png_set_chunk_cache_max(d.png, PNG_CHUNK_CACHE_MAX);
  png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, UNUSED_CHUNKS,
                              static_cast<int>(sizeof UNUSED_CHUNKS / 5));
  png_read_info(d.png, d.info);
  png_set_expand(d.png);  // palette to RGB, grey below 8 bits to 8 bits, transparency to alpha
  png_set_scale_16(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_add_alpha(d.png, 0xff, PNG_FILLER_AFTER);  // only where there is no alpha
  const int passes = png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  const png_uint_32 width = png_get_image_width(d.png, d.info);
  const png_uint_32 height = png_get_image_height(d.png, d.info);
  const size_t k = scaleFactor(width, height, limits);
  if (k != 1 && (!limits.scaleDown || k == 0 || passes > 1)) {
    d.message = "PNG file '" + name + "' is " + sizeText(width, height) + "; expected at most " +
                (std::max(width, height) > static_cast<png_uint_32>(limits.maxSide)
                     ? std::to_string(limits.maxSide) + " a side"
                     : std::to_string(limits.maxBytes) + " bytes decoded") +
                (passes > 1 && k > 1 ? " (an interlaced picture is not scaled down)" : "");
    return false;
  }
  const size_t scaledHeight = ceilDiv(height, k);
  sink.begin(static_cast<int>(ceilDiv(width, k)), static_cast<int>(scaledHeight),
             static_cast<int>(width), static_cast<int>(height));
  if (k == 1) {
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(d.png, sink.row(static_cast<int>(y)), nullptr);
  } else {
    d.source.resize(static_cast<size_t>(width) * 4);
    d.sums.assign(ceilDiv(width, k) * 4, 0);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(d.png, d.source.data(), nullptr);
      addToSums(d.source.data(), width, k, d.sums.data());
      const size_t rowsInBlock = y % k + 1;
      if (rowsInBlock == k || y + 1 == height)
        writeMeans(d.sums.data(), width, k, rowsInBlock, sink.row(static_cast<int>(y / k)));
    }
  }
  png_read_end(d.png, nullptr);
  return true;
}

// The kind of a file that is not a regular one, for messages.
const char* fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Rows kept top-down in one growing buffer.
class VectorSink : public PngRowSink {
 public:
  void begin(int w, int h, int, int) override {
    width = w;
    height = h;
  }
  unsigned char* row(int y) override {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const size_t needed = (static_cast<size_t>(y) + 1) * rowBytes;
    if (pixels.size() < needed) pixels.resize(needed);
    return pixels.data() + static_cast<size_t>(y) * rowBytes;
  }
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
};

}  // namespace

bool decodePng(std::FILE* file, const std::string& name, const PngLimits& limits, PngRowSink& sink,
               std::string& error) {
  Decoding d;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, failDecoding, ignoreWarning);
  if (d.png != nullptr) d.info = png_create_info_struct(d.png);
  if (d.info == nullptr) {
    error = "cannot read PNG file '" + name + "': no memory for the decoder";
    return false;
  }
  if (readRows(d, file, name, limits, sink)) return true;
  error = d.message.rfind("PNG file '", 0) == 0
              ? d.message
              : "cannot read PNG file '" + name + "': " + d.message;
  return false;
}

std::FILE* openRegularFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open PNG file '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = "cannot read PNG file '" + path + "': it is " +
            (::fstat(fd, &status) != 0 ? std::string(std::strerror(errno))
                                       : std::string(fileKind(status.st_mode))) +
            "; expected a regular file";
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    error = "cannot open PNG file '" + path + "': " + std::strerror(errno);
    ::close(fd);
  }
  return file;
}

bool readPng(const std::string& path, int& width, int& height,
             std::vector<unsigned char>& rgbaPixels, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openRegularFile(path, error), std::fclose);
  if (!file) return false;
  VectorSink sink;
  if (!decodePng(file.get(), path, PngLimits{}, sink, error)) return false;
  width = sink.width;
  height = sink.height;
  rgbaPixels.swap(sink.pixels);
  return true;
}

}  // namespace orl
