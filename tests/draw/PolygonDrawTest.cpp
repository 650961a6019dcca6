// tests/draw/PolygonDrawTest.cpp: the built PolygonGlyph module, loaded with dlopen and asked
// for its glyph through the registry as the host does, drawing nodes into an offscreen context:
// what it hands the polygon entity (through the observation hook), which translations it issues
// (through the glTranslatef log), what it adds to the graph, and the pixels that come out.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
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
#include "tests/draw/TranslationLog.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/OutlineBand.h"
#include "tests/support/PolygonRecorder.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestPngFiles.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::CapturedStream;
using testsupport::noGlError;
using testsupport::Picture;
using testsupport::PolygonRecord;
using testsupport::PolygonRecorder;
using testsupport::Translation;
using testsupport::translationLog;

using Points = std::vector<Coord>;
using Matrix = std::array<GLfloat, 16>;

// A 2 x 4 rectangle off the origin: rescaled, it fills the node's whole unit cell.
const Points RECTANGLE{Coord(1, 1, 0), Coord(3, 1, 0), Coord(3, 5, 0), Coord(1, 5, 0)};
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

// The two translations of one drawn node, in order.
const std::vector<Translation> AROUND_THE_DRAW = {{-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}};

// The same points, component for component, with no tolerance.
::testing::AssertionResult samePoints(const Points& expected, const Points& actual) {
  std::ostringstream text;
  if (expected.size() != actual.size()) {
    text << expected.size() << " points expected, " << actual.size() << " handed";
    return ::testing::AssertionFailure() << text.str();
  }
  for (size_t i = 0; i < expected.size(); ++i)
    for (size_t k = 0; k < 3; ++k)
      if (!(expected[i][k] == actual[i][k])) {  // NaN never equals
        text << "point " << i << " component " << k << ": expected " << expected[i][k] << ", got "
             << actual[i][k];
        return ::testing::AssertionFailure() << text.str();
      }
  return ::testing::AssertionSuccess();
}

Matrix modelView() {
  Matrix m{};
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

class PolygonDraw : public testsupport::OffscreenFixture {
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
    graph.reset(newGraph());
    for (int i = 0; i < 4; ++i) nodes.push_back(graph->addNode());
    n = nodes[2];  // not the first id: a glyph reading another element's value shows
  }

  void TearDown() override {
    glyphObject.reset();
    inputData.reset();
    graph.reset();
    for (const std::string& path : files) std::remove(path.c_str());
  }

  // The glyph as the host makes it for drawing drawn (the fixture's graph by default), through
  // the registry; made on first use, after the test has set up the graph's properties. Null
  // when the registry gives no glyph.
  Glyph* glyph(Graph* drawn = nullptr) {
    if (glyphObject == nullptr) {
      inputData = std::make_unique<GlGraphInputData>(drawn != nullptr ? drawn : graph.get());
      glyphContext = GlyphContext(inputData.get());
      Plugin* plugin = PluginLister::getPluginObject("2D - Polygon", &glyphContext);
      glyphObject.reset(dynamic_cast<Glyph*>(plugin));
      if (glyphObject == nullptr) delete plugin;
    }
    return glyphObject.get();
  }

  // The model-view matrix a host sets for a node centred at (x, y) with the given size; the
  // log then starts empty.
  void placeCell(float x, float y, float size) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, 0.f);
    glScalef(size, size, 1.f);
    translationLog().clear();
  }

  void draw(node drawn, float lod = 1.f) {
    Glyph* polygonGlyph = glyph();
    ASSERT_NE(nullptr, polygonGlyph) << "the registry made no polygon glyph";
    polygonGlyph->draw(drawn, lod);
  }

  CoordVectorProperty* coords() {
    return graph->getLocalProperty<CoordVectorProperty>("viewCoords");
  }
  DoubleProperty* borderWidths() {
    return graph->getLocalProperty<DoubleProperty>("viewBorderWidth");
  }
  void setPoints(node m, const Points& points) { coords()->setNodeValue(m, points); }
  void setColours(node m, Color fill, Color outline) {
    graph->getLocalProperty<ColorProperty>("viewColor")->setNodeValue(m, fill);
    graph->getLocalProperty<ColorProperty>("viewBorderColor")->setNodeValue(m, outline);
  }
  void setTexture(node m, const std::string& path) {
    graph->getLocalProperty<StringProperty>("viewTexture")->setNodeValue(m, path);
  }

  // The one polygon recorded: built, drawn once and destroyed.
  const PolygonRecord& onlyPolygon() {
    EXPECT_EQ(1u, recorder.polygons.size());
    if (recorder.polygons.empty()) recorder.polygons.emplace_back();
    const PolygonRecord& p = recorder.polygons[0];
    EXPECT_EQ(1u, p.draws.size());
    EXPECT_TRUE(p.destroyed);
    EXPECT_EQ(0u, recorder.liveCount());
    return p;
  }

  // 8x8 pixels in four quarters: top left BLUE, top right WHITE, bottom left RED, bottom right
  // GREEN, top as the file is read. Removed after the test.
  std::string writeQuarters() {
    return testsupport::writeTempPng("PolygonDrawTest_quarters", 8, 8,
                                     testsupport::quartersRgba(BLUE, WHITE, RED, GREEN), files);
  }

  static inline bool loaded = false;
  static inline std::string loadError;

  PolygonRecorder recorder;
  CapturedStream warnings{CapturedStream::WARNINGS};  // for the life of the fixture
  std::unique_ptr<Graph> graph;
  std::vector<node> nodes;
  node n;
  std::unique_ptr<GlGraphInputData> inputData;
  GlyphContext glyphContext;
  std::unique_ptr<Glyph> glyphObject;
  std::vector<std::string> files;
};

