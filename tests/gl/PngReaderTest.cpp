// tests/gl/PngReaderTest.cpp: PNG files read as RGBA, whatever their colour type.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/gl/PngReader.h"
#include "host/gl/PngWriter.h"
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

  const std::string folder = ::testing::TempDir();
  const struct {
    const char* name;
    std::string path;
    std::string error;
  } cases[] = {
      {"missing file", missing,
       "cannot open PNG file '" + missing + "': No such file or directory"},
      {"folder", folder, "cannot read PNG file '" + folder + "': Read Error"},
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

}  // namespace
}  // namespace orl
