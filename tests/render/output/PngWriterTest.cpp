// tests/render/output/PngWriterTest.cpp: PNG files written from RGBA pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/output/PngWriter.h"
#include "tests/support/TempPath.h"

namespace orl {
namespace {

// The file read back with libpng on its own, as 8-bit RGBA.
bool readWithLibpng(const std::string& path, png_uint_32& width, png_uint_32& height,
                    std::vector<unsigned char>& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  rgba.assign(PNG_IMAGE_SIZE(image), 0);
  width = image.width;
  height = image.height;
  return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

class PngWriterTest : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(path.c_str()); }
  const std::string path = testsupport::tempPath("PngWriterTest");
};

TEST_F(PngWriterTest, WritesEveryByteTopDown) {
  const std::vector<unsigned char> rgba = {
      255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,  // top row
      10,  20, 30, 0,   40, 50,  60, 128, 250, 251, 252, 253,  // bottom row
  };
  std::string error;
  ASSERT_TRUE(writePng(path, 3, 2, rgba, error)) << error;
  EXPECT_EQ("", error);
  png_uint_32 width = 0, height = 0;
  std::vector<unsigned char> back;
  ASSERT_TRUE(readWithLibpng(path, width, height, back));
  EXPECT_EQ(3u, width);
  EXPECT_EQ(2u, height);
  EXPECT_EQ(rgba, back);
}

TEST_F(PngWriterTest, ReplacesAnOlderFile) {
  std::string error;
  ASSERT_TRUE(writePng(path, 2, 1, std::vector<unsigned char>(8, 7), error)) << error;
  ASSERT_TRUE(writePng(path, 1, 1, {1, 2, 3, 4}, error)) << error;
  png_uint_32 width = 0, height = 0;
  std::vector<unsigned char> back;
  ASSERT_TRUE(readWithLibpng(path, width, height, back));
  EXPECT_EQ(1u, width);
  EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4}), back);
}

struct BadWrite {
  const char* name;
  const char* path;
  int width;
  int height;
  size_t bytes;
  const char* error;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const BadWrite& c, std::ostream* out) { *out << c.name; }

const BadWrite BAD_WRITES[] = {
    {"ZeroWidth", "out.png", 0, 2, 0,
     "cannot write PNG file 'out.png': picture of 0x2 pixels; expected a width and a height of "
     "at least 1"},
    {"NegativeHeight", "out.png", 2, -1, 0,
     "cannot write PNG file 'out.png': picture of 2x-1 pixels; expected a width and a height of "
     "at least 1"},
    {"TooFewBytes", "out.png", 2, 2, 15,
     "cannot write PNG file 'out.png': 15 bytes of pixels for 2x2 pixels; expected 16"},
    {"TooManyBytes", "out.png", 1, 1, 5,
     "cannot write PNG file 'out.png': 5 bytes of pixels for 1x1 pixels; expected 4"},
    {"MissingFolder", "/nonexistent-folder/out.png", 1, 1, 4,
     "cannot write PNG file '/nonexistent-folder/out.png': No such file or directory"},
    {"FolderNotFile", "/tmp", 1, 1, 4,
     "cannot write PNG file '/tmp': it exists and is not a regular file; expected a file"},
    {"Device", "/dev/full", 1, 1, 4,
     "cannot write PNG file '/dev/full': it exists and is not a regular file; expected a file"},
};

class PngWriterFailure : public ::testing::TestWithParam<BadWrite> {};

TEST_P(PngWriterFailure, SaysWhyAndNamesThePath) {
  const BadWrite& c = GetParam();
  std::string error = "left over";
  EXPECT_FALSE(writePng(c.path, c.width, c.height, std::vector<unsigned char>(c.bytes, 9), error));
  EXPECT_EQ(c.error, error);
  struct stat status;
  if (std::string(c.path) == "out.png") {
    EXPECT_NE(0, stat(c.path, &status)) << "a refused write made the file";
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PngWriterFailure, ::testing::ValuesIn(BAD_WRITES),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed write to a device leaves the device where it was.
TEST(PngWriterDevice, FullDeviceIsNotRemoved) {
  std::string error;
  EXPECT_FALSE(writePng("/dev/full", 64, 64, std::vector<unsigned char>(64 * 64 * 4, 1), error));
  EXPECT_EQ(0u, error.find("cannot write PNG file '/dev/full': ")) << error;
  struct stat status;
  ASSERT_EQ(0, stat("/dev/full", &status));
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

}  // namespace
}  // namespace orl