// ---- What the polygon entity is handed.

struct PointsCase {
  const char* name;
  Points list;      // the node's "viewCoords" value
  Points expected;  // the points handed to the polygon entity
};

// Failing rows print their name rather than their bytes.
void PrintTo(const PointsCase& c, std::ostream* out) { *out << c.name; }

const PointsCase POINTS_CASES[] = {
    {"FourPointsFillTheUnitSquare",
     RECTANGLE,
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)}},
    {"ExactlyThreePointsWithTheirZDropped",
     {Coord(0, 0, 5), Coord(2, 0, 7), Coord(2, 4, 9)},
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)}},
    {"RepeatedPointsStayInTheirPlaces",
     {Coord(0, 0, 0), Coord(4, 0, 0), Coord(4, 0, 0), Coord(4, 2, 0), Coord(0, 2, 0),
      Coord(0, 0, 0)},
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0),
      Coord(0, 0, 0)}},
    {"ClockwiseOrderKept",
     {Coord(0, 2, 0), Coord(2, 2, 0), Coord(2, 0, 0), Coord(0, 0, 0)},
     {Coord(0, 1, 0), Coord(1, 1, 0), Coord(1, 0, 0), Coord(0, 0, 0)}},
    {"NegativeCoordinatesAndInnerPoints",
     {Coord(-4, -2, 1), Coord(-2, -2, 1), Coord(-3, 6, 1), Coord(-3.5f, 0, 1)},
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(0.5f, 1, 0), Coord(0.25f, 0.25f, 0)}},
    {"ExtremesAnywhereInTheList",
     {Coord(0.5f, 0.5f, 0), Coord(0, 1, 0), Coord(1, 0, 0), Coord(0.25f, 0.75f, 0)},
     {Coord(0.5f, 0.5f, 0), Coord(0, 1, 0), Coord(1, 0, 0), Coord(0.25f, 0.75f, 0)}},
    {"NoWidthMapsXToTheMiddle",
     {Coord(2, 0, 0), Coord(2, 1, 0), Coord(2, 3, 0)},
     {Coord(0.5f, 0, 0), Coord(0.5f, 1.f / 3.f, 0), Coord(0.5f, 1, 0)}},
    {"NoHeightMapsYToTheMiddle",
     {Coord(-1, 7, 0), Coord(3, 7, 0), Coord(1, 7, 0)},
     {Coord(0, 0.5f, 0), Coord(1, 0.5f, 0), Coord(0.5f, 0.5f, 0)}},
    {"OnePointRepeatedMapsToTheCentre",
     {Coord(4, 4, 4), Coord(4, 4, 4), Coord(4, 4, 4)},
     {Coord(0.5f, 0.5f, 0), Coord(0.5f, 0.5f, 0), Coord(0.5f, 0.5f, 0)}},
    {"ZThatIsNotFiniteIsDroppedLikeAnyZ",
     {Coord(0, 0, NOT_A_NUMBER), Coord(1, 0, INFINITE), Coord(1, 1, -INFINITE)},
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)}},
    {"ExtentBeyondTheFloatRange",
     {Coord(-3e38f, 0, 0), Coord(3e38f, 0, 0), Coord(0, 2, 0)},
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(0.5f, 1, 0)}},
};

