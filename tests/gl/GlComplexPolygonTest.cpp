// tests/gl/GlComplexPolygonTest.cpp: the polygon entity drawn offscreen and read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "host/gl/GlComplexPolygon.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/OffscreenFilesFixture.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/OutlineBand.h"
#include "tests/support/PolygonRecorder.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestPngFiles.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::CapturedStream;
using testsupport::noGlError;
using testsupport::Picture;
using testsupport::PolygonRecorder;

std::vector<Coord> square(double low, double high) {
  const float a = static_cast<float>(low), b = static_cast<float>(high);
  return {Coord(a, a, 0), Coord(b, a, 0), Coord(b, b, 0), Coord(a, b, 0)};
}

// Reference for the odd winding rule: is (x, y) inside, and how far is it from the outline.
struct OddRule {
  explicit OddRule(const std::vector<Coord>& points) : points(points) {}

  bool inside(double x, double y) const {
    bool in = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const double xi = points[i].x(), yi = points[i].y();
      const double xj = points[j].x(), yj = points[j].y();
      if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) in = !in;
    }
    return in;
  }

  double distanceToOutline(double x, double y) const {
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const double ax = points[j].x(), ay = points[j].y();
      const double dx = points[i].x() - ax, dy = points[i].y() - ay;
      const double length2 = dx * dx + dy * dy;
      double t = length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return nearest;
  }

  std::vector<Coord> points;
};

class GlComplexPolygonTest : public testsupport::OffscreenFilesFixture {
 protected:
  // Draws the points filled with FILL and without outline.
  void drawFilled(const std::vector<Coord>& points, const std::string& texture = "",
                  Color fill = FILL) {
    GlComplexPolygon polygon(points, fill, OUTLINE, 0, texture);
    polygon.setOutlineSize(0);
    polygon.draw(1, nullptr);
  }

  // Every pixel whose centre lies clearly inside (by the odd rule) has colour in, every one
  // clearly outside BACKGROUND; pixels whose centre is within a tenth of a pixel of the outline
  // may go either way. Returns how many pixels were checked.
  size_t expectOddRuleCoverage(const Picture& picture, const std::vector<Coord>& points, Color in) {
    const OddRule rule(points);
    size_t checked = 0;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        if (rule.distanceToOutline(centre(x), centre(y)) < 0.1 / SIZE) continue;
        ++checked;
        const Color expected = rule.inside(centre(x), centre(y)) ? in : BACKGROUND;
        EXPECT_EQ(expected, picture.atBottom(x, y)) << "pixel " << x << "," << y;
        if (expected != picture.atBottom(x, y)) return checked;  // one wrong pixel says enough
      }
    return checked;
  }

  // A PNG in the test's temporary folder, removed after the test.
  std::string writeTexture(const std::string& name, int width, int height,
                           const std::vector<unsigned char>& rgba) {
    return testsupport::writeTempPng("GlComplexPolygonTest_" + name, width, height, rgba, files);
  }

  // 8x8 pixels in four quarters: top left BLUE, top right WHITE, bottom left RED, bottom right
  // GREEN (top as the file is read, first row first).
  std::string writeQuarters() {
    return writeTexture("quarters", 8, 8, testsupport::quartersRgba(BLUE, WHITE, RED, GREEN));
  }
};

// The star polygon {7/3} around (0.5, 0.5): every third of seven points on a circle.
std::vector<Coord> heptagram() {
  std::vector<Coord> points;
  for (int k = 0; k < 7; ++k) {
    const double angle = 1.5707963267948966 + k * 3 * 2 * 3.141592653589793 / 7;
    points.push_back(Coord(static_cast<float>(0.5 + 0.45 * std::cos(angle)),
                           static_cast<float>(0.5 + 0.45 * std::sin(angle)), 0));
  }
  return points;
}

