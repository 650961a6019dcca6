// tests/render/RenderApiTest.cpp: the render library's public interface, as a program uses it:
// a graph built in code, drawn into a Picture, written as a PNG file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/gl/PngReader.h"
#include "host/gl/TextureCache.h"
#include "render/CoordProperty.h"
#include "render/Render.h"
#include "tests/support/TwoPolygonGraph.h"
#include "tests/render/RenderTestSupport.h"

namespace orl::render {
namespace {

const Color RED = SQUARE_RED;
const Color BLUE = TRIANGLE_BLUE;
const Color WHITE(255, 255, 255, 255);

// 200 x 100 pixels, margin 10: 30 pixels a unit, the square's centre at (40, 50), the
// triangle's at (160, 50).
RenderOptions smallPicture() {
  // The margin is taken off both sides: 200 - 2 x 10 = 180 pixels across, which at 30 pixels a
  // unit hold 6 units.
  RenderOptions options;
  options.width = 200;
  options.height = 100;
  options.margin = 10;
  return options;
}

// The parameterized fixtures below derive from this one and share its two static members.
// SetUpTestSuite runs once for each of those suites too, so loadPlugins may be called several
// times in one process and has to succeed each time.
class RenderApi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pluginsLoaded = loadPlugins(pluginErrors); }
  // A fatal failure here keeps the test's body from running, so no test draws without the plugins.
  void SetUp() override { ASSERT_TRUE(pluginsLoaded) << pluginErrors; }

  static inline bool pluginsLoaded = false;
  static inline std::string pluginErrors;
};

TEST_F(RenderApi, DrawsAGraphBuiltInCodeIntoAPicture) {
  const std::unique_ptr<Graph> graph = twoPolygons();
  Picture picture;
  std::string error;
  ASSERT_TRUE(drawGraph(*graph, smallPicture(), picture, error)) << error;
  ASSERT_EQ(200, picture.width);
  ASSERT_EQ(100, picture.height);
  ASSERT_EQ(size_t(200 * 100 * 4), picture.rgba.size());
  EXPECT_EQ(RED, picture.pixel(40, 50));
  EXPECT_EQ(BLUE, picture.pixel(160, 55));
  EXPECT_EQ(WHITE, picture.pixel(100, 10));  // above the edge
  EXPECT_EQ(WHITE, picture.pixel(5, 5));     // in the margin
  EXPECT_EQ(RenderOptions().edgeColor, picture.pixel(100, 50));
}

TEST_F(RenderApi, AGraphWithoutViewPropertiesDrawsUnitCellsAtTheOrigin) {
  std::unique_ptr<Graph> graph(newGraph());
  const node n = graph->addNode();
  // The points give only the shape, which is stretched over the node's cell; where the node lies
  // and how large it is would come from viewLayout and viewSize, which this graph never sets.
  graph->getLocalProperty<CoordVectorProperty>("viewCoords")
      ->setNodeValue(n, {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)});
  graph->getLocalProperty<ColorProperty>("viewColor")->setNodeValue(n, RED);
  RenderOptions options = smallPicture();
  Picture picture;
  std::string error;
  ASSERT_TRUE(drawGraph(*graph, options, picture, error)) << error;
  EXPECT_EQ(RED, picture.pixel(100, 50));
  // The height limits the scale: 100 - 2 x 10 = 80 pixels for a cell of one unit, centred at
  // column 100.
  EXPECT_EQ(WHITE, picture.pixel(30, 50));  // one unit is 80 pixels: the cell spans 60 to 140
}

TEST_F(RenderApi, WritesAndEncodesThePicture) {
  const std::unique_ptr<Graph> graph = twoPolygons();
  Picture picture;
  std::string error;
  ASSERT_TRUE(drawGraph(*graph, smallPicture(), picture, error)) << error;
  testsupport::TemporaryFolder folder;
  // Both rounds write to the same path, so the second also checks that writePicture replaces an
  // existing file.
  for (PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
    const std::string path = folder.path() + "/picture.png";
    ASSERT_TRUE(writePicture(path, picture, compression, error)) << error;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> read;
    ASSERT_TRUE(readPng(path, width, height, read, error)) << error;
    // Both compressions must be lossless: they may change the file's bytes but not the pixels read
    // back.
    EXPECT_EQ(picture.rgba, read);
    std::string png;
    ASSERT_TRUE(encodePicture(picture, compression, png, error)) << error;
    // The file and the string in memory must agree byte for byte, so encoding the same picture
    // twice has to give the same result.
    EXPECT_EQ(testsupport::readWholeFile(path), png);
  }
}

