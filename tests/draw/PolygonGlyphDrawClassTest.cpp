// tests/draw/PolygonGlyphDrawClassTest.cpp: the polygon glyph's class, compiled into this
// program from the plug-in's sources: its protected anchor, seen through a derived class, and
// the graph operations one draw makes, seen through a graph that records them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/core/StringProperty.h"
#include "host/gl/GlComplexPolygon.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/GlyphContext.h"
#include "plugin/PolygonGlyph.h"
#include "tests/draw/RecordingGraph.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/PolygonRecorder.h"

namespace {

using orl::Coord;
using orl::node;
using orl::testsupport::noGlError;
using orl::testsupport::PolygonRecorder;
using orl::testsupport::RecordingGraph;
using Calls = std::vector<std::string>;

// The protected anchor made callable.
class AnchorProbe : public PolygonGlyph {
 public:
  // The probe is only asked for anchors and never drawn, so it is built without a context.
  AnchorProbe() : PolygonGlyph(nullptr) {}
  Coord anchor(const Coord& vector) const { return getAnchor(vector); }
};

// The expected values are compared exactly, with no tolerance, so each has to be a value that
// float holds exactly, as 0.0625 and 0.5 are.
struct AnchorCase {
  const char* name;
  Coord vector;
  Coord expected;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

// This is 2^-149. Scaling it to one half takes a factor of 2^148, beyond the largest float (just
// under 2^128), so a factor held in float would become infinite.
const float SMALLEST_SUBNORMAL = std::numeric_limits<float>::denorm_min();

// Each nonzero row is multiplied by 0.5 divided by its largest magnitude, which keeps direction
// and signs: (1, -8, 2) has the factor 0.0625 and gives (0.0625, -0.5, 0.125). Vectors already
// inside the cell are scaled up in the same way. An all-zero vector has no largest component to
// divide by and comes back unchanged, signs included.
const AnchorCase ANCHOR_CASES[] = {
    {"XLargest", Coord(2, -1, 0), Coord(0.5f, -0.25f, 0)},
    {"OnlyNegativeZ", Coord(0, 0, -3), Coord(0, 0, -0.5f)},
    {"ZeroVector", Coord(0, 0, 0), Coord(0, 0, 0)},
    {"NegativeZeroKeptAsItIs", Coord(-0.f, 0, -0.f), Coord(-0.f, 0, -0.f)},
    {"YLargestInMagnitude", Coord(1, -8, 2), Coord(0.0625f, -0.5f, 0.125f)},
    {"AllEqual", Coord(-3, -3, -3), Coord(-0.5f, -0.5f, -0.5f)},
    {"AlreadyOnTheBorder", Coord(0.5f, 0.25f, -0.5f), Coord(0.5f, 0.25f, -0.5f)},
    {"InsideTheCell", Coord(0.125f, 0, 0.0625f), Coord(0.5f, 0, 0.25f)},
    {"Huge", Coord(0, 3e38f, 0), Coord(0, 0.5f, 0)},
    {"SubnormalWhoseFactorOverflowsFloat", Coord(SMALLEST_SUBNORMAL, 0, 0), Coord(0.5f, 0, 0)},
    {"SubnormalWithSmallerComponents", Coord(2 * SMALLEST_SUBNORMAL, SMALLEST_SUBNORMAL, 0),
     Coord(0.5f, 0.25f, 0)},
};

class PolygonGlyphAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(PolygonGlyphAnchor, ScalesTheLargestComponentToOneHalf) {
  const AnchorProbe glyph;
  const Coord anchor = glyph.anchor(GetParam().vector);
  const Coord& expected = GetParam().expected;
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(expected[k], anchor[k]) << "component " << k;
    // EXPECT_EQ takes 0 and -0 as equal, so only the sign bit can tell whether a negative zero was
    // kept.
    EXPECT_EQ(std::signbit(expected[k]), std::signbit(anchor[k])) << "sign of component " << k;
  }
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Directions, PolygonGlyphAnchor, ::testing::ValuesIn(ANCHOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The public anchor of the host's base reaches this override: a node of size 2 at (1, 1, 0)
// reached from (5, 3, 0) is met where the direction (2, 1) leaves its cell, at (2, 1.5, 0).
TEST(PolygonGlyphAnchorThroughTheHost, PublicAnchorUsesTheCellBorder) {
  // The direction (4, 2, 0) is scaled by 0.125 to (0.5, 0.25, 0). At size 2 that is an offset of
  // (1, 0.5, 0), which added to the centre (1, 1, 0) gives (2, 1.5, 0).
  const AnchorProbe probe;
  const orl::Glyph& glyph = probe;
  const Coord anchor = glyph.getAnchor(Coord(1, 1, 0), Coord(5, 3, 0), orl::Size(2, 2, 2), 0.0);
  EXPECT_EQ(2.f, anchor.x());
  EXPECT_EQ(1.5f, anchor.y());
  EXPECT_EQ(0.f, anchor.z());
}

// ---- The graph operations of one draw, in order.

class PolygonGlyphGraphCalls : public orl::testsupport::OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // here before the setup goes on.
    if (HasFatalFailure()) return;
    inner.reset(orl::newGraph());
    n = inner->addNode();
    recording = std::make_unique<RecordingGraph>(inner.get());
  }

  // Writes to the inner graph directly, so preparing a test leaves no entries in the recorded
  // calls.
  void setPoints(const std::vector<Coord>& points) {
    inner->getLocalProperty<orl::CoordVectorProperty>("viewCoords")->setNodeValue(n, points);
  }

  // Draws n once through the recording graph; returns the graph operations of the draw alone.
  Calls drawOnce() {
    orl::GlGraphInputData inputData(recording.get());
    orl::GlyphContext context(&inputData);
    PolygonGlyph glyph(&context);
    // Cleared after the glyph is constructed, so that lookups made during construction cannot
    // enter the comparison.
    recording->calls.clear();
    glyph.draw(n, 1.f);
    EXPECT_TRUE(noGlError());
    return recording->calls;
  }

  PolygonRecorder recorder;
  std::unique_ptr<orl::Graph> inner;
  // Holds a raw pointer to the inner graph, so it is declared after it and destroyed before it.
  std::unique_ptr<RecordingGraph> recording;
  node n;
};

TEST_F(PolygonGlyphGraphCalls, DrawLooksUpPointsTwiceAndWidthOnce) {
  setPoints({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  inner->getLocalProperty<orl::DoubleProperty>("viewBorderWidth")->setNodeValue(n, 2);
  // The whole list is compared, so an extra, missing or reordered lookup fails. The parentheses
  // keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Calls{"hasProperty viewCoords", "hasProperty viewCoords", "findProperty viewCoords",
                   "hasProperty viewBorderWidth", "findProperty viewBorderWidth"}),
            drawOnce());
  ASSERT_EQ(1u, recorder.polygons.size());
  // The braces make a vector with the single element 2, so the outline size must have been set
  // exactly once.
  EXPECT_EQ(std::vector<double>{2}, recorder.polygons[0].outlineSizes);
}

TEST_F(PolygonGlyphGraphCalls, MissingWidthIsCreatedAndAttached) {
  setPoints({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  EXPECT_EQ((Calls{"hasProperty viewCoords", "hasProperty viewCoords", "findProperty viewCoords",
                   "hasProperty viewBorderWidth", "hasLocalProperty viewBorderWidth",
                   "attachLocalProperty viewBorderWidth"}),
            drawOnce());
  // Asks the inner graph, to show that the attached property got past the recorder. The cast also
  // gives null if the property has another type.
  EXPECT_NE(nullptr, dynamic_cast<orl::DoubleProperty*>(inner->findProperty("viewBorderWidth")));
}

// Two points end the draw before the width step: the width is neither looked up nor created,
// although the graph was given none.
TEST_F(PolygonGlyphGraphCalls, FewerThanThreePointsLookUpNothingMore) {
  setPoints({Coord(0, 0, 0), Coord(1, 0, 0)});
  EXPECT_EQ((Calls{"hasProperty viewCoords", "hasProperty viewCoords", "findProperty viewCoords"}),
            drawOnce());
  EXPECT_TRUE(recorder.polygons.empty());
}

// With no viewCoords property the first test fails and nothing is fetched, yet a polygon is still
// built, with no points. This differs from a list of two points, which builds none.
TEST_F(PolygonGlyphGraphCalls, WithoutPointsOnlyTheWidthIsLookedUp) {
  inner->getLocalProperty<orl::DoubleProperty>("viewBorderWidth")->setNodeValue(n, 2);
  EXPECT_EQ((Calls{"hasProperty viewCoords", "hasProperty viewBorderWidth",
                   "findProperty viewBorderWidth"}),
            drawOnce());
  ASSERT_EQ(1u, recorder.polygons.size());
  EXPECT_TRUE(recorder.polygons[0].points.empty());
}

// A graph whose search by name misses its own property still gives it through the local test.
TEST_F(PolygonGlyphGraphCalls, LocalPropertyMissedByTheSearchIsStillFound) {
  setPoints({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  inner->getLocalProperty<orl::DoubleProperty>("viewBorderWidth")->setNodeValue(n, 3.5);
  // Makes hasProperty miss the width while hasLocalProperty still reports it. The draw must then
  // fetch the existing property instead of attaching a new one, and the outline size 3.5 shows
  // that the stored value was used.
  recording->hideFromHasProperty.insert("viewBorderWidth");
  EXPECT_EQ((Calls{"hasProperty viewCoords", "hasProperty viewCoords", "findProperty viewCoords",
                   "hasProperty viewBorderWidth", "hasLocalProperty viewBorderWidth",
                   "findProperty viewBorderWidth"}),
            drawOnce());
  ASSERT_EQ(1u, recorder.polygons.size());
  EXPECT_EQ(std::vector<double>{3.5}, recorder.polygons[0].outlineSizes);
}

// An entity whose draw throws: the exception reaches the caller and the polygon is released.
class ThrowingDraw : public orl::GlComplexPolygonSink {
 public:
  void polygonConstructed(const orl::GlComplexPolygon&) override { ++constructed; }
  void outlineSizeSet(const orl::GlComplexPolygon&, double) override {}
  // Throws after the polygon has been constructed, so its release depends on stack unwinding.
  bool polygonDrawn(const orl::GlComplexPolygon&, float, orl::Camera*) override {
    throw std::runtime_error("drawing failed");
  }
  void polygonDestroyed(const orl::GlComplexPolygon&) override { ++destroyed; }

  int constructed = 0;
  int destroyed = 0;
};

TEST_F(PolygonGlyphGraphCalls, ExceptionFromTheEntityPropagatesAndThePolygonIsReleased) {
  setPoints({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0)});
  orl::GlGraphInputData inputData(inner.get());
  orl::GlyphContext context(&inputData);
  PolygonGlyph glyph(&context);
  // The entity is never handed to the glyph; constructing it is enough for it to receive the
  // polygon events, so it must exist before the draw.
  ThrowingDraw entity;
  EXPECT_THROW(glyph.draw(n, 1.f), std::runtime_error);
  EXPECT_EQ(1, entity.constructed);
  // Exactly one release matches the one construction: zero would mean a leaked polygon.
  EXPECT_EQ(1, entity.destroyed);
  // Resets the matrix so that the leftover translation cannot shift later drawing in the same
  // context.
  glLoadIdentity();  // the translation back was not reached
  EXPECT_TRUE(noGlError());
}

}  // namespace
