// tests/render/output/PngEncoderTest.cpp: the PNG encoder in both compressions, read back by
// libpng.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/gl/PngReader.h"
#include "render/output/PngWriter.h"
#include "tests/render/RenderTestSupport.h"

namespace orl {
namespace {

using testsupport::TemporaryFolder;

// width x height pixels: noise, or long runs of a few colours as drawings have.
std::vector<unsigned char> picture(int width, int height, bool noise, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const size_t pixel = i / 4;
    for (size_t c = 0; c < 4; ++c)
      rgba[i + c] = noise ? static_cast<unsigned char>(random())
                          : static_cast<unsigned char>((pixel / 37 + c * 50) % 3 * 100);
  }
  return rgba;
}

struct SizeCase {
  const char* name;
  int width, height;
  bool noise;
};

const SizeCase SIZES[] = {
    {"OnePixel", 1, 1, true},
    {"OneColumn", 1, 300, true},
    {"OneRow", 500, 1, true},
    {"OneStripExactly", 40, PNG_STRIP_ROWS, true},
    {"OneRowPastAStrip", 40, PNG_STRIP_ROWS + 1, true},
    {"ManyStripsOfNoise", 300, 10 * PNG_STRIP_ROWS - 3, true},
    {"ManyStripsOfRuns", 1024, 700, false},
};

class PngEncoderRoundTrip : public ::testing::TestWithParam<SizeCase> {};

const PngCompression COMPRESSIONS[] = {PngCompression::Fast, PngCompression::Small};

const char* nameOf(PngCompression compression) {
  return compression == PngCompression::Fast ? "fast" : "small";
}

TEST_P(PngEncoderRoundTrip, LibpngReadsBackEveryPixel) {
  const SizeCase& c = GetParam();
  const std::vector<unsigned char> rgba = picture(c.width, c.height, c.noise, 5);
  for (PngCompression compression : COMPRESSIONS) {
    std::string png;
    std::string error;
    ASSERT_TRUE(encodePng(c.width, c.height, rgba, compression, png, error, 4)) << error;
    TemporaryFolder folder;
    const std::string path = folder.path() + "/p.png";
    std::ofstream(path, std::ios::binary) << png;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> read;
    ASSERT_TRUE(readPng(path, width, height, read, error)) << error << nameOf(compression);
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    EXPECT_TRUE(read == rgba) << nameOf(compression);
  }
}

TEST_P(PngEncoderRoundTrip, TheBytesDoNotDependOnTheThreads) {
  const SizeCase& c = GetParam();
  const std::vector<unsigned char> rgba = picture(c.width, c.height, c.noise, 9);
  for (PngCompression compression : COMPRESSIONS) {
    std::string one;
    std::string many;
    std::string error;
    ASSERT_TRUE(encodePng(c.width, c.height, rgba, compression, one, error, 1)) << error;
    ASSERT_TRUE(encodePng(c.width, c.height, rgba, compression, many, error, 7)) << error;
    EXPECT_TRUE(one == many) << nameOf(compression);
  }
}

INSTANTIATE_TEST_SUITE_P(PngEncoder, PngEncoderRoundTrip, ::testing::ValuesIn(SIZES),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture with vertical stripes and a gradient, which rows filtered by Up or Paeth compress
// far better than by Sub: small must be the smaller file.
TEST(PngEncoder, SmallCompressesADrawingBetterThanFast) {
  const int width = 256;
  const int height = 256;
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<unsigned char>((x * 37) % 251);
      p[1] = static_cast<unsigned char>(y);
      p[2] = static_cast<unsigned char>((x ^ 0x5a) * 3);
      p[3] = 255;
    }
  std::string fast;
  std::string small;
  std::string error;
  ASSERT_TRUE(encodePng(width, height, rgba, PngCompression::Fast, fast, error)) << error;
  ASSERT_TRUE(encodePng(width, height, rgba, PngCompression::Small, small, error)) << error;
  EXPECT_LT(small.size() * 2, fast.size()) << small.size() << " and " << fast.size();
}

TEST(PngEncoder, StartsWithTheSignatureAndAnRgbaHeader) {
  std::string png;
  std::string error;
  ASSERT_TRUE(encodePng(3, 2, std::vector<unsigned char>(24, 7), PngCompression::Fast, png, error, 1)) << error;
  const std::string start("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 29);
  EXPECT_EQ(start, png.substr(0, 29));
  EXPECT_EQ(std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12), png.substr(png.size() - 12));
}

TEST(PngEncoder, RefusesPixelsOfTheWrongSize) {
  std::string png;
  std::string error;
  EXPECT_FALSE(encodePng(3, 2, std::vector<unsigned char>(23), PngCompression::Fast, png, error, 1));
  EXPECT_EQ(
      "23 bytes of pixels for 3x2 pixels; expected 24",
      error);
  EXPECT_FALSE(encodePng(0, 2, std::vector<unsigned char>(), PngCompression::Fast, png, error, 1));
  EXPECT_EQ(
      "picture of 0x2 pixels; expected a width and a height of at least 1",
      error);
}

}  // namespace
}  // namespace orl