struct ApiFailureCase {
  const char* name;
  RenderOptions options;
  const char* error;
};

// Starts from options that draw and changes one thing, so each case fails for that reason alone.
// The parameter is a plain function pointer, so the lambdas passed to it cannot capture anything.
RenderOptions with(void (*change)(RenderOptions&)) {
  RenderOptions options = smallPicture();
  change(options);
  return options;
}

// The table is filled before main runs, and so before the plugins are loaded: the lambdas may only
// set options. The sides are tested just outside their range of 1 to 16384. The largest margin
// that leaves any pixels of a height of 100 is 49 (100 - 98 = 2), and twice the huge margin does
// not fit in an int, so a check that simply doubles it would overflow.
const ApiFailureCase FAILURES[] = {
    {"UnknownGlyph", with([](RenderOptions& o) { o.glyphName = "2D - Nothing"; }),
     "unknown glyph \"2D - Nothing\"; expected one of the node shapes: \"2D - Polygon\""},
    {"NoWidth", with([](RenderOptions& o) { o.width = 0; }),
     "picture of 0x100 pixels; expected from 1 to 16384 a side"},
    {"TooTall", with([](RenderOptions& o) { o.height = 16385; }),
     "picture of 200x16385 pixels; expected from 1 to 16384 a side"},
    {"HugeMargin", with([](RenderOptions& o) { o.margin = 2147483647; }),
     "margin of 2147483647 pixels for a picture of 200x100; expected from 0 to 49"},
    {"NegativeMargin", with([](RenderOptions& o) { o.margin = -1; }),
     "margin of -1 pixels for a picture of 200x100; expected from 0 to 49"},
};

class RenderApiFailure : public RenderApi, public ::testing::WithParamInterface<ApiFailureCase> {};

TEST_P(RenderApiFailure, SaysWhyAndLeavesThePictureAlone) {
  const ApiFailureCase& c = GetParam();
  const std::unique_ptr<Graph> graph = twoPolygons();
  // A recognizable picture of 3 x 1 x 4 = 12 bytes, which a refused drawing must not resize, clear
  // or overwrite.
  Picture picture{3, 1, std::vector<unsigned char>(12, 7)};
  std::string error;
  EXPECT_FALSE(drawGraph(*graph, c.options, picture, error));
  EXPECT_EQ(c.error, error);
  EXPECT_EQ(3, picture.width);
  EXPECT_EQ(std::vector<unsigned char>(12, 7), picture.rgba);
}

INSTANTIATE_TEST_SUITE_P(RenderApi, RenderApiFailure, ::testing::ValuesIn(FAILURES),
                         [](const auto& info) { return std::string(info.param.name); });

// A graph built in code can hold values a GraphML file cannot: a node whose place is not finite,
// or whose outline width the glyph cannot hand on as a float, cannot be drawn.
struct UndrawableCase {
  const char* name;
  // Applied to a fresh twoPolygons graph in each test, so one case's damage does not reach the
  // next.
  void (*change)(Graph&);
  const char* error;
};

