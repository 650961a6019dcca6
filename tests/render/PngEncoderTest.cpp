// tests/render/PngEncoderTest.cpp: the tool's PNG encoder, read back by libpng.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "apps/orlenta-render/PngEncoder.h"
#include "host/gl/PngReader.h"
#include "tests/render/RenderTestSupport.h"

namespace orl::render {
namespace {

using testsupport::TemporaryFolder;

// width x height pixels: noise, or long runs of a few colours as drawings have.
std::vector<unsigned char> picture(int width, int height, bool noise, unsigned seed) {
  // The seed fixes the noise, so a size that fails does so again with the same bytes.
  std::mt19937 random(seed);
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    // Without noise a channel keeps one of the values 0, 100 and 200 for 37 pixels: pixels 0 to 36
    // are (0, 200, 100, 0) and pixels 37 to 73 are (100, 0, 200, 100). The runs carry on across
    // row ends, so in a picture 1024 wide each row starts 25 pixels further into the pattern of
    // 111.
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

// Heights are given relative to STRIP_ROWS so that they stay at the strip borders if that constant
// changes: one full strip, one row more, and ten strips less three rows.
const SizeCase SIZES[] = {
    {"OnePixel", 1, 1, true},
    {"OneColumn", 1, 300, true},
    {"OneRow", 500, 1, true},
    {"OneStripExactly", 40, STRIP_ROWS, true},
    {"OneRowPastAStrip", 40, STRIP_ROWS + 1, true},
    {"ManyStripsOfNoise", 300, 10 * STRIP_ROWS - 3, true},
    {"ManyStripsOfRuns", 1024, 700, false},
};

class PngEncoderRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngEncoderRoundTrip, LibpngReadsBackEveryPixel) {
  const SizeCase& c = GetParam();
  const std::vector<unsigned char> rgba = picture(c.width, c.height, c.noise, 5);
  std::string png;
  std::string error;
  ASSERT_TRUE(encodePng(c.width, c.height, rgba, 4, png, error)) << error;
  TemporaryFolder folder;
  const std::string path = folder.path() + "/p.png";
  // The stream is a temporary that ends with this statement, so the file is flushed and closed
  // before readPng opens it.
  std::ofstream(path, std::ios::binary) << png;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> read;
  ASSERT_TRUE(readPng(path, width, height, read, error)) << error;
  EXPECT_EQ(c.width, width);
  EXPECT_EQ(c.height, height);
  // Compared inside EXPECT_TRUE, so a mismatch does not print the pixels.
  EXPECT_TRUE(read == rgba);
}

TEST_P(PngEncoderRoundTrip, TheBytesDoNotDependOnTheThreads) {
  const SizeCase& c = GetParam();
  const std::vector<unsigned char> rgba = picture(c.width, c.height, c.noise, 9);
  std::string one;
  std::string many;
  std::string error;
  ASSERT_TRUE(encodePng(c.width, c.height, rgba, 1, one, error)) << error;
  // Only the thread count differs from the call above, so the split of the work among threads must
  // leave no trace in the file.
  ASSERT_TRUE(encodePng(c.width, c.height, rgba, 7, many, error)) << error;
  EXPECT_TRUE(one == many);
}

INSTANTIATE_TEST_SUITE_P(PngEncoder, PngEncoderRoundTrip, ::testing::ValuesIn(SIZES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncoder, StartsWithTheSignatureAndAnRgbaHeader) {
  std::string png;
  std::string error;
  ASSERT_TRUE(encodePng(3, 2, std::vector<unsigned char>(24, 7), 1, png, error)) << error;
  // The length is given because the literal holds zero bytes, at the first of which a plain C
  // string would end. The 29 bytes are the signature (8), the chunk's length and type (8) and the
  // header's fields (13), without its checksum.
  const std::string start("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 29);
  EXPECT_EQ(start, png.substr(0, 29));
  EXPECT_EQ(std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12), png.substr(png.size() - 12));
}

TEST(PngEncoder, RefusesPixelsOfTheWrongSize) {
  std::string png;
  std::string error;
  // One byte short of 3 x 2 x 4 = 24.
  EXPECT_FALSE(encodePng(3, 2, std::vector<unsigned char>(23), 1, png, error));
  EXPECT_EQ(
      "23 bytes of pixels for a picture of 3x2; expected 24 and a width and height of at "
      "least 1",
      error);
  // Here the byte count does match, 0 x 2 x 4 = 0, so it is the width of 0 alone that must be
  // refused.
  EXPECT_FALSE(encodePng(0, 2, std::vector<unsigned char>(), 1, png, error));
  EXPECT_EQ(
      "0 bytes of pixels for a picture of 0x2; expected 0 and a width and height of at "
      "least 1",
      error);
}

}  // namespace
}  // namespace orl::render
