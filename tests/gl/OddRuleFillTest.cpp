// tests/gl/OddRuleFillTest.cpp: the polygon entity's stencil parity fill (by fan, and by rows
// for outlines crossing themselves all over) gives the pixels of the tessellated fill (the GLU
// tessellator under the odd rule, as the entity used to fill every outline that is not convex),
// leaves the stencil as it found it, and ignores what an earlier user left in the stencil bit.
// Outlines of up to SMALL_OUTLINE_POINTS points still go to the tessellator.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/gl/GlComplexPolygon.h"
#include "host/gl/OddRuleFill.h"
#include "host/gl/TextureCache.h"
#include "tests/support/OffscreenFilesFixture.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestPngFiles.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::noGlError;
using testsupport::Picture;

// n points at random in the square from lowest to highest: a polygon crossing itself everywhere.
std::vector<Coord> randomPoints(int n, unsigned seed, double lowest = 0, double highest = 1) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(lowest, highest);
  std::vector<Coord> points;
  for (int k = 0; k < n; ++k)
    points.push_back(
        Coord(static_cast<float>(place(random)), static_cast<float>(place(random)), 0));
  return points;
}

// Around (0.5, 0.5) with a random radius at each of n angles, some of them out of order.
std::vector<Coord> jaggedStar(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> radius(0.1, 0.48), jitter(-3.0, 3.0);
  std::vector<Coord> points;
  for (int k = 0; k < n; ++k) {
    const double angle = (k + jitter(random)) * 2 * M_PI / n;
    const double r = radius(random);
    points.push_back(Coord(static_cast<float>(0.5 + r * std::cos(angle)),
                           static_cast<float>(0.5 + r * std::sin(angle)), 0));
  }
  return points;
}

// The star {7/3}: its centre is wound three times, a ring around it twice.
std::vector<Coord> heptagram() {
  std::vector<Coord> points;
  for (int k = 0; k < 7; ++k) {
    const double angle = M_PI / 2 + k * 3 * 2 * M_PI / 7;
    points.push_back(Coord(static_cast<float>(0.5 + 0.45 * std::cos(angle)),
                           static_cast<float>(0.5 + 0.45 * std::sin(angle)), 0));
  }
  return points;
}

// The points as drawn with the view turned by turn degrees about its centre.
std::vector<Coord> turnedAboutTheCentre(const std::vector<Coord>& points, float turn) {
  const double c = std::cos(turn * M_PI / 180), s = std::sin(turn * M_PI / 180);
  std::vector<Coord> turned;
  for (const Coord& p : points) {
    const double x = p.x() - 0.5, y = p.y() - 0.5;
    turned.push_back(
        Coord(static_cast<float>(0.5 + c * x - s * y), static_cast<float>(0.5 + s * x + c * y), 0));
  }
  return turned;
}

// How far (x, y) lies from the closed outline through the points.
double distanceToOutline(const std::vector<Coord>& points, double x, double y) {
  double nearest = INFINITY;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const double ax = points[j].x(), ay = points[j].y();
    const double dx = points[i].x() - ax, dy = points[i].y() - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
  }
  return nearest;
}

struct SameFillCase {
  const char* name;
  std::vector<Coord> points;
  Color fill;
  bool textured;
  float turn;  // degrees about the view's centre
};

void PrintTo(const SameFillCase& c, std::ostream* out) { *out << c.name; }

const Color TRANSLUCENT(200, 40, 90, 120);

const SameFillCase SAME_FILL_CASES[] = {
    {"ConcaveL",
     {Coord(0.2f, 0.2f, 0), Coord(0.8f, 0.2f, 0), Coord(0.8f, 0.5f, 0), Coord(0.5f, 0.5f, 0),
      Coord(0.5f, 0.8f, 0), Coord(0.2f, 0.8f, 0)},
     FILL,
     false,
     0},
    {"BowTie",
     {Coord(0.2f, 0.2f, 0), Coord(0.8f, 0.8f, 0), Coord(0.8f, 0.2f, 0), Coord(0.2f, 0.8f, 0)},
     FILL,
     false,
     0},
    {"Heptagram", heptagram(), FILL, false, 0},
    {"RandomTwentyPoints", randomPoints(20, 1), FILL, false, 0},
    {"JaggedStarOfTwentyFour", jaggedStar(24, 9), FILL, false, 0},
    {"JaggedStarOfTwentyFourTranslucentAndTurned", jaggedStar(24, 10), TRANSLUCENT, false, 50},
    {"RandomTwentyPointsTextured", randomPoints(20, 11), WHITE, true, 0},
    {"RandomTwoHundredPoints", randomPoints(200, 2), FILL, false, 0},
    {"JaggedStarOfFiveHundred", jaggedStar(500, 3), FILL, false, 0},
    {"RandomPointsTurned", randomPoints(60, 4), FILL, false, 33},
    {"RandomPointsPartlyOutsideTheView", randomPoints(60, 5, -0.4, 1.3), FILL, false, 0},
    {"RandomPointsTranslucent", randomPoints(60, 6), TRANSLUCENT, false, 0},
    {"HeptagramTextured", heptagram(), WHITE, true, 0},
    {"RandomPointsTexturedAndTinted", randomPoints(80, 7), Color(255, 128, 255, 255), true, 0},
    {"JaggedStarTexturedAndTurned", jaggedStar(300, 8), WHITE, true, 20},
};