const UndrawableCase UNDRAWABLE[] = {
    {"PositionNotFinite",
     [](Graph& g) {
       g.getLocalProperty<CoordProperty>("viewLayout")
           ->setNodeValue(node(1), Coord(INFINITY, 0, 0));
     },
     "cannot draw node 1: its viewLayout (inf,0,0) is not finite"},
    // Every node's size not a number (a single node's cannot be set: a difference that is not a
    // number counts as equal, so the write keeps the old value).
    {"SizeNotANumber",
     [](Graph& g) {
       g.getLocalProperty<CoordProperty>("viewSize")->setAllNodeValue(Size(2, NAN, 1));
     },
     "cannot draw node 0: its viewSize (2,nan,1) is not finite"},
    {"TurnNotFinite",
     [](Graph& g) {
       g.getLocalProperty<DoubleProperty>("viewRotation")->setNodeValue(node(0), -INFINITY);
     },
     "cannot draw node 0: its viewRotation -inf is not finite"},
    {"OutlineWidthPastTheFloatRange",
     [](Graph& g) {
       // The value is finite as a double, so a test for finiteness alone would pass it, and it is
       // negative, so a test against the upper limit alone would too.
       g.getLocalProperty<DoubleProperty>("viewBorderWidth")->setNodeValue(node(1), -1e39);
     },
     "cannot draw node 1: its viewBorderWidth -1e+39 is past the float range; expected a width of "
     "at most 3.40282e+38 pixels"},
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter.
// Without it, it would print the struct's raw bytes, which are pointers and can differ from run to
// run.
void PrintTo(const UndrawableCase& c, std::ostream* out) { *out << c.name; }

class RenderApiUndrawable : public RenderApi,
                            public ::testing::WithParamInterface<UndrawableCase> {};

TEST_P(RenderApiUndrawable, SaysWhichNodeAndLeavesThePictureAlone) {
  const UndrawableCase& c = GetParam();
  const std::unique_ptr<Graph> graph = twoPolygons();
  // The graph is altered before the only call of drawGraph, which therefore has to find the bad
  // value itself and name the node and the property.
  c.change(*graph);
  Picture picture{3, 1, std::vector<unsigned char>(12, 7)};
  std::string error;
  EXPECT_FALSE(drawGraph(*graph, smallPicture(), picture, error));
  EXPECT_EQ(c.error, error);
  EXPECT_EQ(std::vector<unsigned char>(12, 7), picture.rgba);
}

INSTANTIATE_TEST_SUITE_P(RenderApi, RenderApiUndrawable, ::testing::ValuesIn(UNDRAWABLE),
                         [](const auto& info) { return std::string(info.param.name); });

// A width of 1e38 pixels is within the float range: drawn (the outline as wide as GL allows).
TEST_F(RenderApi, AnOutlineWidthWithinTheFloatRangeIsDrawn) {
  const std::unique_ptr<Graph> graph = twoPolygons();
  graph->getLocalProperty<DoubleProperty>("viewBorderWidth")->setNodeValue(node(0), 1e38);
  Picture picture;
  std::string error;
  ASSERT_TRUE(drawGraph(*graph, smallPicture(), picture, error)) << error;
  EXPECT_EQ(BLUE, picture.pixel(160, 55));
}

TEST_F(RenderApi, TheTextureMemoryOptionSetsTheCachesLimit) {
  // The limit belongs to the whole process and outlasts the drawing, so it is saved here and put
  // back at the end for the tests that follow.
  const size_t previous = TextureCache::memoryLimit();
  const std::unique_ptr<Graph> graph = twoPolygons();
  RenderOptions options = smallPicture();
  options.textureMemory = 123456;
  Picture picture;
  std::string error;
  // EXPECT and not ASSERT: a failed ASSERT would return at once and leave the limit of 123456 in
  // place.
  EXPECT_TRUE(drawGraph(*graph, options, picture, error)) << error;
  EXPECT_EQ(123456u, TextureCache::memoryLimit());
  TextureCache::setMemoryLimit(previous);
}

TEST_F(RenderApi, AnUnwritableFileIsReportedAndNotMade) {
  Picture picture{2, 2, std::vector<unsigned char>(16, 200)};
  std::string error;
  // The picture itself is well formed (2 x 2 x 4 = 16 bytes), so the error can only come from
  // opening the path, and the system's reason ends the message.
  EXPECT_FALSE(writePicture("/nonexistent-folder/p.png", picture, PngCompression::Fast, error));
  EXPECT_EQ("cannot write PNG file '/nonexistent-folder/p.png': No such file or directory", error);
  // One byte short of the 16 that 2 x 2 pixels need.
  Picture malformed{2, 2, std::vector<unsigned char>(15, 0)};
  std::string png;
  EXPECT_FALSE(encodePicture(malformed, PngCompression::Fast, png, error));
  EXPECT_EQ("15 bytes of pixels for 2x2 pixels; expected 16", error);
}

// The display is opened once per process: a process of its own that finds no EGL vendor.
TEST(RenderApiDeathTest, NoEglDisplayIsReported) {
  // In this style the child process starts the test program anew and runs only this test, instead
  // of going on from a copy of the parent, where an earlier test may already have opened the
  // display.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variable is set in the child alone, before anything there uses EGL. The exit code tells
  // the outcomes apart: 4 when the plugins do not load, 0 when the graph is drawn after all, and 3
  // when drawGraph refuses, as expected. The brackets mark where the message starts and ends, and
  // the pattern is tied to the start of the error output, so anything printed before it fails the
  // test.
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        std::string loading;
        if (!loadPlugins(loading)) std::exit(4);
        const std::unique_ptr<Graph> graph = twoPolygons();
        Picture picture;
        std::string error;
        const bool drawn = drawGraph(*graph, smallPicture(), picture, error);
        std::cerr << '[' << error << ']' << std::endl;
        std::exit(drawn ? 0 : 3);
      },
      ::testing::ExitedWithCode(3),
      "^\\[no EGL display on the surfaceless platform; expected EGL_MESA_platform_surfaceless\\]");
}

}  // namespace
}  // namespace orl::render