// A regular polygon of n corners and the given radius around (0.5, 0.5).
std::vector<Coord> regular(int n, double radius) {
  std::vector<Coord> points;
  for (int k = 0; k < n; ++k) {
    const double angle = 0.3 + k * 2 * 3.141592653589793 / n;
    points.push_back(Coord(static_cast<float>(0.5 + radius * std::cos(angle)),
                           static_cast<float>(0.5 + radius * std::sin(angle)), 0));
  }
  return points;
}

struct FillCase {
  const char* name;
  std::vector<Coord> points;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

const FillCase FILL_CASES[] = {
    {"SquareCounterClockwise", square(0.25, 0.75)},
    {"SquareClockwise",
     {Coord(0.25f, 0.25f, 0), Coord(0.25f, 0.75f, 0), Coord(0.75f, 0.75f, 0),
      Coord(0.75f, 0.25f, 0)}},
    {"ConcaveL",
     {Coord(0.25f, 0.25f, 0), Coord(0.75f, 0.25f, 0), Coord(0.75f, 0.5f, 0), Coord(0.5f, 0.5f, 0),
      Coord(0.5f, 0.75f, 0), Coord(0.25f, 0.75f, 0)}},
    {"ConcaveLClockwise",
     {Coord(0.25f, 0.75f, 0), Coord(0.5f, 0.75f, 0), Coord(0.5f, 0.5f, 0), Coord(0.75f, 0.5f, 0),
      Coord(0.75f, 0.25f, 0), Coord(0.25f, 0.25f, 0)}},
    {"ConcaveDart",
     {Coord(0.1f, 0.1f, 0), Coord(0.5f, 0.4f, 0), Coord(0.9f, 0.1f, 0), Coord(0.5f, 0.9f, 0)}},
    {"BowTieCrossingOnce",
     {Coord(0.2f, 0.2f, 0), Coord(0.8f, 0.8f, 0), Coord(0.8f, 0.2f, 0), Coord(0.2f, 0.8f, 0)}},
    {"PentagramWithEmptyCentre",
     {Coord(0.5f, 0.95f, 0), Coord(0.7645f, 0.1359f, 0), Coord(0.0720f, 0.6391f, 0),
      Coord(0.9280f, 0.6391f, 0), Coord(0.2355f, 0.1359f, 0)}},
    {"HeptagramWithOddCentreAndEvenRing",  // {7/3}: centre wound 3 times, a ring twice
     heptagram()},
    {"RepeatedAndCollinearPoints",
     {Coord(0.25f, 0.25f, 0), Coord(0.5f, 0.25f, 0), Coord(0.75f, 0.25f, 0), Coord(0.75f, 0.25f, 0),
      Coord(0.75f, 0.75f, 0), Coord(0.25f, 0.75f, 0)}},
    {"PointsOutsideTheView", square(-0.5, 0.5)},
    {"ConvexOctagon", regular(8, 0.4)},
    {"ConvexTriangleWithPointsOnItsEdges",
     {Coord(0.1f, 0.1f, 0), Coord(0.5f, 0.1f, 0), Coord(0.9f, 0.1f, 0), Coord(0.5f, 0.9f, 0),
      Coord(0.3f, 0.5f, 0)}},
    {"ConvexThenBackOnItself",  // a square with a spike out and back along one line
     {Coord(0.25f, 0.25f, 0), Coord(0.75f, 0.25f, 0), Coord(0.75f, 0.75f, 0), Coord(0.9f, 0.9f, 0),
      Coord(0.75f, 0.75f, 0), Coord(0.25f, 0.75f, 0)}},
};

class GlComplexPolygonFill : public GlComplexPolygonTest,
                             public ::testing::WithParamInterface<FillCase> {};

TEST_P(GlComplexPolygonFill, CoversExactlyTheOddRuleInterior) {
  drawFilled(GetParam().points);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_GT(expectOddRuleCoverage(picture, GetParam().points, FILL), size_t{SIZE * SIZE / 2});
  EXPECT_EQ("", warnings.text());
}

INSTANTIATE_TEST_SUITE_P(Outlines, GlComplexPolygonFill, ::testing::ValuesIn(FILL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The square from 0.25 to 0.75 covers pixels 16 to 47 in both directions, and nothing else.
TEST_F(GlComplexPolygonTest, FilledSquareCoversItsCellAndNothingOutside) {
  drawFilled(square(0.25, 0.75));
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
      ASSERT_EQ(inside ? FILL : BACKGROUND, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
  EXPECT_EQ(32u * 32u, picture.count(FILL));
}

TEST_F(GlComplexPolygonTest, ConcaveLLeavesItsNotchEmpty) {
  drawFilled({Coord(0.25f, 0.25f, 0), Coord(0.75f, 0.25f, 0), Coord(0.75f, 0.5f, 0),
              Coord(0.5f, 0.5f, 0), Coord(0.5f, 0.75f, 0), Coord(0.25f, 0.75f, 0)});
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 32; y < 48; ++y)
    for (int x = 32; x < 48; ++x) ASSERT_EQ(BACKGROUND, picture.atBottom(x, y)) << x << "," << y;
  EXPECT_EQ(FILL, picture.atBottom(40, 20));  // lower arm
  EXPECT_EQ(FILL, picture.atBottom(20, 40));  // left arm
  EXPECT_EQ(32u * 32u - 16u * 16u, picture.count(FILL));
}

// A pentagram's centre is wound twice: the odd rule leaves it empty, its points are filled.
TEST_F(GlComplexPolygonTest, PentagramFillsItsPointsAndNotItsCentre) {
  drawFilled(FILL_CASES[6].points);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(BACKGROUND, picture.atBottom(32, 30));  // the centre
  EXPECT_EQ(FILL, picture.atBottom(32, 56));        // the top point
  EXPECT_EQ(FILL, picture.atBottom(9, 40));         // the left point
  EXPECT_EQ(FILL, picture.atBottom(45, 12));        // the lower right point
}

// Corners on pixel centres: the bottom edge runs through row 16, the top through row 47, the
// left edge through column 16, the right through column 47.
struct OutlineCase {
  const char* name;
  double size;
  int halfWidth;  // rows (or columns) of outline on each side of the edge's own
};

// Failing rows print their name rather than their bytes.
void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

const OutlineCase OUTLINE_CASES[] = {
    {"OnePixel", 1, 0},
    {"ThreePixels", 3, 1},
    {"FivePixels", 5, 2},
};

class GlComplexPolygonOutline : public GlComplexPolygonTest,
                                public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(GlComplexPolygonOutline, LiesOnTheBorderAtTheGivenWidth) {
  const OutlineCase& c = GetParam();
  const float low = 16.5f / SIZE, high = 47.5f / SIZE;
  GlComplexPolygon polygon(
      {Coord(low, low, 0), Coord(high, low, 0), Coord(high, high, 0), Coord(low, high, 0)}, FILL,
      OUTLINE);
  polygon.setOutlineSize(c.size);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  const int h = c.halfWidth;
  for (int along = 24; along < 40; ++along) {
    for (int d = -h; d <= h; ++d) {
      EXPECT_EQ(OUTLINE, picture.atBottom(along, 16 + d))
          << "bottom, column " << along << " row " << 16 + d;
      EXPECT_EQ(OUTLINE, picture.atBottom(along, 47 + d)) << "top, column " << along << " row " << 47 + d;
      EXPECT_EQ(OUTLINE, picture.atBottom(16 + d, along))
          << "left, row " << along << " column " << 16 + d;
      EXPECT_EQ(OUTLINE, picture.atBottom(47 + d, along))
          << "right, row " << along << " column " << 47 + d;
    }
    testsupport::expectBandSides(picture, along, h, FILL, BACKGROUND);
  }
  EXPECT_EQ(FILL, picture.atBottom(32, 32));
}

INSTANTIATE_TEST_SUITE_P(Widths, GlComplexPolygonOutline, ::testing::ValuesIn(OUTLINE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoOutlineCase {
  const char* name;
  double size;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const NoOutlineCase& c, std::ostream* out) { *out << c.name; }

const NoOutlineCase NO_OUTLINE_CASES[] = {{"Zero", 0}, {"Negative", -2}};

class GlComplexPolygonNoOutline : public GlComplexPolygonTest,
                                  public ::testing::WithParamInterface<NoOutlineCase> {};

TEST_P(GlComplexPolygonNoOutline, DrawsOnlyTheFill) {
  GlComplexPolygon polygon(square(0.25, 0.75), FILL, OUTLINE);
  polygon.setOutlineSize(GetParam().size);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(0u, picture.count(OUTLINE));
  EXPECT_EQ(32u * 32u, picture.count(FILL));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlComplexPolygonNoOutline, ::testing::ValuesIn(NO_OUTLINE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Outline sizes are picture pixels: in a supersampled context the line is as many framebuffer
// pixels wider, and the picture's pixels come out as in a plain one.
TEST(GlComplexPolygonSupersampled, OutlineKeepsItsWidthInPicturePixels) {
  constexpr int SIZE = 64;
  OffscreenContext context(SIZE, SIZE, 0, 2);
  ASSERT_TRUE(context.ok()) << context.error();
  Camera(0, 1, 0, 1).initGl();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const Color fill(30, 160, 90, 255), outline(200, 30, 30, 255);
  GlComplexPolygon polygon(square(16.5f / SIZE, 47.5f / SIZE), fill, outline);
  polygon.setOutlineSize(3);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture(SIZE, SIZE, context.readPixels());
  for (int along = 24; along < 40; ++along) {
    for (int row = 15; row <= 17; ++row) EXPECT_EQ(outline, picture.atBottom(along, row)) << row;
    EXPECT_EQ(Color(0, 0, 0, 0), picture.atBottom(along, 14)) << "outside the outline";
    EXPECT_EQ(fill, picture.atBottom(along, 18)) << "inside it";
  }
}

TEST_F(GlComplexPolygonTest, OutlinesWithAOnePixelLineUnlessToldOtherwise) {
  GlComplexPolygon polygon(square(16.5f / SIZE, 47.5f / SIZE), FILL, OUTLINE);
  EXPECT_EQ(1.0, polygon.getOutlineSize());
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(OUTLINE, picture.atBottom(32, 16));
  EXPECT_EQ(BACKGROUND, picture.atBottom(32, 15));
  EXPECT_EQ(FILL, picture.atBottom(32, 17));
}

TEST_F(GlComplexPolygonTest, EmptyPointListDrawsNothing) {
  GlComplexPolygon polygon({}, FILL, OUTLINE, 0, writeQuarters());
  polygon.setOutlineSize(3);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(size_t{SIZE * SIZE}, picture.count(BACKGROUND));
  EXPECT_EQ("", warnings.text());
}

// The tessellator cannot order a point that is not a number and crashes on it, so such a
// polygon is not drawn at all.
TEST_F(GlComplexPolygonTest, PointThatIsNotFiniteDrawsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Coord>> lists = {
      {Coord(nan, nan, 0), Coord(nan, nan, 0), Coord(nan, nan, 0)},
      {Coord(0.2f, 0.2f, 0), Coord(nan, 0.5f, 0), Coord(0.8f, 0.8f, 0), Coord(0.2f, 0.8f, 0)},
      {Coord(0.2f, 0.2f, 0), Coord(0.8f, inf, 0), Coord(0.2f, 0.8f, 0)},
      {Coord(0.2f, 0.2f, 0), Coord(0.8f, 0.2f, -inf), Coord(0.2f, 0.8f, 0)},
  };
  for (const std::vector<Coord>& points : lists) {
    GlComplexPolygon polygon(points, FILL, OUTLINE);
    polygon.setOutlineSize(2);
    polygon.draw(1, nullptr);
  }
  ASSERT_TRUE(noGlError());
  EXPECT_EQ(size_t{SIZE * SIZE}, read().count(BACKGROUND));
}

TEST_F(GlComplexPolygonTest, DrawsInTheCurrentModelView) {
  glTranslatef(0.25f, 0, 0);
  drawFilled(square(0, 0.5));
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inside = x >= 16 && x < 48 && y < 32;
      ASSERT_EQ(inside ? FILL : BACKGROUND, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
}

TEST_F(GlComplexPolygonTest, LeavesTheGlStateAsItFoundIt) {
  glColor4ub(1, 2, 3, 4);
  glLineWidth(2);
  glEnable(GL_CULL_FACE);
  GlComplexPolygon polygon(square(0.25, 0.75), FILL, OUTLINE, 0, writeQuarters());
  polygon.setOutlineSize(5);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(1 / 255.0f, colour[0]);
  EXPECT_FLOAT_EQ(4 / 255.0f, colour[3]);
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(2.0f, width);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLint texture = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  EXPECT_EQ(0, texture);
  GLint matrixMode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  EXPECT_EQ(GL_MODELVIEW, matrixMode);
  EXPECT_TRUE(noGlError());
}

// State the caller left that differs from what draw needs is set for the polygon (a solid
// fill in its own colour, whatever polygon mode, blend function, lighting or texturing was in
// place) and put back afterwards.
TEST_F(GlComplexPolygonTest, SetsWhatItNeedsAndPutsTheCallersStateBack) {
  glPolygonMode(GL_FRONT, GL_LINE);
  glPolygonMode(GL_BACK, GL_POINT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glLineWidth(3);
  GlComplexPolygon polygon(square(0.25, 0.75), FILL, OUTLINE);
  polygon.setOutlineSize(0);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  GLint mode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(GL_LINE, mode[0]);
  EXPECT_EQ(GL_POINT, mode[1]);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint func[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_BLEND_SRC_RGB, &func[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &func[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &func[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &func[3]);
  EXPECT_EQ(GL_ONE, func[0]);
  EXPECT_EQ(GL_ONE, func[1]);
  EXPECT_EQ(GL_ONE, func[2]);
  EXPECT_EQ(GL_ONE, func[3]);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(3.0f, width);
  glDisable(GL_BLEND);  // the read-back below is not affected, but keep the context plain
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  const Picture picture = read();
  EXPECT_EQ(32u * 32u, picture.count(FILL));
  EXPECT_EQ(size_t{SIZE * SIZE - 32 * 32}, picture.count(BACKGROUND));
}

// A fill or outline whose alpha is below one is blended over what is there: at alpha 0 nothing
// changes, in the fan-filled convex case, the tessellated case and the outline alike.
TEST_F(GlComplexPolygonTest, TranslucentColoursBlendOverWhatIsThere) {
  drawFilled(square(0, 1), "", WHITE);
  const Color clear(200, 40, 10, 0);
  drawFilled(square(0.25, 0.75), "", clear);
  drawFilled(FILL_CASES[6].points, "", clear);  // the pentagram
  GlComplexPolygon outlined(square(16.5f / SIZE, 47.5f / SIZE), clear, Color(20, 220, 90, 0));
  outlined.setOutlineSize(3);
  outlined.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(size_t{SIZE * SIZE}, read().count(WHITE));
}

// The picture stands upright over the unit square: its top quarters at the top of the view.
TEST_F(GlComplexPolygonTest, TextureCoversTheUnitSquareUpright) {
  drawFilled(square(0, 1), writeQuarters(), WHITE);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      // A texel is 8 pixels wide; within half a texel of a quarter's border linear filtering
      // blends two quarters.
      if (std::abs(x - 31.5) < 4 || std::abs(y - 31.5) < 4) continue;
      const Color expected = y >= 32 ? (x < 32 ? BLUE : WHITE) : (x < 32 ? RED : GREEN);
      ASSERT_EQ(expected, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
  EXPECT_EQ("", warnings.text());
}

// Texture coordinates are the points' own x and y: a triangle shows the part of the picture
// under it, and nothing is drawn outside it.
TEST_F(GlComplexPolygonTest, TextureAppearsOnlyInsideThePolygon) {
  const std::vector<Coord> triangle = {Coord(0, 0, 0), Coord(1, 0, 0), Coord(0, 1, 0)};
  drawFilled(triangle, writeQuarters(), WHITE);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(RED, picture.atBottom(10, 10));
  EXPECT_EQ(GREEN, picture.atBottom(45, 10));
  EXPECT_EQ(BLUE, picture.atBottom(10, 45));
  EXPECT_EQ(BACKGROUND, picture.atBottom(45, 45));  // the white quarter lies outside the triangle
  EXPECT_EQ(0u, picture.count(WHITE));
}

TEST_F(GlComplexPolygonTest, TextureIsModulatedByTheFillColour) {
  drawFilled(square(0, 1), writeQuarters(), Color(255, 0, 255, 255));
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(RED, picture.atBottom(10, 10));
  EXPECT_EQ(Color(0, 0, 0, 255), picture.atBottom(50, 10));  // green times magenta
  EXPECT_EQ(BLUE, picture.atBottom(10, 50));
  EXPECT_EQ(Color(255, 0, 255, 255), picture.atBottom(50, 50));  // white times magenta
}

TEST_F(GlComplexPolygonTest, OutlineIsNotTextured) {
  GlComplexPolygon polygon(square(16.5f / SIZE, 47.5f / SIZE), WHITE, OUTLINE, 0, writeQuarters());
  polygon.setOutlineSize(1);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(OUTLINE, picture.atBottom(20, 16));
  EXPECT_EQ(OUTLINE, picture.atBottom(44, 47));
}

TEST_F(GlComplexPolygonTest, UnloadableTextureWarnsOnceAndDrawsUntextured) {
  const std::string missing = testsupport::tempPath("GlComplexPolygonTest_missing");
  std::remove(missing.c_str());
  for (int i = 0; i < 3; ++i) drawFilled(square(0.25, 0.75), missing);
  ASSERT_TRUE(noGlError());
  EXPECT_EQ("texture '" + missing + "' is not used, the polygon is drawn untextured: " +
                "cannot open PNG file '" + missing + "': No such file or directory\n",
            warnings.text());
  const Picture picture = read();
  EXPECT_EQ(32u * 32u, picture.count(FILL));
  EXPECT_EQ(size_t{SIZE * SIZE - 32 * 32}, picture.count(BACKGROUND));
}

TEST_F(GlComplexPolygonTest, TextureThatIsNoPngWarnsOnceAndDrawsUntextured) {
  const std::string path = testsupport::tempPath("GlComplexPolygonTest_text");
  files.push_back(path);
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fputs("not a picture, only a line of text\n", file);
  std::fclose(file);
  drawFilled(square(0.25, 0.75), path);
  drawFilled(square(0.25, 0.75), path);
  ASSERT_TRUE(noGlError());
  EXPECT_EQ("texture '" + path + "' is not used, the polygon is drawn untextured: " +
                "cannot read PNG file '" + path + "': Not a PNG file\n",
            warnings.text());
  EXPECT_EQ(32u * 32u, read().count(FILL));
}

TEST_F(GlComplexPolygonTest, KeepsWhatItWasHanded) {
  const std::vector<Coord> points = {Coord(0.1f, 0.2f, 0.3f), Coord(1, 0, 0), Coord(0, 1, 0)};
  GlComplexPolygon polygon(points, FILL, OUTLINE, 2, "wood.png");
  EXPECT_EQ(points, polygon.getPoints());
  EXPECT_EQ(FILL, polygon.getFillColor());
  EXPECT_EQ(OUTLINE, polygon.getOutlineColor());
  EXPECT_EQ(2, polygon.getPolygonEdgesType());
  EXPECT_EQ("wood.png", polygon.getTextureName());
  polygon.setOutlineSize(4.25);
  EXPECT_EQ(4.25, polygon.getOutlineSize());
}

// The observation hook sees every construction, outline size, draw and destruction, in order,
// and the model-view matrix in force at each draw.
TEST_F(GlComplexPolygonTest, ObserverSeesWhatEachPolygonIsHandedAndDoes) {
  PolygonRecorder recorder;
  Camera camera;
  {
    GlComplexPolygon first({Coord(1, 2, 3), Coord(4, 5, 6)}, FILL, OUTLINE, 0, "a.png");
    first.setOutlineSize(3.5);
    glTranslatef(-0.5f, -0.25f, 0);
    first.draw(0.75f, &camera);
    glTranslatef(0.5f, 0.25f, 0);
    first.setOutlineSize(-1);
    first.draw(2, nullptr);
    GlComplexPolygon second({}, OUTLINE, FILL);
    EXPECT_EQ(2u, recorder.liveCount());
  }
  EXPECT_EQ(0u, recorder.liveCount());
  EXPECT_EQ(0u, recorder.unknownCalls);
  ASSERT_EQ(2u, recorder.polygons.size());
  const testsupport::PolygonRecord& first = recorder.polygons[0];
  EXPECT_EQ((std::vector<Coord>{Coord(1, 2, 3), Coord(4, 5, 6)}), first.points);
  EXPECT_EQ(FILL, first.fillColor);
  EXPECT_EQ(OUTLINE, first.outlineColor);
  EXPECT_EQ(0, first.polygonEdgesType);
  EXPECT_EQ("a.png", first.textureName);
  EXPECT_EQ((std::vector<double>{3.5, -1}), first.outlineSizes);
  ASSERT_EQ(2u, first.draws.size());
  EXPECT_EQ(0.75f, first.draws[0].lod);
  EXPECT_EQ(&camera, first.draws[0].camera);
  EXPECT_EQ(3.5, first.draws[0].outlineSize);
  ASSERT_TRUE(first.draws[0].modelView.has_value());
  EXPECT_EQ(-0.5f, (*first.draws[0].modelView)[12]);
  EXPECT_EQ(-0.25f, (*first.draws[0].modelView)[13]);
  EXPECT_EQ(2.0f, first.draws[1].lod);
  EXPECT_EQ(nullptr, first.draws[1].camera);
  EXPECT_EQ(-1, first.draws[1].outlineSize);
  ASSERT_TRUE(first.draws[1].modelView.has_value());
  EXPECT_EQ(0.0f, (*first.draws[1].modelView)[12]);
  EXPECT_TRUE(first.destroyed);
  const testsupport::PolygonRecord& second = recorder.polygons[1];
  EXPECT_TRUE(second.points.empty());
  EXPECT_EQ(OUTLINE, second.fillColor);
  EXPECT_EQ("", second.textureName);
  EXPECT_TRUE(second.outlineSizes.empty());
  EXPECT_TRUE(second.draws.empty());
  EXPECT_TRUE(second.destroyed);
  EXPECT_TRUE(noGlError());
}

TEST_F(GlComplexPolygonTest, RecorderPutsThePreviousSinkBack) {
  EXPECT_EQ(nullptr, GlComplexPolygonSink::current());
  {
    PolygonRecorder outer;
    {
      PolygonRecorder inner;
      EXPECT_EQ(&inner, GlComplexPolygonSink::current());
      GlComplexPolygon polygon({}, FILL, OUTLINE);
      EXPECT_EQ(1u, inner.polygons.size());
    }
    EXPECT_EQ(&outer, GlComplexPolygonSink::current());
    EXPECT_TRUE(outer.polygons.empty());
  }
  EXPECT_EQ(nullptr, GlComplexPolygonSink::current());
}

TEST(GlComplexPolygonWithoutContext, DrawsNothingAndRecordsNoMatrix) {
  testsupport::PolygonRecorder recorder;
  GlComplexPolygon polygon(square(0.25, 0.75), FILL, OUTLINE, 0, "never-loaded.png");
  {
    CapturedStream warnings(CapturedStream::WARNINGS);
    polygon.draw(1, nullptr);
    EXPECT_EQ("", warnings.text());  // no context, no texture cache to load into
  }
  ASSERT_EQ(1u, recorder.polygons.size());
  ASSERT_EQ(1u, recorder.polygons[0].draws.size());
  EXPECT_FALSE(recorder.polygons[0].draws[0].modelView.has_value());
}

}  // namespace
}  // namespace orl