class OddRuleFillTest : public testsupport::OffscreenFilesFixture,
                        public ::testing::WithParamInterface<SameFillCase> {
 protected:
  // Clears, turns the view about its centre and draws; then reads the picture.
  template <typename Draw>
  Picture drawn(float turn, Draw draw) {
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.5f, 0.5f, 0);
    glRotatef(turn, 0, 0, 1);
    glTranslatef(-0.5f, -0.5f, 0);
    draw();
    glLoadIdentity();
    return read();
  }

  // The fill as the tessellator gives it, in the state the entity sets for it.
  void tessellatedFill(const std::vector<Coord>& points, Color fill, const std::string& texture) {
    const unsigned int name = texture.empty() ? 0 : TextureCache::current()->texture(texture);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    if (name != 0 || fill.getA() < 255) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (name != 0) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, name);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glColor4ub(fill.getR(), fill.getG(), fill.getB(), fill.getA());
    odd_rule::fillByTessellation(points, name != 0);
    glPopAttrib();
  }

  // A picture with some translucent texels, so that blending shows.
  std::string writeTexture() {
    std::vector<unsigned char> rgba;
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 16; ++column)
        testsupport::appendPixel(rgba, Color(column * 16, row * 16, (row + column) * 8,
                                             (row + column) % 3 == 0 ? 128 : 255));
    return testsupport::writeTempPng("OddRuleFillTest_texture", 16, 16, rgba, files);
  }
};

TEST_P(OddRuleFillTest, GivesThePixelsOfTheTessellatedFill) {
  const SameFillCase& c = GetParam();
  ASSERT_FALSE(odd_rule::convexOutline(c.points));  // so the stencil fill is the one drawn
  ASSERT_TRUE(odd_rule::stencilAvailable());
  const std::string texture = c.textured ? writeTexture() : "";
  const Picture byStencil = drawn(c.turn, [&] {
    GlComplexPolygon polygon(c.points, c.fill, OUTLINE, 0, texture);
    polygon.setOutlineSize(0);
    polygon.draw(1, nullptr);
  });
  ASSERT_TRUE(noGlError());
  const Picture byTessellation = drawn(c.turn, [&] { tessellatedFill(c.points, c.fill, texture); });
  ASSERT_TRUE(noGlError());
  // Both fills decide each pixel by its centre, on vertices the rasteriser rounds to a fraction
  // of a pixel; the tessellator's crossing points are rounded too, which moves its edges by
  // that fraction. So a pixel may differ only where its centre lies that close to the outline.
  const std::vector<Coord> onScreen = turnedAboutTheCentre(c.points, c.turn);
  size_t filled = 0, differentNearTheOutline = 0;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      filled += byTessellation.atBottom(x, y) != BACKGROUND;
      if (byStencil.atBottom(x, y) == byTessellation.atBottom(x, y)) continue;
      const double pixels = distanceToOutline(onScreen, centre(x), centre(y)) * SIZE;
      ASSERT_LT(pixels, 0.02) << "pixel " << x << "," << y << " differs " << pixels
                              << " pixels from the outline";
      ++differentNearTheOutline;
    }
  EXPECT_LE(differentNearTheOutline, size_t{SIZE * SIZE / 200});
  EXPECT_GT(filled, size_t{SIZE * SIZE / 20});  // the comparison saw a fill
  EXPECT_EQ("", warnings.text());
}

