// tests/gl/PngReaderTest.cpp: PNG files read as RGBA, whatever their colour type.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/gl/PngReader.h"
#include "render/output/PngWriter.h"
#include "tests/support/CraftedPng.h"
#include "tests/support/TempPath.h"

namespace orl {
namespace {

class PngReaderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& p : files) std::remove(p.c_str());
  }
  std::string path(const std::string& name) {
    const std::string p = testsupport::tempPath("PngReaderTest_" + name);
    files.push_back(p);
    return p;
  }
  // Writes pixels in one of libpng's formats, to test reading what other programs write.
  void writeFormat(const std::string& p, png_uint_32 format, int width, int height,
                   const void* pixels, const void* colourMap = nullptr, int colours = 0) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    image.colormap_entries = colours;
    ASSERT_TRUE(png_image_write_to_file(&image, p.c_str(), 0, pixels, 0, colourMap))
        << image.message;
  }
  void writeBytes(const std::string& p, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(p.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::vector<unsigned char> fileBytes(const std::string& p) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(p.c_str(), "rb");
    if (file == nullptr) return bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(c);
    std::fclose(file);
    return bytes;
  }
  std::vector<std::string> files;
};

TEST_F(PngReaderTest, ReadsBackWhatTheWriterWrote) {
  const std::vector<unsigned char> rgba = {
      255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,  // top row
      10,  20, 30, 0,   40, 50,  60, 128, 250, 251, 252, 253,  // bottom row
  };
  const std::string p = path("roundTrip");
  std::string error;
  ASSERT_TRUE(writePng(p, 3, 2, rgba, error)) << error;
  int width = 0, height = 0;
  std::vector<unsigned char> back;
  ASSERT_TRUE(readPng(p, width, height, back, error)) << error;
  EXPECT_EQ(3, width);
  EXPECT_EQ(2, height);
  EXPECT_EQ(rgba, back);
}

TEST_F(PngReaderTest, GreyBecomesOpaqueRgba) {
  const std::string p = path("grey");
  const unsigned char grey[] = {0, 77, 200, 255};
  writeFormat(p, PNG_FORMAT_GRAY, 2, 2, grey);
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::string error;
  ASSERT_TRUE(readPng(p, width, height, rgba, error)) << error;
  EXPECT_EQ(2, width);
  EXPECT_EQ(2, height);
  EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 255, 77, 77, 77, 255, 200, 200, 200, 255, 255, 255,
                                        255, 255}),
            rgba);
}

TEST_F(PngReaderTest, RgbBecomesOpaqueRgba) {
  const std::string p = path("rgb");
  const unsigned char rgb[] = {1, 2, 3, 4, 5, 6};
  writeFormat(p, PNG_FORMAT_RGB, 2, 1, rgb);
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::string error;
  ASSERT_TRUE(readPng(p, width, height, rgba, error)) << error;
  EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 255, 4, 5, 6, 255}), rgba);
}

TEST_F(PngReaderTest, PaletteBecomesRgba) {
  const std::string p = path("palette");
  const unsigned char palette[] = {255, 0, 0, 255, 0, 0, 255, 128};  // RGBA entries
  const unsigned char indices[] = {1, 0, 0, 1};
  writeFormat(p, PNG_FORMAT_RGBA_COLORMAP, 2, 2, indices, palette, 2);
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::string error;
  ASSERT_TRUE(readPng(p, width, height, rgba, error)) << error;
  EXPECT_EQ(
      (std::vector<unsigned char>{0, 0, 255, 128, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128}),
      rgba);
}

TEST_F(PngReaderTest, AcceptsTheLargestSideAndRefusesOneMore) {
  const std::string largest = path("largest"), larger = path("larger");
  std::string error;
  ASSERT_TRUE(
      writePng(largest, PNG_MAX_SIDE, 1, std::vector<unsigned char>(PNG_MAX_SIDE * 4, 5), error))
      << error;
  ASSERT_TRUE(writePng(larger, 1, PNG_MAX_SIDE + 1,
                       std::vector<unsigned char>((PNG_MAX_SIDE + 1) * 4, 5), error))
      << error;
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  ASSERT_TRUE(readPng(largest, width, height, rgba, error)) << error;
  EXPECT_EQ(PNG_MAX_SIDE, width);
  EXPECT_EQ(size_t{PNG_MAX_SIDE * 4}, rgba.size());
  EXPECT_FALSE(readPng(larger, width, height, rgba, error));
  EXPECT_EQ("PNG file '" + larger + "' is 1x16385 pixels; expected at most 16384 a side", error);
}