class PolygonDrawPoints : public PolygonDraw, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(PolygonDrawPoints, HandsTheEntityTheRescaledPointsBetweenTwoTranslations) {
  setPoints(n, GetParam().list);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const PolygonRecord& p = onlyPolygon();
  EXPECT_TRUE(samePoints(GetParam().expected, p.points));
  EXPECT_EQ(AROUND_THE_DRAW, translationLog());
  EXPECT_EQ("", warnings.text());
}

INSTANTIATE_TEST_SUITE_P(Lists, PolygonDrawPoints, ::testing::ValuesIn(POINTS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolygonDraw, HandsTheNodesColoursTextureAndLod) {
  setColours(n, FILL, OUTLINE);
  setTexture(n, "wood.png");
  setPoints(n, {Coord(1, 1, 0), Coord(3, 1, 0), Coord(3, 5, 0)});
  borderWidths()->setNodeValue(n, 2);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n, 7.25f);
  ASSERT_TRUE(noGlError());
  const PolygonRecord& p = onlyPolygon();
  EXPECT_EQ(FILL, p.fillColor);
  EXPECT_EQ(OUTLINE, p.outlineColor);
  EXPECT_EQ(0, p.polygonEdgesType);
  EXPECT_EQ("wood.png", p.textureName);
  EXPECT_EQ(std::vector<double>{2}, p.outlineSizes);
  ASSERT_EQ(1u, p.draws.size());
  EXPECT_EQ(7.25f, p.draws[0].lod);
  EXPECT_EQ(nullptr, p.draws[0].camera);
  EXPECT_EQ(2, p.draws[0].outlineSize);  // set before the draw
}

TEST_F(PolygonDraw, NodeWithoutValuesOfItsOwnDrawsWithTheDefaults) {
  // setAll makes each value the default, stored for no node; then another node gets its own.
  coords()->setAllNodeValue({Coord(0, 0, 0), Coord(2, 0, 0), Coord(2, 2, 0), Coord(0, 2, 0)});
  graph->getLocalProperty<ColorProperty>("viewColor")->setAllNodeValue(BLUE);
  graph->getLocalProperty<ColorProperty>("viewBorderColor")->setAllNodeValue(RED);
  graph->getLocalProperty<StringProperty>("viewTexture")->setAllNodeValue("stone.png");
  borderWidths()->setAllNodeValue(4);
  setPoints(nodes[0], {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  setColours(nodes[0], FILL, OUTLINE);
  setTexture(nodes[0], "wood.png");
  borderWidths()->setNodeValue(nodes[0], 9);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const PolygonRecord& p = onlyPolygon();
  EXPECT_TRUE(
      samePoints({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)}, p.points));
  EXPECT_EQ(BLUE, p.fillColor);
  EXPECT_EQ(RED, p.outlineColor);
  EXPECT_EQ("stone.png", p.textureName);
  EXPECT_EQ(std::vector<double>{4}, p.outlineSizes);
}

TEST_F(PolygonDraw, DrawsTheMatrixTranslatedToTheCellCorner) {
  setPoints(n, {Coord(1, 1, 0), Coord(3, 1, 0), Coord(3, 5, 0)});
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const PolygonRecord& p = onlyPolygon();
  ASSERT_EQ(1u, p.draws.size());
  ASSERT_TRUE(p.draws[0].modelView.has_value());
  // The cell (centre 0.5, size 0.5) moved by (-0.5, -0.5) of its own units.
  const Matrix expected = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0.25f, 0.25f, 0, 1};
  EXPECT_EQ(expected, *p.draws[0].modelView);
}

