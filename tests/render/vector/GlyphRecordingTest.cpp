// tests/render/vector/GlyphRecordingTest.cpp: the built PolygonGlyph module, loaded as the host
// loads it, drawing a small graph once through GL alone and once into a PolygonRecorder. The
// glyph's calls, as the entity's observation hook sees them, are the same either way; the
// recorder holds exactly the polygons the GL path drew, placed where GL placed them (gluProject
// of what the glyph handed over, in the model-view in force at the draw); and recording besides
// drawing changes no pixel.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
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
#include "host/gl/GlGraphInputData.h"
#include "host/gl/Glyph.h"
#include "host/gl/GlyphContext.h"
#include "host/gl/PolygonRecorder.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/PolygonRecorder.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestPngFiles.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::noGlError;
using testsupport::Picture;
using testsupport::PolygonRecord;

using Points = std::vector<Coord>;

struct TestNode {
  Points coords;
  Color fill;
  double outlineWidth;
  bool textured;
  float x, y, size, turn;  // the cell, as the render tool places it
};

// Shapes the entity fills in different ways (fan, tessellator, crossings, texture), one it is
// never handed (two points).
const TestNode NODES[] = {
    {{Coord(1, 1, 0), Coord(3, 1, 0), Coord(3, 5, 0), Coord(1, 5, 0)},
     FILL,
     1,
     false,
     0.2f,
     0.2f,
     0.3f,
     0},
    {{Coord(0, 0, 0), Coord(4, 0, 0), Coord(4, 1, 0), Coord(1, 1, 0), Coord(1, 4, 0),
      Coord(0, 4, 0)},
     RED,
     3,
     false,
     0.7f,
     0.3f,
     0.35f,
     30},
    {{Coord(0, 3, 0), Coord(4, 3, 0), Coord(0.8f, 0, 0), Coord(2, 5, 0), Coord(3.2f, 0, 0)},
     Color(10, 20, 200, 128),
     2,
     false,
     0.3f,
     0.7f,
     0.4f,
     -15},
    {{Coord(0, 0, 0), Coord(1, 0, 0), Coord(0.5f, 1, 0)}, WHITE, 0, true, 0.75f, 0.75f, 0.3f, 90},
    {{Coord(0, 0, 0), Coord(1, 1, 0)}, GREEN, 1, false, 0.5f, 0.5f, 0.2f, 0},
};
constexpr size_t DRAWN_NODES = 4;  // all but the last

class GlyphRecording : public testsupport::OffscreenFixture {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded = PluginLibraryLoader::loadPluginLibrary(POLYGON_GLYPH_MODULE, error);
    loadError = error;
  }

  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    OffscreenFixture::SetUp();
    if (HasFatalFailure()) return;
    texture = testsupport::writeTempPng("GlyphRecordingTest_quarters", 8, 8,
                                        testsupport::quartersRgba(BLUE, WHITE, RED, GREEN), files);
    graph.reset(newGraph());
    auto* coords = graph->getLocalProperty<CoordVectorProperty>("viewCoords");
    auto* fills = graph->getLocalProperty<ColorProperty>("viewColor");
    auto* widths = graph->getLocalProperty<DoubleProperty>("viewBorderWidth");
    auto* textures = graph->getLocalProperty<StringProperty>("viewTexture");
    for (const TestNode& t : NODES) {
      const node n = graph->addNode();
      coords->setNodeValue(n, t.coords);
      fills->setNodeValue(n, t.fill);
      widths->setNodeValue(n, t.outlineWidth);
      if (t.textured) textures->setNodeValue(n, texture);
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
    for (const std::string& path : files) std::remove(path.c_str());
  }

  // Every node in its cell, as the render tool draws them, into a cleared picture.
  void drawGraph() {
    glClear(GL_COLOR_BUFFER_BIT);
    size_t i = 0;
    for (node n : graph->nodeList()) {
      const TestNode& t = NODES[i++];
      glLoadIdentity();
      glTranslatef(t.x, t.y, 0);
      glRotatef(t.turn, 0, 0, 1);
      glScalef(t.size, t.size, 1);
      glyph->draw(n, 1.f);
    }
    glLoadIdentity();
  }

  static inline bool loaded = false;
  static inline std::string loadError;

  std::vector<std::string> files;
  std::string texture;
  std::unique_ptr<Graph> graph;
  std::unique_ptr<GlGraphInputData> inputData;
  GlyphContext glyphContext;
  std::unique_ptr<Glyph> glyph;
};