// What a failed read reports; the outputs keep what they held.
TEST_F(PngReaderTest, FailuresSayWhyAndLeaveTheOutputsAlone) {
  const std::string missing = path("missing"), text = path("text"), tiny = path("tiny"),
                    truncated = path("truncated"), whole = path("whole");
  std::remove(missing.c_str());
  const std::string line = "not a picture, only a line of text\n";
  writeBytes(text, std::vector<unsigned char>(line.begin(), line.end()));
  writeBytes(tiny, {'h', 'e', 'l', 'l', 'o', '\n'});
  std::string error;
  ASSERT_TRUE(writePng(whole, 16, 16, std::vector<unsigned char>(16 * 16 * 4, 3), error));
  std::vector<unsigned char> bytes = fileBytes(whole);
  ASSERT_GT(bytes.size(), 60u);
  bytes.resize(bytes.size() - 20);  // the picture data ends early
  writeBytes(truncated, bytes);
  const std::string fifo = path("fifo"), bomb = path("bomb");
  std::remove(fifo.c_str());
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600)) << std::strerror(errno);  // opening must not block
  writeBytes(bomb, testsupport::headerOnlyPng(16384, 16384));

  const std::string folder = ::testing::TempDir();
  const struct {
    const char* name;
    std::string path;
    std::string error;
  } cases[] = {
      {"missing file", missing,
       "cannot open PNG file '" + missing + "': No such file or directory"},
      {"folder", folder,
       "cannot read PNG file '" + folder + "': it is a folder; expected a regular file"},
      {"FIFO", fifo, "cannot read PNG file '" + fifo + "': it is a FIFO; expected a regular file"},
      {"header claims 16384x16384, data ends at once", bomb,
       "cannot read PNG file '" + bomb + "': Not enough image data"},
      {"not a PNG", text, "cannot read PNG file '" + text + "': Not a PNG file"},
      {"shorter than a PNG signature", tiny, "cannot read PNG file '" + tiny + "': Read Error"},
      {"picture data cut short", truncated, "cannot read PNG file '" + truncated + "': Read Error"},
  };
  for (const auto& c : cases) {
    int width = 11, height = 12;
    std::vector<unsigned char> rgba = {42};
    error.clear();
    EXPECT_FALSE(readPng(c.path, width, height, rgba, error)) << c.name;
    EXPECT_EQ(c.error, error) << c.name;
    EXPECT_EQ(11, width) << c.name;
    EXPECT_EQ(12, height) << c.name;
    EXPECT_EQ(std::vector<unsigned char>{42}, rgba) << c.name;
  }
}

// Keeps the rows it is given and counts how many it was asked for.
struct CountingSink : PngRowSink {
  void begin(int w, int h, int pw, int ph) override {
    width = w;
    height = h;
    pictureWidth = pw;
    pictureHeight = ph;
  }
  unsigned char* row(int y) override {
    ++rowsAsked;
    rows.resize(std::max(rows.size(), static_cast<size_t>(y) + 1));
    rows[y].resize(static_cast<size_t>(width) * 4);
    return rows[y].data();
  }
  int width = 0, height = 0, pictureWidth = 0, pictureHeight = 0, rowsAsked = 0;
  std::vector<std::vector<unsigned char>> rows;
};

// A file that claims a huge picture costs only the rows it really holds.
TEST_F(PngReaderTest, AHeaderAloneAllocatesNoPicture) {
  for (bool interlaced : {false, true}) {
    const std::string p = path(interlaced ? "claimsInterlaced" : "claims");
    const std::vector<unsigned char> bytes = testsupport::headerOnlyPng(16384, 16384, interlaced);
    EXPECT_LT(bytes.size(), 100u);
    writeBytes(p, bytes);
    std::string error;
    std::FILE* file = openRegularFile(p, error);
    ASSERT_NE(nullptr, file) << error;
    CountingSink sink;
    PngLimits limits;
    limits.maxBytes = size_t{1} << 32;
    EXPECT_FALSE(decodePng(file, p, limits, sink, error));
    std::fclose(file);
    EXPECT_EQ("cannot read PNG file '" + p + "': Not enough image data", error);
    EXPECT_EQ(16384, sink.width);
    EXPECT_LE(sink.rowsAsked, 9) << (interlaced ? "interlaced" : "");
  }
}

