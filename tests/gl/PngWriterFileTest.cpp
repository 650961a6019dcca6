// tests/gl/PngWriterFileTest.cpp: the PNG file is written whole, or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/gl/PngReader.h"
#include "host/gl/PngWriter.h"
#include "tests/render/RenderTestSupport.h"

namespace orl {
namespace {

using testsupport::fileNames;
using testsupport::readWholeFile;
using testsupport::TemporaryFolder;

// 3 x 2 pixels, each with its own colour.
const std::vector<unsigned char> PIXELS = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,
                                           10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};

class PngWriterFile : public ::testing::Test {
 protected:
  std::string in(const std::string& name) const { return folder.path() + "/" + name; }
  TemporaryFolder folder;
  std::string error;
};

TEST_F(PngWriterFile, WritesThePictureAndNothingElse) {
  ASSERT_TRUE(writePng(in("out.png"), 3, 2, PIXELS, error)) << error;
  EXPECT_EQ(std::set<std::string>{"out.png"}, fileNames(folder.path()));
  int width = 0;
  int height = 0;
  std::vector<unsigned char> read;
  ASSERT_TRUE(readPng(in("out.png"), width, height, read, error)) << error;
  EXPECT_EQ(3, width);
  EXPECT_EQ(2, height);
  EXPECT_EQ(PIXELS, read);
}

TEST_F(PngWriterFile, GivesTheFileTheModeOfANewFile) {
  const mode_t previous = umask(022);
  const bool written = writePng(in("out.png"), 3, 2, PIXELS, error);
  umask(previous);
  ASSERT_TRUE(written) << error;
  struct stat status;
  ASSERT_EQ(0, stat(in("out.png").c_str(), &status));
  EXPECT_EQ(0644u, status.st_mode & 0777);
}

TEST_F(PngWriterFile, ReplacesAnOldPictureWhole) {
  std::ofstream(in("out.png")) << "old";
  ASSERT_TRUE(writePng(in("out.png"), 3, 2, PIXELS, error)) << error;
  EXPECT_EQ(std::set<std::string>{"out.png"}, fileNames(folder.path()));
  EXPECT_EQ("\x89PNG", readWholeFile(in("out.png")).substr(0, 4));
}

TEST_F(PngWriterFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  std::ofstream(in("out.png")) << "old";
  const std::vector<unsigned char> tooFew(5, 0);
  EXPECT_FALSE(writePng(in("out.png"), 3, 2, tooFew, error));
  EXPECT_EQ("cannot write PNG file '" + in("out.png") +
                "': 5 bytes of pixels for 3x2 pixels; expected 24",
            error);
  EXPECT_EQ(std::set<std::string>{"out.png"}, fileNames(folder.path()));
  EXPECT_EQ("old", readWholeFile(in("out.png")));
}

TEST_F(PngWriterFile, ReportsAMissingFolder) {
  EXPECT_FALSE(writePng(in("none/out.png"), 3, 2, PIXELS, error));
  EXPECT_EQ("cannot write PNG file '" + in("none/out.png") + "': No such file or directory", error);
  EXPECT_TRUE(fileNames(folder.path()).empty());
}

TEST_F(PngWriterFile, RefusesToReplaceAFolder) {
  ASSERT_EQ(0, mkdir(in("dir.png").c_str(), 0755));
  EXPECT_FALSE(writePng(in("dir.png"), 3, 2, PIXELS, error));
  EXPECT_EQ(
      "cannot write PNG file '" + in("dir.png") + "': it exists and is not a regular file; expected a file",
      error);
  EXPECT_EQ(std::set<std::string>{"dir.png"}, fileNames(folder.path()));
  EXPECT_TRUE(fileNames(in("dir.png")).empty());
}

TEST_F(PngWriterFile, RefusesANameEndingInASlash) {
  EXPECT_FALSE(writePng(folder.path() + "/", 3, 2, PIXELS, error));
  EXPECT_EQ("cannot write PNG file '" + folder.path() + "/': the name ends in no file; expected a file name",
            error);
}

}  // namespace
}  // namespace orl