INSTANTIATE_TEST_SUITE_P(Outlines, OddRuleFillTest, ::testing::ValuesIn(SAME_FILL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The bow tie from (0.25, 0.25) over (0.75, 0.75): as 20 points, its edges cut in five (drawn by
// fan), and traced 21 times over (drawn by rows: its fan covers the box far more than 8 times).
std::vector<Coord> bowTie(int edgeParts, int traces) {
  const Coord corners[4] = {Coord(0.25f, 0.25f, 0), Coord(0.75f, 0.75f, 0), Coord(0.75f, 0.25f, 0),
                            Coord(0.25f, 0.75f, 0)};
  std::vector<Coord> points;
  for (int t = 0; t < traces; ++t)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < edgeParts; ++k) {
        const Coord& a = corners[c];
        const Coord& b = corners[(c + 1) % 4];
        const float f = static_cast<float>(k) / edgeParts;
        points.push_back(Coord(a.x() + f * (b.x() - a.x()), a.y() + f * (b.y() - a.y()), 0));
      }
  return points;
}

struct StencilCase {
  const char* name;
  std::vector<Coord> points;
};

void PrintTo(const StencilCase& c, std::ostream* out) { *out << c.name; }

const StencilCase STENCIL_CASES[] = {
    {"ByFan", bowTie(5, 1)},
    {"ByRows", bowTie(1, 21)},
};

class StencilUseTest : public testsupport::OffscreenFilesFixture,
                       public ::testing::WithParamInterface<StencilCase> {
 protected:
  static std::vector<unsigned char> stencilValues() {
    std::vector<unsigned char> values(SIZE * SIZE);
    glReadPixels(0, 0, SIZE, SIZE, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, values.data());
    return values;
  }
};

// Whatever the stencil holds beforehand (the mark bit set everywhere, other bits in use), the
// fill is right, the other bits keep their values and the mark bit ends up clear in the
// polygon's box and untouched outside it.
TEST_P(StencilUseTest, IgnoresAndKeepsWhatTheStencilHeld) {
  ASSERT_GT(GetParam().points.size(), odd_rule::SMALL_OUTLINE_POINTS);
  glClearStencil(0xA5);  // the mark bit (1) and others set
  glClear(GL_STENCIL_BUFFER_BIT);
  GlComplexPolygon polygon(GetParam().points, FILL, OUTLINE);
  polygon.setOutlineSize(0);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const Picture picture = read();
  EXPECT_EQ(FILL, picture.atBottom(20, 32));        // left wing
  EXPECT_EQ(FILL, picture.atBottom(44, 32));        // right wing
  EXPECT_EQ(BACKGROUND, picture.atBottom(32, 20));  // below the crossing
  EXPECT_EQ(BACKGROUND, picture.atBottom(32, 44));  // above it
  EXPECT_EQ(BACKGROUND, picture.atBottom(5, 5));
  const std::vector<unsigned char> stencil = stencilValues();
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inBox = x >= 16 && x < 48 && y >= 16 && y < 48;
      ASSERT_EQ(inBox ? 0xA4 : 0xA5, stencil[y * SIZE + x]) << "pixel " << x << "," << y;
    }
}

// The caller's stencil test, function, operations and masks, its colour and depth write masks
// and its raster position come back as they were.
TEST_P(StencilUseTest, PutsTheCallersStencilStateBack) {
  glEnable(GL_STENCIL_TEST);
  glStencilFuncSeparate(GL_FRONT, GL_LEQUAL, 3, 0x0F);
  glStencilFuncSeparate(GL_BACK, GL_GREATER, 2, 0xF0);
  glStencilOpSeparate(GL_FRONT, GL_INCR, GL_DECR, GL_INVERT);
  glStencilOpSeparate(GL_BACK, GL_REPLACE, GL_ZERO, GL_INCR_WRAP);
  glStencilMaskSeparate(GL_FRONT, 0x3C);
  glStencilMaskSeparate(GL_BACK, 0xC3);
  glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
  glWindowPos2i(7, 9);
  GlComplexPolygon polygon(GetParam().points, FILL, OUTLINE);
  polygon.draw(1, nullptr);
  ASSERT_TRUE(noGlError());
  const struct {
    GLenum name;
    GLint expected;
  } values[] = {
      {GL_STENCIL_FUNC, GL_LEQUAL},
      {GL_STENCIL_REF, 3},
      {GL_STENCIL_VALUE_MASK, 0x0F},
      {GL_STENCIL_BACK_FUNC, GL_GREATER},
      {GL_STENCIL_BACK_REF, 2},
      {GL_STENCIL_BACK_VALUE_MASK, 0xF0},
      {GL_STENCIL_FAIL, GL_INCR},
      {GL_STENCIL_PASS_DEPTH_FAIL, GL_DECR},
      {GL_STENCIL_PASS_DEPTH_PASS, GL_INVERT},
      {GL_STENCIL_BACK_FAIL, GL_REPLACE},
      {GL_STENCIL_BACK_PASS_DEPTH_FAIL, GL_ZERO},
      {GL_STENCIL_BACK_PASS_DEPTH_PASS, GL_INCR_WRAP},
      {GL_STENCIL_WRITEMASK, 0x3C},
      {GL_STENCIL_BACK_WRITEMASK, 0xC3},
  };
  for (const auto& v : values) {
    GLint actual = -1;
    glGetIntegerv(v.name, &actual);
    EXPECT_EQ(v.expected, actual) << "state 0x" << std::hex << v.name;
  }
  EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
  GLboolean colourMask[4], depthMask = GL_TRUE;
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_EQ(GL_TRUE, colourMask[0]);
  EXPECT_EQ(GL_FALSE, colourMask[1]);
  EXPECT_EQ(GL_FALSE, depthMask);
  GLfloat raster[4] = {0, 0, 0, 0};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  EXPECT_EQ(7.0f, raster[0]);
  EXPECT_EQ(9.0f, raster[1]);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  ASSERT_TRUE(noGlError());
}

TEST_P(StencilUseTest, LeavesTheStencilTestOffWhenItWasOff) {
  GlComplexPolygon polygon(GetParam().points, FILL, OUTLINE);
  polygon.draw(1, nullptr);
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  ASSERT_TRUE(noGlError());
}

INSTANTIATE_TEST_SUITE_P(Ways, StencilUseTest, ::testing::ValuesIn(STENCIL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl
