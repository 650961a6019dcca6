// tests/render/vector/PolygonRecorderTest.cpp: the host's recording canvas (PolygonRecorder),
// fed by real polygon entities drawn in a real offscreen context: where the recorded points land
// in the picture, what else is kept, in which order, that recording alone leaves the pixels alone
// and recording besides drawing changes none, and which thread's polygons a recorder sees.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "host/gl/GlComplexPolygon.h"
#include "host/gl/OffscreenContext.h"
#include "host/gl/PolygonRecorder.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/TestColours.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::CapturedStream;
using testsupport::noGlError;
using testsupport::Picture;

using Points = std::vector<Coord>;

// Within a thousandth of a pixel: the matrices are single precision in GL.
constexpr double PIXEL_TOLERANCE = 1e-3;

const Points TRIANGLE{Coord(0.25f, 0.25f, 0), Coord(0.75f, 0.25f, 0), Coord(0.75f, 0.75f, 0)};
// A concave L with an outline: the tessellated path, not the fan.
const Points L_SHAPE{Coord(0.1f, 0.1f, 0), Coord(0.9f, 0.1f, 0), Coord(0.9f, 0.4f, 0),
                     Coord(0.4f, 0.4f, 0), Coord(0.4f, 0.9f, 0), Coord(0.1f, 0.9f, 0)};

::testing::AssertionResult samePicturePoints(const std::vector<PicturePoint>& expected,
                                             const std::vector<PicturePoint>& actual) {
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure()
           << expected.size() << " points expected, " << actual.size() << " recorded";
  for (size_t i = 0; i < expected.size(); ++i)
    if (!(std::fabs(expected[i].x - actual[i].x) <= PIXEL_TOLERANCE &&
          std::fabs(expected[i].y - actual[i].y) <= PIXEL_TOLERANCE))
      return ::testing::AssertionFailure()
             << "point " << i << ": expected (" << expected[i].x << ", " << expected[i].y
             << "), recorded (" << actual[i].x << ", " << actual[i].y << ")";
  return ::testing::AssertionSuccess();
}

class PolygonRecorderTest : public testsupport::OffscreenFixture {
 protected:
  static void drawPolygon(const Points& points, Color fill = FILL, double outline = 1,
                          const std::string& texture = "") {
    GlComplexPolygon polygon(points, fill, OUTLINE, 0, texture);
    polygon.setOutlineSize(outline);
    polygon.draw(1.f, nullptr);
  }
};

// ---- Where the points land: picture pixels, x from the viewport's left, y down from its top.

struct PlacementCase {
  const char* name;
  void (*setUp)();  // model-view and viewport, after the fixture's view (0,0)-(1,1) on 64 x 64
  Points points;
  std::vector<PicturePoint> expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

const PlacementCase PLACEMENT_CASES[] = {
    {"ViewOfTheUnitSquare", [] {}, TRIANGLE, {{16, 48}, {48, 48}, {48, 16}}},
    {"ModelViewTranslatedAndScaled",
     [] {
       glTranslatef(0.5f, 0.5f, 0);
       glScalef(0.25f, 0.5f, 1);
     },
     {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)},
     {{32, 32}, {48, 32}, {48, 0}}},
    {"ModelViewTurnedAQuarter",
     [] { glRotatef(90, 0, 0, 1); },
     {Coord(0.5f, 0, 0), Coord(0.5f, -0.5f, 0), Coord(1, 0, 0)},
     {{0, 32}, {32, 32}, {0, 0}}},
    {"ZDoesNotMoveAPointInAnOrthographicView",
     [] {},
     {Coord(0.25f, 0.25f, 0.5f), Coord(0.75f, 0.25f, -0.5f), Coord(0.75f, 0.75f, 0)},
     {{16, 48}, {48, 48}, {48, 16}}},
    {"ViewportMovedDownForABandKeepsWholePictureRows",
     [] { glViewport(0, -16, 64, 64); },
     TRIANGLE,
     {{16, 48}, {48, 48}, {48, 16}}},
    {"ViewportLargerThanTheFramebuffer",
     [] { glViewport(0, 0, 128, 256); },
     TRIANGLE,
     {{32, 192}, {96, 192}, {96, 64}}},
};

class RecordedPlacement : public PolygonRecorderTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RecordedPlacement, CarriesPointsThroughTheMatricesAndViewportIntoPicturePixels) {
  const PlacementCase& c = GetParam();
  c.setUp();
  PolygonRecorder recorder;
  drawPolygon(c.points);
  ASSERT_TRUE(noGlError());
  ASSERT_EQ(1u, recorder.polygons().size());
  const RecordedPolygon& r = recorder.polygons()[0];
  EXPECT_TRUE(samePicturePoints(c.expected, r.points));
  // The unit square's map is the same placement, for textures.
  std::vector<PicturePoint> mapped;
  for (const Coord& p : c.points) mapped.push_back(r.unitSquare.apply(p.x(), p.y()));
  EXPECT_TRUE(samePicturePoints(c.expected, mapped));
}

INSTANTIATE_TEST_SUITE_P(Placements, RecordedPlacement, ::testing::ValuesIn(PLACEMENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What else is recorded, and in which order.

TEST_F(PolygonRecorderTest, KeepsColoursOutlineWidthInPixelsAndTextureName) {
  PolygonRecorder recorder;
  glScalef(0.5f, 0.5f, 1);  // the outline width is in pixels whatever the scale
  drawPolygon(TRIANGLE, Color(1, 2, 3, 4), 3.5, "no/such/texture.png");
  ASSERT_EQ(1u, recorder.polygons().size());
  const RecordedPolygon& r = recorder.polygons()[0];
  EXPECT_EQ(Color(1, 2, 3, 4), r.fillColor);
  EXPECT_EQ(OUTLINE, r.outlineColor);
  EXPECT_EQ(3.5, r.outlineWidth);
  EXPECT_EQ("no/such/texture.png", r.textureName);
}

TEST_F(PolygonRecorderTest, RecordsEachDrawInDrawingOrderAndNothingBuiltButNotDrawn) {
  PolygonRecorder recorder;
  GlComplexPolygon first(TRIANGLE, RED, OUTLINE);
  GlComplexPolygon second(TRIANGLE, GREEN, OUTLINE);
  GlComplexPolygon neverDrawn(TRIANGLE, BLUE, OUTLINE);
  second.draw(1.f, nullptr);
  first.draw(1.f, nullptr);
  second.draw(1.f, nullptr);
  std::vector<Color> fills;
  for (const RecordedPolygon& r : recorder.polygons()) fills.push_back(r.fillColor);
  EXPECT_EQ((std::vector<Color>{GREEN, RED, GREEN}), fills);
}

struct UndrawnCase {
  const char* name;
  Points points;
};

void PrintTo(const UndrawnCase& c, std::ostream* out) { *out << c.name; }

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

const UndrawnCase UNDRAWN_CASES[] = {
    {"EmptyPointList", {}},
    {"NotANumber", {Coord(0, 0, 0), Coord(NOT_A_NUMBER, 1, 0), Coord(1, 1, 0)}},
    {"Infinite", {Coord(0, 0, 0), Coord(1, 0, INFINITE), Coord(1, 1, 0)}},
};

class UndrawnPolygon : public PolygonRecorderTest,
                       public ::testing::WithParamInterface<UndrawnCase> {};

// The entity draws nothing for these, so the picture shows nothing of them either.
TEST_P(UndrawnPolygon, IsNotRecorded) {
  PolygonRecorder recorder;
  drawPolygon(GetParam().points);
  EXPECT_TRUE(recorder.polygons().empty());
}

INSTANTIATE_TEST_SUITE_P(NothingToDraw, UndrawnPolygon, ::testing::ValuesIn(UNDRAWN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolygonRecorderTest, TakePolygonsHandsThemOutAndStartsAgain) {
  PolygonRecorder recorder;
  drawPolygon(TRIANGLE, RED);
  std::vector<RecordedPolygon> taken = recorder.takePolygons();
  ASSERT_EQ(1u, taken.size());
  EXPECT_EQ(RED, taken[0].fillColor);
  EXPECT_TRUE(recorder.polygons().empty());
  drawPolygon(TRIANGLE, GREEN);
  ASSERT_EQ(1u, recorder.polygons().size());
  EXPECT_EQ(GREEN, recorder.polygons()[0].fillColor);
}

// ---- Instead of rasterising, or besides.

TEST_F(PolygonRecorderTest, RecordOnlyLeavesEveryPixelAsItWas) {
  {
    PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
    drawPolygon(L_SHAPE, FILL, 3);
    ASSERT_EQ(1u, recorder.polygons().size());
  }
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(static_cast<size_t>(SIZE * SIZE), picture.count(BACKGROUND));
}

TEST_F(PolygonRecorderTest, RecordAndDrawGivesTheSamePixelsAsNoRecorder) {
  drawPolygon(L_SHAPE, FILL, 3);
  drawPolygon(TRIANGLE, Color(10, 20, 200, 128), 1);
  const Picture alone = read();
  ASSERT_GT(alone.count(FILL), 0u);  // something was drawn to compare
  glClear(GL_COLOR_BUFFER_BIT);
  {
    PolygonRecorder recorder(PolygonRecorder::RECORD_AND_DRAW);
    drawPolygon(L_SHAPE, FILL, 3);
    drawPolygon(TRIANGLE, Color(10, 20, 200, 128), 1);
    EXPECT_EQ(2u, recorder.polygons().size());
  }
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(alone.rgba, read().rgba);
}

TEST_F(PolygonRecorderTest, RecordOnlyLoadsNoTexture) {
  CapturedStream warnings(CapturedStream::WARNINGS);
  PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
  drawPolygon(TRIANGLE, FILL, 1, "no/such/texture.png");
  EXPECT_EQ(1u, recorder.polygons().size());
  EXPECT_EQ("", warnings.text());  // the writer that embeds it reports it, once
}

// ---- Which recorder, on which thread.

// A recorder made inside another goes in front of it: both record what the thread draws while
// they live, and the outer one is the thread's sink again once the inner one goes.
TEST_F(PolygonRecorderTest, InnerRecorderGoesInFrontAndPutsTheOuterOneBack) {
  PolygonRecorder outer;
  EXPECT_EQ(&outer, PolygonRecorder::current());
  {
    PolygonRecorder inner;
    EXPECT_EQ(&inner, PolygonRecorder::current());
    drawPolygon(TRIANGLE, RED);
    ASSERT_EQ(1u, inner.polygons().size());
    EXPECT_EQ(RED, inner.polygons()[0].fillColor);
  }
  EXPECT_EQ(&outer, PolygonRecorder::current());
  drawPolygon(TRIANGLE, GREEN);
  ASSERT_EQ(2u, outer.polygons().size());
  EXPECT_EQ(RED, outer.polygons()[0].fillColor);
  EXPECT_EQ(GREEN, outer.polygons()[1].fillColor);
}

// An inner recorder that only records keeps the polygon from the framebuffer, even where the
// outer one would draw it too.
TEST_F(PolygonRecorderTest, OneRecorderThatOnlyRecordsKeepsThePolygonUndrawn) {
  PolygonRecorder outer(PolygonRecorder::RECORD_AND_DRAW);
  GlComplexPolygon polygon(TRIANGLE, RED, OUTLINE);
  {
    PolygonRecorder inner(PolygonRecorder::RECORD_ONLY);
    EXPECT_FALSE(inner.polygonDrawn(polygon, 1.f, nullptr));
  }
  EXPECT_TRUE(outer.polygonDrawn(polygon, 1.f, nullptr));
}

TEST_F(PolygonRecorderTest, NoneIsActiveWhenTheLastOneGoes) {
  { PolygonRecorder recorder; }
  EXPECT_EQ(nullptr, PolygonRecorder::current());
}

TEST_F(PolygonRecorderTest, PolygonsOfAnotherThreadAreNotRecorded) {
  PolygonRecorder recorder;
  GlComplexPolygonSink* seenThere = &recorder;
  std::string contextError;
  std::thread other([&] {
    OffscreenContext otherContext(8, 8);
    contextError = otherContext.error();
    seenThere = PolygonRecorder::current();
    drawPolygon(TRIANGLE);
  });
  other.join();
  ASSERT_EQ("", contextError);
  EXPECT_EQ(nullptr, seenThere);
  EXPECT_TRUE(recorder.polygons().empty());
  context->makeCurrent();
}

TEST(PolygonRecorderWithoutContext, RecordsNothingForItCannotTellWhereThePolygonGoes) {
  size_t recorded = 1;
  std::thread bare([&] {  // a thread no context was ever made current on
    PolygonRecorder recorder;
    GlComplexPolygon polygon(TRIANGLE, FILL, OUTLINE);
    polygon.draw(1.f, nullptr);
    recorded = recorder.polygons().size();
  });
  bare.join();
  EXPECT_EQ(0u, recorded);
}

}  // namespace
}  // namespace orl