// 6x3 pixels, each channel its own pattern, so that every block mean can be checked.
std::vector<unsigned char> gradient(int width, int height) {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rgba.insert(rgba.end(),
                  {static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 60),
                   static_cast<unsigned char>(x * 10 + y), 255});
  return rgba;
}

// Scaling down: the smallest factor that fits, each pixel the rounded mean of its block (a
// narrower block at the right and bottom edges), and the picture's own size reported.
TEST_F(PngReaderTest, ScalesALargePictureDownByBlockMeans) {
  const std::string p = path("gradient");
  std::string error;
  ASSERT_TRUE(writePng(p, 6, 5, gradient(6, 5), error)) << error;
  const struct {
    const char* name;
    int maxSide;
    size_t maxBytes;
    int width, height;
  } cases[] = {
      {"fits", 6, 6 * 5 * 4, 6, 5},
      {"one byte short: factor 2", 6, 6 * 5 * 4 - 1, 3, 3},
      {"side of 2: factor 3", 2, 1000, 2, 2},
      {"four bytes: one pixel", 100, 4, 1, 1},
  };
  const std::vector<unsigned char> picture = gradient(6, 5);
  for (const auto& c : cases) {
    std::FILE* file = openRegularFile(p, error);
    ASSERT_NE(nullptr, file) << error;
    CountingSink sink;
    PngLimits limits{c.maxSide, c.maxBytes, true};
    ASSERT_TRUE(decodePng(file, p, limits, sink, error)) << c.name << ": " << error;
    std::fclose(file);
    ASSERT_EQ(c.width, sink.width) << c.name;
    ASSERT_EQ(c.height, sink.height) << c.name;
    EXPECT_EQ(6, sink.pictureWidth) << c.name;
    EXPECT_EQ(5, sink.pictureHeight) << c.name;
    const int k = (6 + c.width - 1) / c.width;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        for (int channel = 0; channel < 4; ++channel) {
          unsigned sum = 0, count = 0;
          for (int sy = y * k; sy < std::min(5, (y + 1) * k); ++sy)
            for (int sx = x * k; sx < std::min(6, (x + 1) * k); ++sx, ++count)
              sum += picture[(sy * 6 + sx) * 4 + channel];
          ASSERT_EQ((sum + count / 2) / count, sink.rows[y][x * 4 + channel])
              << c.name << ": pixel " << x << "," << y << " channel " << channel;
        }
  }
}

TEST_F(PngReaderTest, RefusesToScaleWhenNotAllowedOrInterlaced) {
  const std::string p = path("plain"), interlaced = path("interlaced");
  std::string error;
  ASSERT_TRUE(writePng(p, 6, 5, gradient(6, 5), error)) << error;
  writeBytes(interlaced, testsupport::headerOnlyPng(64, 64, true));
  const struct {
    const char* name;
    std::string path;
    PngLimits limits;
    std::string error;
  } cases[] = {
      {"too many bytes", p, PngLimits{100, 100, false},
       "PNG file '" + p + "' is 6x5 pixels; expected at most 100 bytes decoded"},
      {"side too long", p, PngLimits{4, 1000, false},
       "PNG file '" + p + "' is 6x5 pixels; expected at most 4 a side"},
      {"interlaced", interlaced, PngLimits{100, 1000, true},
       "PNG file '" + interlaced +
           "' is 64x64 pixels; expected at most 1000 bytes decoded (an interlaced picture is not "
           "scaled down)"},
      {"no memory at all", p, PngLimits{100, 3, true},
       "PNG file '" + p + "' is 6x5 pixels; expected at most 3 bytes decoded"},
  };
  for (const auto& c : cases) {
    std::FILE* file = openRegularFile(c.path, error);
    ASSERT_NE(nullptr, file) << error;
    CountingSink sink;
    EXPECT_FALSE(decodePng(file, c.path, c.limits, sink, error)) << c.name;
    std::fclose(file);
    EXPECT_EQ(c.error, error) << c.name;
    EXPECT_EQ(0, sink.rowsAsked) << c.name;
  }
}

}  // namespace
}  // namespace orl
