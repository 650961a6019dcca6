// tests/render/output/VectorFileTest.cpp: picture formats by name and by extension, and SVG and
// PDF files written whole or not at all.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "render/vector/SvgWriter.h"
#include "render/Render.h"
#include "tests/render/vector/VectorTestSupport.h"
#include "tests/support/TempPath.h"

namespace orl::render {
namespace {

using testsupport::tempPath;
using testsupport::wholeFileText;

struct FormatCase {
  const char* name;
  const char* text;
  bool known;
  PictureFormat format;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

const FormatCase NAME_CASES[] = {
    {"Png", "png", true, PictureFormat::PNG},
    {"Svg", "svg", true, PictureFormat::SVG},
    {"PdfInCapitals", "PDF", true, PictureFormat::PDF},
    {"Empty", "", false, PictureFormat::PNG},
    {"Other", "jpeg", false, PictureFormat::PNG},
    {"WithDot", ".svg", false, PictureFormat::PNG},
};

const FormatCase PATH_CASES[] = {
    {"Png", "graph.png", true, PictureFormat::PNG},
    {"SvgInAFolder", "out/graph.svg", true, PictureFormat::SVG},
    {"PdfInCapitals", "GRAPH.PDF", true, PictureFormat::PDF},
    {"LastExtensionCounts", "graph.svg.pdf", true, PictureFormat::PDF},
    {"NoExtension", "graph", false, PictureFormat::PNG},
    {"DotInTheFolderOnly", "out.svg/graph", false, PictureFormat::PNG},
    {"OtherExtension", "graph.jpg", false, PictureFormat::PNG},
    {"OnlyAnExtension", ".svg", true, PictureFormat::SVG},
};

class FormatNames : public ::testing::TestWithParam<FormatCase> {};
class FormatPaths : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNames, NameTheirFormat) {
  const FormatCase& c = GetParam();
  PictureFormat format = PictureFormat::PNG;
  ASSERT_EQ(c.known, pictureFormatNamed(c.text, format));
  EXPECT_EQ(c.format, format);
}

TEST_P(FormatPaths, ExtensionNamesTheFormat) {
  const FormatCase& c = GetParam();
  PictureFormat format = PictureFormat::PNG;
  ASSERT_EQ(c.known, pictureFormatOfPath(c.text, format));
  EXPECT_EQ(c.format, format);
}

const auto caseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Formats, FormatNames, ::testing::ValuesIn(NAME_CASES), caseName);
INSTANTIATE_TEST_SUITE_P(Formats, FormatPaths, ::testing::ValuesIn(PATH_CASES), caseName);

TEST(PictureFormatName, IsWhatTheFormatIsCalled) {
  EXPECT_STREQ("png", pictureFormatName(PictureFormat::PNG));
  EXPECT_STREQ("svg", pictureFormatName(PictureFormat::SVG));
  EXPECT_STREQ("pdf", pictureFormatName(PictureFormat::PDF));
}

// The names in a folder, "." and ".." aside.
std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
      names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

class WholeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tempPath("VectorFileTest_folder", "");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755)) << folder;
  }
  void TearDown() override {
    for (const std::string& name : folderNames(folder)) {
      const std::string path = folder + "/" + name;
      if (std::remove(path.c_str()) != 0) rmdir(path.c_str());
    }
    rmdir(folder.c_str());
  }
  std::string folder;
};

// A small scene, and the SVG document it makes.
VectorScene smallScene() {
  VectorScene scene;
  scene.width = 8;
  scene.height = 6;
  scene.items.push_back(VectorTriangle{{{0, 0}, {8, 0}, {0, 6}}, Color(255, 0, 0, 255)});
  return scene;
}

TEST_F(WholeFiles, WritesTheWholeDocumentOverAnOlderFile) {
  const std::string path = folder + "/picture.svg";
  testsupport::writeWholeFile(path, "older");
  std::string error;
  ASSERT_TRUE(writeVectorPicture(path, PictureFormat::SVG, smallScene(), error)) << error;
  std::string expected;
  ASSERT_TRUE(encodeSvg(smallScene(), expected, error)) << error;
  EXPECT_EQ(expected, wholeFileText(path));
  EXPECT_EQ(std::vector<std::string>{"picture.svg"}, folderNames(folder));  // nothing left over
}

TEST_F(WholeFiles, WritesThePdfWhateverTheName) {
  const std::string path = folder + "/picture.svg";
  std::string error;
  ASSERT_TRUE(writeVectorPicture(path, PictureFormat::PDF, smallScene(), error)) << error;
  EXPECT_EQ(0u, wholeFileText(path).find("%PDF-"));
}

TEST_F(WholeFiles, FolderThatIsNotThereIsReportedWithThePath) {
  const std::string path = folder + "/missing/picture.svg";
  std::string error;
  EXPECT_FALSE(writeVectorPicture(path, PictureFormat::SVG, smallScene(), error));
  EXPECT_EQ("cannot write SVG file '" + path + "': No such file or directory", error);
}

TEST_F(WholeFiles, FolderOfThatNameIsLeftAsItWasAndNoTemporaryFileStays) {
  const std::string path = folder + "/picture.pdf";
  ASSERT_EQ(0, mkdir(path.c_str(), 0755));
  std::string error;
  EXPECT_FALSE(writeVectorPicture(path, PictureFormat::PDF, smallScene(), error));
  EXPECT_EQ(
      "cannot write PDF file '" + path + "': it exists and is not a regular file; expected a file",
      error);
  struct stat status;
  ASSERT_EQ(0, stat(path.c_str(), &status));
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(std::vector<std::string>{"picture.pdf"}, folderNames(folder));
}

TEST_F(WholeFiles, FileIsReadableByOthersAsAPictureShouldBe) {
  const std::string path = folder + "/picture.pdf";
  std::string error;
  const mode_t previous = umask(022);
  const bool written = writeVectorPicture(path, PictureFormat::PDF, smallScene(), error);
  umask(previous);
  ASSERT_TRUE(written) << error;
  struct stat status;
  ASSERT_EQ(0, stat(path.c_str(), &status));
  EXPECT_EQ(0644u, status.st_mode & 0777);
}

TEST(VectorPictures, PngIsNotEncodedFromAScene) {
  VectorScene scene;
  scene.width = scene.height = 4;
  std::string bytes = "untouched";
  std::string error;
  EXPECT_FALSE(encodeVectorPicture(scene, PictureFormat::PNG, bytes, error));
  EXPECT_EQ("untouched", bytes);
  EXPECT_EQ("a PNG picture is drawn through OpenGL; expected the format svg or pdf for a scene",
            error);
}

TEST_F(WholeFiles, VectorPictureThatCannotBeEncodedWritesNoFile) {
  VectorScene scene;  // no pixels
  const std::string path = folder + "/picture.svg";
  std::string error;
  EXPECT_FALSE(writeVectorPicture(path, PictureFormat::SVG, scene, error));
  EXPECT_EQ("cannot write SVG file '" + path +
                "': picture of 0x0 pixels; expected a positive width and height",
            error);
  EXPECT_TRUE(folderNames(folder).empty());
}

}  // namespace
}  // namespace orl::render
