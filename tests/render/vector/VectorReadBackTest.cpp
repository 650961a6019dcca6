// tests/render/vector/VectorReadBackTest.cpp: SVG and PDF pictures drawn back into pixels as a
// user's tools draw them (rsvg-convert; pdftoppm at a pixel a point). A scene of known geometry
// shows each kind of item where it belongs (the odd rule's hole, the outline's width, texture
// quarters upright and modulated, lines, arrowheads, labels' ink); a graph drawn through the
// polygon glyph gives, recorded and written, the pixels the GL path gives.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/core/PluginLibraryLoader.h"
#include "host/core/PluginLister.h"
#include "host/core/StringProperty.h"
#include "host/gl/Camera.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/Glyph.h"
#include "host/gl/GlyphContext.h"
#include "host/gl/OffscreenContext.h"
#include "host/gl/PolygonRecorder.h"
#include "render/Render.h"
#include "tests/render/vector/VectorTestSupport.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestPngFiles.h"

namespace orl::render {
namespace {

using namespace testsupport::colours;
using testsupport::Picture;
using testsupport::polygonItem;

const Color BACKGROUND(250, 250, 250, 255);
const Color BLACK(0, 0, 0, 255);
// Channels may differ this much where a pixel lies wholly inside one item.
constexpr int INSIDE_TOLERANCE = 8;
// And this much where the GL picture and the read-back one are compared pixel by pixel.
constexpr int PIXEL_TOLERANCE = 24;

// A format, and how a user's tool draws its file back.
struct Reader {
  const char* name;
  PictureFormat format;
  std::function<Picture(const std::string& path, bool antialias)> pixels;
};

void PrintTo(const Reader& r, std::ostream* out) { *out << r.name; }

const Reader READERS[] = {
    {"Svg", PictureFormat::SVG,
     [](const std::string& path, bool) { return testsupport::svgPixels(path); }},
    {"Pdf", PictureFormat::PDF,
     [](const std::string& path, bool antialias) {
       return testsupport::pdfPixels(path, antialias);
     }},
};

// A five-pointed star about (cx, cy) through every second corner: the odd rule leaves its
// pentagon in the middle empty.
std::vector<PicturePoint> pentagram(double cx, double cy, double radius) {
  std::vector<PicturePoint> points;
  for (int i = 0; i < 5; ++i) {
    const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return points;
}

std::vector<PicturePoint> square(double left, double top, double side) {
  return {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
}

class VectorReadBack : public ::testing::TestWithParam<Reader> {
 protected:
  void SetUp() override { path = testsupport::tempPath("VectorReadBackTest", extension()); }
  void TearDown() override {
    std::remove(path.c_str());
    for (const std::string& file : files) std::remove(file.c_str());
  }

  std::string extension() const { return std::string(".") + pictureFormatName(GetParam().format); }

  Picture writeAndReadBack(const VectorScene& scene) {
    std::string error;
    EXPECT_TRUE(writeVectorPicture(path, GetParam().format, scene, error)) << error;
    return GetParam().pixels(path, scene.antialias);
  }

  // A texture square of 40 pixels with its top-left corner at (left, top).
  VectorPolygon texturedSquare(double left, double top, Color fill, const std::string& texture) {
    VectorPolygon p = polygonItem(square(left, top, 40), fill);
    p.textureName = texture;
    p.unitSquare = PictureAffine{40, 0, 0, -40, left, top + 40};  // unit y up, picture y down
    return p;
  }

  std::string path;
  std::vector<std::string> files;
};

TEST_P(VectorReadBack, EachItemShowsWhereItBelongs) {
  const std::string texture =
      testsupport::writeTempPng("VectorReadBackTest_quarters", 8, 8,
                                testsupport::quartersRgba(BLUE, WHITE, RED, GREEN), files);
  VectorScene scene;
  scene.width = 200;
  scene.height = 160;
  scene.background = BACKGROUND;
  scene.items.push_back(polygonItem(pentagram(60, 60, 50), RED));
  scene.items.push_back(polygonItem(square(120, 20, 60), GREEN, BLUE, 6));
  scene.items.push_back(texturedSquare(20, 100, WHITE, texture));
  scene.items.push_back(texturedSquare(70, 100, RED, texture));
  scene.items.push_back(VectorPolyline{{{120, 120}, {190, 120}}, BLUE, 4});
  scene.items.push_back(VectorTriangle{{{130, 130}, {150, 130}, {140, 150}}, GREEN});
  scene.items.push_back(VectorLabel{"HH", {150, 105}, 20, RED, ""});
  const Picture p = writeAndReadBack(scene);
  ASSERT_EQ(200, p.width);
  ASSERT_EQ(160, p.height);

  const struct {
    const char* where;
    int x, y;  // y counted from the picture's top, as the scene places things
    Color expected;
  } probes[] = {
      {"corner: background", 2, 2, BACKGROUND},
      {"star's point", 60, 16, RED},
      {"star's middle: the odd rule's hole", 60, 62, BACKGROUND},
      {"square's inside", 150, 50, GREEN},
      {"outline on the square's edge", 150, 20, BLUE},
      {"outline's outer half", 150, 18, BLUE},
      {"just outside the outline", 150, 15, BACKGROUND},
      {"texture top left", 30, 110, BLUE},
      {"texture top right", 50, 110, WHITE},
      {"texture bottom left", 30, 130, RED},
      {"texture bottom right", 50, 130, GREEN},
      {"red texture top left: blue times red", 80, 110, BLACK},
      {"red texture top right: white times red", 100, 110, RED},
      {"line", 150, 121, BLUE},
      {"arrowhead", 140, 136, GREEN},
  };
  for (const auto& probe : probes) {
    const Color seen = p.atTop(probe.x, probe.y);
    EXPECT_TRUE(testsupport::closeColours(probe.expected, seen, INSIDE_TOLERANCE))
        << probe.where << ": expected " << probe.expected << ", read back " << seen;
  }
  // The label's ink: red pixels above its baseline, within its box.
  int ink = 0;
  for (int y = 85; y < 105; ++y)
    for (int x = 150; x < 180; ++x)
      ink += testsupport::closeColours(RED, p.atTop(x, y), INSIDE_TOLERANCE);
  EXPECT_GT(ink, 20);
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorReadBack, ::testing::ValuesIn(READERS),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A graph through the glyph: recorded and written, or drawn through GL.

constexpr int PICTURE = 1024;  // the render tool's own size

struct GraphNode {
  std::vector<Coord> coords;
  Color fill;
  double outlineWidth;
  float x, y, size, turn;
};

std::vector<GraphNode> graphNodes() {
  const std::vector<std::vector<Coord>> shapes = {
      {Coord(1, 1, 0), Coord(3, 1, 0), Coord(3, 5, 0), Coord(1, 5, 0)},
      {Coord(0, 0, 0), Coord(4, 0, 0), Coord(4, 1, 0), Coord(1, 1, 0), Coord(1, 4, 0),
       Coord(0, 4, 0)},
      {Coord(0, 3, 0), Coord(4, 3, 0), Coord(0.8f, 0, 0), Coord(2, 5, 0), Coord(3.2f, 0, 0)},
      {Coord(1, 0, 0), Coord(0.5f, 0.87f, 0), Coord(-0.5f, 0.87f, 0), Coord(-1, 0, 0),
       Coord(-0.5f, -0.87f, 0), Coord(0.5f, -0.87f, 0)},
  };
  const Color fills[] = {FILL, RED, Color(60, 180, 75, 255), Color(67, 99, 216, 255)};
  std::vector<GraphNode> nodes;
  for (int i = 0; i < 9; ++i)
    nodes.push_back({shapes[i % 4], fills[(i / 2) % 4], 1.0 + i % 3, 0.2f + 0.3f * (i % 3),
                     0.2f + 0.3f * (i / 3), 0.16f, 20.f * i});
  return nodes;
}

class GraphReadBack : public VectorReadBack {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded = PluginLibraryLoader::loadPluginLibrary(POLYGON_GLYPH_MODULE, error);
    loadError = error;
  }

  void SetUp() override {
    VectorReadBack::SetUp();
    ASSERT_TRUE(loaded) << loadError;
    context = std::make_unique<OffscreenContext>(PICTURE, PICTURE);
    ASSERT_TRUE(context->ok()) << context->error();
    graph.reset(newGraph());
    auto* coords = graph->getLocalProperty<CoordVectorProperty>("viewCoords");
    auto* fills = graph->getLocalProperty<ColorProperty>("viewColor");
    auto* widths = graph->getLocalProperty<DoubleProperty>("viewBorderWidth");
    for (const GraphNode& g : nodes) {
      const node n = graph->addNode();
      coords->setNodeValue(n, g.coords);
      fills->setNodeValue(n, g.fill);
      widths->setNodeValue(n, g.outlineWidth);
    }
    inputData = std::make_unique<GlGraphInputData>(graph.get());
    glyphContext = GlyphContext(inputData.get());
    Plugin* plugin = PluginLister::getPluginObject("2D - Polygon", &glyphContext);
    glyph.reset(dynamic_cast<Glyph*>(plugin));
    if (!glyph) delete plugin;
    ASSERT_NE(nullptr, glyph) << "the registry made no polygon glyph";
  }

  void TearDown() override {
    glyph.reset();
    inputData.reset();
    graph.reset();
    context.reset();
    VectorReadBack::TearDown();
  }

  // Every node in its cell, as the render tool draws them, over the background.
  void drawGraph() {
    glClearColor(BACKGROUND.getR() / 255.f, BACKGROUND.getG() / 255.f, BACKGROUND.getB() / 255.f,
                 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Camera(0, 1, 0, 1).initGl();
    size_t i = 0;
    for (node n : graph->nodeList()) {
      const GraphNode& g = nodes[i++];
      glLoadIdentity();
      glTranslatef(g.x, g.y, 0);
      glRotatef(g.turn, 0, 0, 1);
      glScalef(g.size, g.size, 1);
      glyph->draw(n, 1.f);
    }
    glLoadIdentity();
  }

  static inline bool loaded = false;
  static inline std::string loadError;

  const std::vector<GraphNode> nodes = graphNodes();
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Graph> graph;
  std::unique_ptr<GlGraphInputData> inputData;
  GlyphContext glyphContext;
  std::unique_ptr<Glyph> glyph;
};

TEST_P(GraphReadBack, GivesThePixelsOfTheGlPathWithAntialiasingOff) {
  drawGraph();
  const Picture drawn(PICTURE, PICTURE, context->readPixels());
  ASSERT_GT(drawn.count(FILL), 0u);
  VectorScene scene;
  scene.width = PICTURE;
  scene.height = PICTURE;
  scene.background = BACKGROUND;
  scene.antialias = false;
  {
    PolygonRecorder recorder;
    drawGraph();
    for (RecordedPolygon& p : recorder.takePolygons()) scene.items.push_back(std::move(p));
  }
  ASSERT_EQ(nodes.size(), scene.items.size());
  const Picture readBack = writeAndReadBack(scene);
  const double share = testsupport::shareOfClosePixels(drawn, readBack, PIXEL_TOLERANCE);
  EXPECT_GE(share, 0.99);
  // Not vacuous: the background alone is far from all of it.
  EXPECT_LT(drawn.count(BACKGROUND), static_cast<size_t>(PICTURE * PICTURE * 0.9));
}

INSTANTIATE_TEST_SUITE_P(Formats, GraphReadBack, ::testing::ValuesIn(READERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