// Everything the observation hook saw of one polygon, the draws' matrices included.
void expectSameCalls(const PolygonRecord& expected, const PolygonRecord& actual, size_t index) {
  SCOPED_TRACE("polygon " + std::to_string(index));
  ASSERT_EQ(expected.points.size(), actual.points.size());
  for (size_t k = 0; k < expected.points.size(); ++k)
    for (size_t c = 0; c < 3; ++c)
      if (std::isfinite(expected.points[k][c]))
        EXPECT_EQ(expected.points[k][c], actual.points[k][c]) << "point " << k;
      else
        EXPECT_FALSE(std::isfinite(actual.points[k][c])) << "point " << k;
  EXPECT_EQ(expected.fillColor, actual.fillColor);
  EXPECT_EQ(expected.outlineColor, actual.outlineColor);
  EXPECT_EQ(expected.polygonEdgesType, actual.polygonEdgesType);
  EXPECT_EQ(expected.textureName, actual.textureName);
  EXPECT_EQ(expected.outlineSizes, actual.outlineSizes);
  ASSERT_EQ(expected.draws.size(), actual.draws.size());
  for (size_t d = 0; d < expected.draws.size(); ++d) {
    EXPECT_EQ(expected.draws[d].lod, actual.draws[d].lod);
    EXPECT_EQ(expected.draws[d].modelView, actual.draws[d].modelView);
  }
  EXPECT_EQ(expected.destroyed, actual.destroyed);
}

TEST_F(GlyphRecording, TheGlyphMakesTheSameCallsWhetherRecordedOrDrawn) {
  testsupport::PolygonRecorder drawnCalls;
  drawGraph();
  testsupport::PolygonRecorder recordedCalls;  // takes over as the hook
  {
    PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
    drawGraph();
  }
  ASSERT_TRUE(noGlError());
  ASSERT_EQ(std::size(NODES) - 1, drawnCalls.polygons.size());  // the two-point node: none
  ASSERT_EQ(drawnCalls.polygons.size(), recordedCalls.polygons.size());
  for (size_t i = 0; i < drawnCalls.polygons.size(); ++i)
    expectSameCalls(drawnCalls.polygons[i], recordedCalls.polygons[i], i);
}

TEST_F(GlyphRecording, RecordsThePolygonsTheGlPathDrawsWhereItDrawsThem) {
  testsupport::PolygonRecorder calls;
  PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
  drawGraph();
  ASSERT_TRUE(noGlError());
  std::array<GLdouble, 16> projection{};
  std::array<GLint, 4> viewport{};
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  glGetIntegerv(GL_VIEWPORT, viewport.data());

  // The polygons GL draws: those handed points that are all finite.
  std::vector<const PolygonRecord*> drawn;
  for (const PolygonRecord& p : calls.polygons) {
    bool finite = !p.points.empty();
    for (const Coord& q : p.points) finite = finite && std::isfinite(q.x());
    if (finite) drawn.push_back(&p);
  }
  ASSERT_EQ(DRAWN_NODES, drawn.size());
  ASSERT_EQ(drawn.size(), recorder.polygons().size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE("polygon " + std::to_string(i));
    const PolygonRecord& handed = *drawn[i];
    const RecordedPolygon& r = recorder.polygons()[i];
    ASSERT_EQ(1u, handed.draws.size());
    ASSERT_TRUE(handed.draws[0].modelView.has_value());
    std::array<GLdouble, 16> modelView{};
    for (size_t k = 0; k < 16; ++k) modelView[k] = (*handed.draws[0].modelView)[k];
    ASSERT_EQ(handed.points.size(), r.points.size());
    for (size_t k = 0; k < handed.points.size(); ++k) {
      GLdouble x = 0, y = 0, z = 0;
      ASSERT_EQ(GL_TRUE,
                gluProject(handed.points[k].x(), handed.points[k].y(), handed.points[k].z(),
                           modelView.data(), projection.data(), viewport.data(), &x, &y, &z));
      EXPECT_NEAR(x - viewport[0], r.points[k].x, 1e-3) << "point " << k;
      EXPECT_NEAR(viewport[1] + viewport[3] - y, r.points[k].y, 1e-3) << "point " << k;
    }
    EXPECT_EQ(handed.fillColor, r.fillColor);
    EXPECT_EQ(handed.outlineColor, r.outlineColor);
    EXPECT_EQ(handed.draws[0].outlineSize, r.outlineWidth);
    EXPECT_EQ(handed.textureName, r.textureName);
  }
  EXPECT_EQ(texture, recorder.polygons()[3].textureName);
}

TEST_F(GlyphRecording, RecordingBesidesDrawingChangesNoPixel) {
  drawGraph();
  const Picture alone = read();
  ASSERT_GT(alone.count(FILL), 0u);
  ASSERT_GT(alone.count(BLUE), 0u);  // the texture's quarter: the textured node was drawn
  {
    PolygonRecorder recorder(PolygonRecorder::RECORD_AND_DRAW);
    drawGraph();
    EXPECT_EQ(DRAWN_NODES, recorder.polygons().size());
  }
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(alone.rgba, read().rgba);
}

}  // namespace
}  // namespace orl