TEST_F(PolygonDraw, EveryDrawBuildsAndReleasesItsOwnPolygon) {
  setPoints(nodes[0], {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  setPoints(n, {Coord(0, 0, 0), Coord(2, 0, 0), Coord(0, 2, 0), Coord(2, 2, 0)});
  placeCell(0.5f, 0.5f, 0.5f);
  draw(nodes[0]);
  draw(n);
  draw(nodes[0]);
  ASSERT_TRUE(noGlError());
  ASSERT_EQ(3u, recorder.polygons.size());
  for (const PolygonRecord& p : recorder.polygons) {
    EXPECT_EQ(1u, p.draws.size());
    EXPECT_TRUE(p.destroyed);
  }
  EXPECT_EQ(0u, recorder.liveCount());
  EXPECT_EQ(3u, recorder.polygons[0].points.size());
  EXPECT_EQ(4u, recorder.polygons[1].points.size());
  EXPECT_TRUE(samePoints(recorder.polygons[0].points, recorder.polygons[2].points));
  std::vector<Translation> expected;
  for (int i = 0; i < 3; ++i)
    expected.insert(expected.end(), AROUND_THE_DRAW.begin(), AROUND_THE_DRAW.end());
  EXPECT_EQ(expected, translationLog());
}

// ---- Nodes that are not drawn.

struct NotDrawnCase {
  const char* name;
  Points list;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const NotDrawnCase& c, std::ostream* out) { *out << c.name; }

const NotDrawnCase NOT_DRAWN_CASES[] = {
    {"NoPoints", {}},
    {"OnePoint", {Coord(1, 2, 3)}},
    {"TwoPoints", {Coord(1, 2, 0), Coord(3, 4, 0)}},
    {"XNotANumber", {Coord(0, 0, 0), Coord(NOT_A_NUMBER, 1, 0), Coord(1, 1, 0)}},
    {"YNotANumberInTheFirstPoint", {Coord(0, NOT_A_NUMBER, 0), Coord(1, 0, 0), Coord(1, 1, 0)}},
    {"XInfinite", {Coord(0, 0, 0), Coord(1, 0, 0), Coord(INFINITE, 1, 0)}},
    {"YNegativeInfiniteInTheLastPoint",
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, -INFINITE, 0)}},
};

class PolygonNotDrawn : public PolygonDraw, public ::testing::WithParamInterface<NotDrawnCase> {};

TEST_P(PolygonNotDrawn, BuildsNothingLooksUpNothingAndTranslatesNothing) {
  setPoints(n, GetParam().list);
  placeCell(0.5f, 0.5f, 0.5f);
  const Matrix before = modelView();
  draw(n);
  ASSERT_TRUE(noGlError());
  EXPECT_TRUE(recorder.polygons.empty());
  EXPECT_TRUE(translationLog().empty()) << translationLog().size() << " translations";
  EXPECT_EQ(before, modelView());
  EXPECT_FALSE(graph->hasProperty("viewBorderWidth"));
  EXPECT_EQ(SIZE * SIZE, static_cast<int>(read().count(BACKGROUND)));
  EXPECT_EQ("", warnings.text());
}

