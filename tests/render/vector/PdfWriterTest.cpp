// tests/render/vector/PdfWriterTest.cpp: the PDF writer's documents, as poppler's tools read
// them: one page of the picture's size in points, labels as selectable text in their font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "render/vector/PdfWriter.h"
#include "tests/render/vector/VectorTestSupport.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestColours.h"

namespace orl::render {
namespace {

using namespace testsupport::colours;

const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class PdfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.width = 300;
    scene.height = 200;
    path = testsupport::tempPath("PdfWriterTest", ".pdf");
  }
  void TearDown() override { std::remove(path.c_str()); }

  void write() {
    std::string pdf;
    std::string error;
    ASSERT_TRUE(encodePdf(scene, pdf, error)) << error;
    ASSERT_EQ(0u, pdf.find("%PDF-"));
    testsupport::writeWholeFile(path, pdf);
  }

  // What a poppler tool prints about the file.
  std::string toolOutput(const std::string& tool) {
    std::vector<std::string> argv = {tool, path};
    if (tool == "pdftotext") argv.push_back("-");  // the text on standard output
    return testsupport::runTool(argv);
  }

  VectorScene scene;
  std::string path;
};

TEST_F(PdfWriterTest, OnePageAPointAPixel) {
  write();
  // pdfinfo's lines, with the padding after each name squeezed to one space.
  std::string info;
  for (char c : toolOutput("pdfinfo"))
    if (c != ' ' || info.empty() || info.back() != ' ') info += c;
  EXPECT_NE(std::string::npos, info.find("\nPages: 1\n")) << info;
  EXPECT_NE(std::string::npos, info.find("\nPage size: 300 x 200 pts\n")) << info;
  EXPECT_NE(std::string::npos, info.find("Creator: orlenta-render\n")) << info;
}

TEST_F(PdfWriterTest, LabelsAreSelectableTextInTheirEmbeddedFont) {
  ASSERT_FALSE(testsupport::wholeFileText(FONT).empty()) << "the test font is missing: " << FONT;
  scene.items.push_back(VectorLabel{"Florentine Medici", {20, 50}, 12, BLUE, FONT});
  scene.items.push_back(VectorLabel{"Ωμέγα Жук", {20, 100}, 12, BLUE, FONT});
  write();
  const std::string text = toolOutput("pdftotext");
  EXPECT_NE(std::string::npos, text.find("Florentine Medici")) << text;
  EXPECT_NE(std::string::npos, text.find("Ωμέγα Жук")) << text;
  const std::string fonts = toolOutput("pdffonts");
  EXPECT_NE(std::string::npos, fonts.find("DejaVuSans")) << fonts;
  EXPECT_NE(std::string::npos, fonts.find(" yes ")) << fonts;  // embedded
}

TEST_F(PdfWriterTest, FontFileThatIsNoFontWarnsOnceAndFallsBackToSansSerif) {
  testsupport::CapturedStream warnings(testsupport::CapturedStream::WARNINGS);
  scene.items.push_back(VectorLabel{"first", {20, 50}, 12, BLUE, "/no/such/font.ttf"});
  scene.items.push_back(VectorLabel{"second", {20, 100}, 12, BLUE, "/no/such/font.ttf"});
  write();
  const std::string text = toolOutput("pdftotext");
  EXPECT_NE(std::string::npos, text.find("first")) << text;
  EXPECT_NE(std::string::npos, text.find("second")) << text;
  const std::string warned = warnings.text();
  EXPECT_EQ(0u, warned.find("font '/no/such/font.ttf' is not used, its labels are drawn "
                            "in sans-serif: FreeType error "))
      << warned;
  EXPECT_EQ(1u, std::count(warned.begin(), warned.end(), '\n'));
}

TEST_F(PdfWriterTest, TextThatIsNotUtf8DoesNotSpoilTheDocument) {
  scene.items.push_back(
      VectorLabel{"bad\xff"
                  "byte",
                  {20, 50},
                  12,
                  BLUE,
                  ""});
  write();
  EXPECT_NE(std::string::npos, toolOutput("pdftotext").find("byte"));
}

TEST_F(PdfWriterTest, PictureWithoutPixelsIsRefusedAndTheOutputLeftAlone) {
  scene.height = -1;
  std::string out = "untouched";
  std::string error;
  EXPECT_FALSE(encodePdf(scene, out, error));
  EXPECT_EQ("untouched", out);
  EXPECT_EQ("picture of 300x-1 pixels; expected a positive width and height", error);
}

}  // namespace
}  // namespace orl::render