INSTANTIATE_TEST_SUITE_P(Lists, PolygonNotDrawn, ::testing::ValuesIn(NOT_DRAWN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A graph without a point list.

TEST_F(PolygonDraw, GraphWithoutViewCoordsDrawsAnEmptyPolygonPerNode) {
  setColours(n, FILL, OUTLINE);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(nodes[0]);
  draw(n);
  ASSERT_TRUE(noGlError());
  ASSERT_EQ(2u, recorder.polygons.size());
  for (const PolygonRecord& p : recorder.polygons) {
    EXPECT_TRUE(p.points.empty());
    EXPECT_EQ(1u, p.draws.size());
    EXPECT_EQ(std::vector<double>{0}, p.outlineSizes);  // the new property's default
    EXPECT_TRUE(p.destroyed);
  }
  EXPECT_EQ(FILL, recorder.polygons[1].fillColor);
  EXPECT_EQ(4u, translationLog().size());
  EXPECT_FALSE(graph->hasProperty("viewCoords")) << "drawing never makes the point list";
  EXPECT_NE(nullptr, dynamic_cast<DoubleProperty*>(graph->findProperty("viewBorderWidth")));
  EXPECT_EQ(SIZE * SIZE, static_cast<int>(read().count(BACKGROUND)));
}

// A "viewCoords" that is no point list is drawn as if there were none.
TEST_F(PolygonDraw, ViewCoordsOfAnotherClassDrawsAnEmptyPolygon) {
  DoubleProperty* notPoints = graph->getLocalProperty<DoubleProperty>("viewCoords");
  notPoints->setNodeValue(n, 3);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const PolygonRecord& p = onlyPolygon();
  EXPECT_TRUE(p.points.empty());
  EXPECT_EQ(std::vector<double>{0}, p.outlineSizes);
  EXPECT_EQ(AROUND_THE_DRAW, translationLog());
  EXPECT_EQ(notPoints, graph->findProperty("viewCoords")) << "the other property stays";
  EXPECT_EQ(3, notPoints->getNodeValue(n));
  EXPECT_TRUE(graph->hasLocalProperty("viewBorderWidth"));
  EXPECT_EQ("", warnings.text());
}

// ---- The outline width.

TEST_F(PolygonDraw, OutlineSizeIsTheNodesBorderWidth) {
  setPoints(n, {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  borderWidths()->setNodeValue(n, 3.5);
  borderWidths()->setNodeValue(nodes[0], 9);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(std::vector<double>{3.5}, onlyPolygon().outlineSizes);
}

TEST_F(PolygonDraw, BorderWidthOfAnotherClassGivesOutlineSizeOne) {
  StringProperty* notWidths = graph->getLocalProperty<StringProperty>("viewBorderWidth");
  notWidths->setNodeValue(n, "3.5");
  setPoints(n, {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(std::vector<double>{1}, onlyPolygon().outlineSizes);
  EXPECT_EQ(notWidths, graph->findProperty("viewBorderWidth")) << "the other property stays";
  EXPECT_EQ("3.5", notWidths->getNodeValue(n));
}

TEST_F(PolygonDraw, MissingBorderWidthIsCreatedOnceOnTheGraph) {
  setPoints(n, {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  ASSERT_FALSE(graph->hasProperty("viewBorderWidth"));
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(std::vector<double>{0}, onlyPolygon().outlineSizes);
  ASSERT_TRUE(graph->hasLocalProperty("viewBorderWidth"));
  PropertyInterface* created = graph->findProperty("viewBorderWidth");
  EXPECT_EQ(typeid(DoubleProperty), typeid(*created));
  EXPECT_EQ("viewBorderWidth", created->getName());
  EXPECT_EQ(graph.get(), created->getGraph());
  draw(n);  // the second draw finds it
  EXPECT_EQ(created, graph->findProperty("viewBorderWidth"));
  EXPECT_EQ(2u, recorder.polygons.size());
}

// Drawing a sub-graph: both properties are found on the root, nothing is made on the sub-graph.
TEST_F(PolygonDraw, SubGraphUsesItsAncestorsProperties) {
  setPoints(n, {Coord(0, 0, 0), Coord(4, 0, 0), Coord(4, 4, 0)});
  borderWidths()->setNodeValue(n, 3.5);
  Graph* sub = graph->addSubGraph();
  sub->addNode(n);
  ASSERT_NE(nullptr, glyph(sub));
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const PolygonRecord& p = onlyPolygon();
  EXPECT_TRUE(samePoints({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)}, p.points));
  EXPECT_EQ(std::vector<double>{3.5}, p.outlineSizes);
  EXPECT_FALSE(sub->hasLocalProperty("viewCoords"));
  EXPECT_FALSE(sub->hasLocalProperty("viewBorderWidth"));
}

// ---- The model-view matrix.

TEST_F(PolygonDraw, ModelViewIsTheSameAfterTheDraw) {
  setPoints(n, RECTANGLE);
  placeCell(0.5f, 0.5f, 0.5f);
  const Matrix before = modelView();
  draw(n);
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(before, modelView());
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GL_MODELVIEW, mode);
}

// The opposite translation restores a rotated, unevenly scaled cell up to float rounding.
TEST_F(PolygonDraw, RotatedCellIsRestoredByTheOppositeTranslation) {
  setPoints(n, RECTANGLE);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.3f, 0.6f, 0.f);
  glRotatef(30.f, 0.f, 0.f, 1.f);
  glScalef(0.2f, 0.35f, 1.f);
  const Matrix before = modelView();
  draw(n);
  ASSERT_TRUE(noGlError());
  const Matrix after = modelView();
  for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(before[i], after[i], 1e-6) << "element " << i;
}

// ---- Pixels.

// The cell from 0.25 to 0.75 covers pixels 16 to 47 in both directions.
TEST_F(PolygonDraw, FilledSquareCoversTheWholeCellAndNothingOutside) {
  setColours(n, FILL, OUTLINE);
  setPoints(n, RECTANGLE);
  borderWidths()->setNodeValue(n, 0);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
      ASSERT_EQ(inside ? FILL : BACKGROUND, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
}

TEST_F(PolygonDraw, ThreePointsWithZFillTheLowerRightHalfOfTheCell) {
  setColours(n, FILL, OUTLINE);
  setPoints(n, {Coord(0, 0, 5), Coord(2, 0, 7), Coord(2, 4, 9)});
  borderWidths()->setNodeValue(n, 0);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      if (x == y) continue;  // pixel centres on the diagonal may go either way
      const bool inside = x > y && x >= 16 && x < 48 && y >= 16 && y < 48;
      ASSERT_EQ(inside ? FILL : BACKGROUND, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
}

TEST_F(PolygonDraw, ConcaveLShapeLeavesItsNotchEmpty) {
  setColours(n, FILL, OUTLINE);
  setPoints(n, {Coord(0, 0, 0), Coord(4, 0, 0), Coord(4, 2, 0), Coord(2, 2, 0), Coord(2, 4, 0),
                Coord(0, 4, 0)});
  borderWidths()->setNodeValue(n, 0);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inCell = x >= 16 && x < 48 && y >= 16 && y < 48;
      const bool inNotch = x >= 32 && y >= 32;
      ASSERT_EQ(inCell && !inNotch ? FILL : BACKGROUND, picture.atBottom(x, y))
          << "pixel " << x << "," << y;
    }
}

// The cell's border runs through pixel centres: rows and columns 16 and 47.
struct OutlinePixelsCase {
  const char* name;
  int halfWidth;  // rows (or columns) of outline on each side of the border's own
  void (*setWidth)(Graph& graph, node n);
};

// Failing rows print their name rather than their bytes.
void PrintTo(const OutlinePixelsCase& c, std::ostream* out) { *out << c.name; }

const OutlinePixelsCase OUTLINE_PIXELS_CASES[] = {
    {"BorderWidthThree", 1,
     [](Graph& g, node n) {
       g.getLocalProperty<DoubleProperty>("viewBorderWidth")->setNodeValue(n, 3);
     }},
    {"BorderWidthFive", 2,
     [](Graph& g, node n) {
       g.getLocalProperty<DoubleProperty>("viewBorderWidth")->setNodeValue(n, 5);
     }},
    {"BorderWidthOfAnotherClassIsOne", 0,
     [](Graph& g, node n) {
       g.getLocalProperty<StringProperty>("viewBorderWidth")->setNodeValue(n, "5");
     }},
};

class PolygonOutlinePixels : public PolygonDraw,
                             public ::testing::WithParamInterface<OutlinePixelsCase> {};

TEST_P(PolygonOutlinePixels, OutlineColourLiesOnTheBorderAtTheWidth) {
  setColours(n, FILL, OUTLINE);
  setPoints(n, RECTANGLE);
  GetParam().setWidth(*graph, n);
  placeCell(0.5f, 0.5f, 31.f / SIZE);
  draw(n);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  const int h = GetParam().halfWidth;
  for (int along = 24; along < 40; ++along) {
    for (int d = -h; d <= h; ++d) {
      EXPECT_EQ(OUTLINE, picture.atBottom(along, 16 + d)) << "bottom, column " << along;
      EXPECT_EQ(OUTLINE, picture.atBottom(along, 47 + d)) << "top, column " << along;
      EXPECT_EQ(OUTLINE, picture.atBottom(16 + d, along)) << "left, row " << along;
      EXPECT_EQ(OUTLINE, picture.atBottom(47 + d, along)) << "right, row " << along;
    }
    testsupport::expectBandSides(picture, along, h, FILL, BACKGROUND);
  }
  EXPECT_EQ(FILL, picture.atBottom(32, 32));
}

INSTANTIATE_TEST_SUITE_P(Widths, PolygonOutlinePixels, ::testing::ValuesIn(OUTLINE_PIXELS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolygonDraw, MissingBorderWidthDrawsNoOutline) {
  setColours(n, FILL, OUTLINE);
  setPoints(n, RECTANGLE);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(0u, picture.count(OUTLINE));
  EXPECT_EQ(32u * 32u, picture.count(FILL));
}

// The texture covers the polygon's unit square upright: its quarters land in the cell's
// quarters. Pixels within two texels of a quarter's edge blend two texels and are skipped.
TEST_F(PolygonDraw, TexturePixelsAppearInsideThePolygon) {
  setColours(n, WHITE, OUTLINE);  // white leaves the texture's colours as they are
  setTexture(n, writeQuarters());
  setPoints(n, RECTANGLE);
  borderWidths()->setNodeValue(n, 0);
  placeCell(0.5f, 0.5f, 0.5f);
  draw(n);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inCell = x >= 16 && x < 48 && y >= 16 && y < 48;
      if (!inCell) {
        ASSERT_EQ(BACKGROUND, picture.atBottom(x, y)) << "pixel " << x << "," << y;
        continue;
      }
      if ((x >= 30 && x < 34) || (y >= 30 && y < 34)) continue;
      const Color expected = y >= 32 ? (x < 32 ? BLUE : WHITE) : (x < 32 ? RED : GREEN);
      ASSERT_EQ(expected, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
  EXPECT_EQ("", warnings.text());
}

// ---- The anchor, through the host's public anchor of a unit cell at the origin.

struct AnchorCase {
  const char* name;
  Coord direction;
  Coord anchor;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

const AnchorCase ANCHOR_CASES[] = {
    {"XLargest", Coord(2, -1, 0), Coord(0.5f, -0.25f, 0)},
    {"OnlyNegativeZ", Coord(0, 0, -3), Coord(0, 0, -0.5f)},
    {"ZeroVector", Coord(0, 0, 0), Coord(0, 0, 0)},
    {"Diagonal", Coord(4, 4, 0), Coord(0.5f, 0.5f, 0)},
};

class PolygonAnchor : public PolygonDraw, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(PolygonAnchor, LiesOnTheCellBorderInTheDirection) {
  Glyph* polygonGlyph = glyph();
  ASSERT_NE(nullptr, polygonGlyph);
  const Coord anchor =
      polygonGlyph->getAnchor(Coord(0, 0, 0), GetParam().direction, Size(1, 1, 1), 0.0);
  EXPECT_TRUE(samePoints({GetParam().anchor}, {anchor}));
}

INSTANTIATE_TEST_SUITE_P(Directions, PolygonAnchor, ::testing::ValuesIn(ANCHOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl
