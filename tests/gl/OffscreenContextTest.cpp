// tests/gl/OffscreenContextTest.cpp: the surfaceless context, its framebuffer and read-back.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include "host/gl/OffscreenContext.h"
#include "host/gl/TextureCache.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/TestColours.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::noGlError;
using testsupport::Picture;

// Clears the whole framebuffer of the current context to c.
void clearTo(Color c) {
  glClearColor(c.getR() / 255.0f, c.getG() / 255.0f, c.getB() / 255.0f, c.getA() / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

Picture readBack(OffscreenContext& context) {
  return Picture(context.width(), context.height(), context.readPixels());
}

TEST(OffscreenContext, MakesACompatibilityProfileContextOfTheGivenSize) {
  OffscreenContext context(7, 5);
  ASSERT_TRUE(context.ok()) << context.error();
  EXPECT_EQ("", context.error());
  EXPECT_EQ(7, context.width());
  EXPECT_EQ(5, context.height());
  GLint profile = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_TRUE(noGlError());
  EXPECT_NE(0, profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) << "profile mask " << profile;
  GLint viewport[4] = {-1, -1, -1, -1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(0, viewport[0]);
  EXPECT_EQ(0, viewport[1]);
  EXPECT_EQ(7, viewport[2]);
  EXPECT_EQ(5, viewport[3]);
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_NE(0, bound);
  EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
  EXPECT_TRUE(noGlError());
}

// Every kind of framebuffer has the 8 stencil bits the odd-rule fill marks in.
TEST(OffscreenContext, EveryFramebufferHasAStencil) {
  struct Kind {
    int samples, supersampling;
  };
  for (const Kind kind : {Kind{0, 1}, Kind{4, 1}, Kind{0, 2}}) {
    OffscreenContext context(16, 8, kind.samples, kind.supersampling);
    ASSERT_TRUE(context.ok()) << context.error();
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    EXPECT_GE(bits, 8) << kind.samples << " samples, supersampling " << kind.supersampling;
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE),
              glCheckFramebufferStatus(GL_FRAMEBUFFER));
    EXPECT_TRUE(noGlError());
  }
}

TEST(OffscreenContext, ReadsBackTheClearColourInEveryPixel) {
  OffscreenContext context(7, 5);
  ASSERT_TRUE(context.ok()) << context.error();
  const Color colour(10, 200, 30, 128);
  clearTo(colour);
  ASSERT_TRUE(noGlError());
  const std::vector<unsigned char> pixels = context.readPixels();
  ASSERT_TRUE(noGlError());
  ASSERT_EQ(7u * 5u * 4u, pixels.size());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_EQ(10, pixels[i]) << "byte " << i;
    ASSERT_EQ(200, pixels[i + 1]) << "byte " << i;
    ASSERT_EQ(30, pixels[i + 2]) << "byte " << i;
    ASSERT_EQ(128, pixels[i + 3]) << "byte " << i;
  }
}

// The first row handed out is the top of the picture: paint only GL's bottom row and the
// leftmost column and find them at the end of the buffer and at the start of each row.
TEST(OffscreenContext, HandsRowsOutTopDown) {
  OffscreenContext context(7, 5);
  ASSERT_TRUE(context.ok()) << context.error();
  clearTo(BLUE);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 7, 1);
  clearTo(RED);
  glScissor(0, 0, 1, 5);
  clearTo(GREEN);
  glDisable(GL_SCISSOR_TEST);
  ASSERT_TRUE(noGlError());
  const std::vector<unsigned char> pixels = context.readPixels();
  ASSERT_EQ(7u * 5u * 4u, pixels.size());
  const Picture picture(7, 5, pixels);
  for (int row = 0; row < 5; ++row) {  // counted from the top: GL's row 0 is the last
    EXPECT_EQ(GREEN, picture.atTop(0, row)) << "row " << row;
    for (int column = 1; column < 7; ++column)
      EXPECT_EQ(row == 4 ? RED : BLUE, picture.atTop(column, row))
          << "row " << row << " column " << column;
  }
}

// A supersampled context draws into a framebuffer twice the picture a side and hands out each
// picture pixel as the rounded mean of its 2 x 2 framebuffer pixels.
TEST(OffscreenContext, SupersampledPixelsAreTheMeansOfTheirBlocks) {
  OffscreenContext context(3, 2, 0, 2);
  ASSERT_TRUE(context.ok()) << context.error();
  EXPECT_EQ(3, context.width());
  EXPECT_EQ(2, context.height());
  EXPECT_EQ(2, context.supersampling());
  EXPECT_EQ(2, OffscreenContext::currentSupersampling());
  GLint viewport[4] = {-1, -1, -1, -1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(6, viewport[2]);
  EXPECT_EQ(4, viewport[3]);
  clearTo(BLUE);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);  // one of the four framebuffer pixels of the bottom left picture pixel
  clearTo(RED);
  glScissor(4, 2, 2, 2);  // all four of the top right one
  clearTo(RED);
  glDisable(GL_SCISSOR_TEST);
  ASSERT_TRUE(noGlError());
  const Picture picture = readBack(context);
  ASSERT_EQ(3, picture.width);
  ASSERT_EQ(2, picture.height);
  const Color blue = BLUE, red = RED;
  const auto mean = [](int one, int three) { return (one + 3 * three + 2) / 4; };
  EXPECT_EQ(Color(mean(red.getR(), blue.getR()), mean(red.getG(), blue.getG()),
                  mean(red.getB(), blue.getB()), mean(red.getA(), blue.getA())),
            picture.atBottom(0, 0));
  EXPECT_EQ(RED, picture.atBottom(2, 1));
  EXPECT_EQ(BLUE, picture.atBottom(1, 0));
  EXPECT_EQ(BLUE, picture.atBottom(0, 1));
  // A corner is read and averaged alike.
  const std::vector<unsigned char> corner = context.readPixels(1, 1);
  ASSERT_EQ(4u, corner.size());
  EXPECT_EQ(picture.atBottom(0, 0), Color(corner[0], corner[1], corner[2], corner[3]));
}

// A picture taller than one piece of the read-back comes back whole and in order: rows marked
// on both sides of the pieces' boundaries (every 54 rows supersampled, 218 plain) land where
// they were drawn.
TEST(OffscreenContext, ATallPictureIsReadBackPieceByPiece) {
  for (int scale : {1, 2}) {
    const int width = 300, height = 700;  // a piece holds some tens of rows at this width
    OffscreenContext context(width, height, 0, scale);
    ASSERT_TRUE(context.ok()) << context.error();
    clearTo(BLUE);
    glEnable(GL_SCISSOR_TEST);
    const std::vector<int> marked = {0, 1, 53, 54, 107, 108, 217, 218, 350, 435, 436, 698, 699};
    for (int row : marked) {  // picture rows, counted from the bottom as GL and Picture count
      glScissor(0, row * scale, width * scale, scale);
      clearTo(RED);
    }
    glDisable(GL_SCISSOR_TEST);
    ASSERT_TRUE(noGlError());
    const Picture picture = readBack(context);
    ASSERT_EQ(height, picture.height);

    for (int row = 0; row < height; ++row) {
      const bool red = std::find(marked.begin(), marked.end(), row) != marked.end();
      for (int column : {0, width / 2, width - 1})
        ASSERT_EQ(red ? RED : BLUE, picture.atBottom(column, row))
            << "scale " << scale << ", row " << row << ", column " << column;
    }
  }
}

TEST(OffscreenContext, CurrentSupersamplingFollowsTheCurrentContext) {
  EXPECT_EQ(1, OffscreenContext::currentSupersampling());
  OffscreenContext plain(4, 4);
  ASSERT_TRUE(plain.ok()) << plain.error();
  EXPECT_EQ(1, OffscreenContext::currentSupersampling());
  OffscreenContext fine(4, 4, 0, 3);
  ASSERT_TRUE(fine.ok()) << fine.error();
  EXPECT_EQ(3, OffscreenContext::currentSupersampling());
  ASSERT_TRUE(plain.makeCurrent()) << plain.error();
  EXPECT_EQ(1, OffscreenContext::currentSupersampling());
  ASSERT_TRUE(fine.makeCurrent()) << fine.error();
  EXPECT_EQ(3, OffscreenContext::currentSupersampling());
  fine.releaseCurrent();
  EXPECT_EQ(1, OffscreenContext::currentSupersampling());
}

struct BadSize {
  const char* name;
  int width;
  int height;
  const char* error;
};

// Failing rows print their name rather than their bytes.
void PrintTo(const BadSize& c, std::ostream* out) { *out << c.name; }

const BadSize BAD_SIZES[] = {
    {"ZeroWidth", 0, 10,
     "offscreen framebuffer of 0x10 pixels; expected a width and a height of at least 1"},
    {"ZeroHeight", 10, 0,
     "offscreen framebuffer of 10x0 pixels; expected a width and a height of at least 1"},
    {"NegativeWidth", -3, 4,
     "offscreen framebuffer of -3x4 pixels; expected a width and a height of at least 1"},
};

class OffscreenContextSize : public ::testing::TestWithParam<BadSize> {};

TEST_P(OffscreenContextSize, RefusesWithOneMessage) {
  const BadSize& c = GetParam();
  OffscreenContext context(c.width, c.height);
  EXPECT_FALSE(context.ok());
  EXPECT_EQ(c.error, context.error());
  EXPECT_TRUE(context.readPixels().empty());
  EXPECT_FALSE(context.makeCurrent());
}

INSTANTIATE_TEST_SUITE_P(Sizes, OffscreenContextSize, ::testing::ValuesIn(BAD_SIZES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffscreenContext, RefusesAFramebufferLargerThanTheDriverAllows) {
  GLint largest = 0;
  {
    OffscreenContext probe(1, 1);
    ASSERT_TRUE(probe.ok()) << probe.error();
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    ASSERT_TRUE(noGlError());
  }
  ASSERT_GT(largest, 0);
  OffscreenContext context(largest + 1, 2);
  EXPECT_FALSE(context.ok());
  EXPECT_EQ("offscreen framebuffer of " + std::to_string(largest + 1) +
                "x2 pixels; expected at most " + std::to_string(largest) + " a side",
            context.error());
  EXPECT_TRUE(context.readPixels().empty());
}

TEST(OffscreenContext, MoveConstructionHandsTheContextOver) {
  OffscreenContext first(4, 3);
  ASSERT_TRUE(first.ok()) << first.error();
  clearTo(RED);
  OffscreenContext second(std::move(first));
  EXPECT_FALSE(first.ok());
  EXPECT_EQ("offscreen context was moved away; expected a live one", first.error());
  EXPECT_TRUE(first.readPixels().empty());
  EXPECT_EQ(0, first.width());
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(4, second.width());
  EXPECT_EQ(3, second.height());
  const Picture picture = readBack(second);
  EXPECT_EQ(12u, picture.count(RED));
  EXPECT_TRUE(noGlError());
}

TEST(OffscreenContext, MoveAssignmentReleasesTheOldContextAndTakesTheNew) {
  OffscreenContext target(2, 2);
  ASSERT_TRUE(target.ok()) << target.error();
  clearTo(RED);
  OffscreenContext source(3, 3);
  ASSERT_TRUE(source.ok()) << source.error();
  clearTo(BLUE);
  target = std::move(source);
  EXPECT_FALSE(source.ok());
  ASSERT_TRUE(target.ok()) << target.error();
  EXPECT_EQ(3, target.width());
  const Picture picture = readBack(target);
  EXPECT_EQ(9u, picture.count(BLUE));
  EXPECT_TRUE(noGlError());
}

TEST(OffscreenContext, TwoContextsKeepTheirOwnPixels) {
  OffscreenContext a(4, 4);
  ASSERT_TRUE(a.ok()) << a.error();
  clearTo(RED);
  OffscreenContext b(4, 4);
  ASSERT_TRUE(b.ok()) << b.error();
  clearTo(BLUE);
  EXPECT_EQ(16u, readBack(a).count(RED));
  EXPECT_EQ(16u, readBack(b).count(BLUE));
  ASSERT_TRUE(a.makeCurrent()) << a.error();
  clearTo(GREEN);
  EXPECT_EQ(16u, readBack(b).count(BLUE));
  EXPECT_EQ(16u, readBack(a).count(GREEN));
  EXPECT_TRUE(noGlError());
}

// Destroying a context that is not current leaves the current one current and working.
// Mesa's software device is a second screen beside the surfaceless one: contexts made one after
// the other go to the two in turn, and each draws and reads its own pixels.
TEST(OffscreenContext, ContextsMadeInTurnGoToBothScreens) {
  OffscreenContext first(4, 4);
  ASSERT_TRUE(first.ok()) << first.error();
  OffscreenContext second(4, 4);
  ASSERT_TRUE(second.ok()) << second.error();
  ASSERT_NE(nullptr, first.eglDisplay());
  ASSERT_NE(nullptr, second.eglDisplay());
  EXPECT_NE(first.eglDisplay(), second.eglDisplay());
  clearTo(GREEN);
  ASSERT_TRUE(first.makeCurrent()) << first.error();
  clearTo(RED);
  EXPECT_EQ(255, first.readPixels()[0]);
  EXPECT_EQ(0, second.readPixels()[0]);
  EXPECT_EQ(255, second.readPixels()[1]);
}

TEST(OffscreenContext, DestroyingAnotherContextKeepsTheCurrentOne) {
  OffscreenContext kept(4, 4);
  ASSERT_TRUE(kept.ok()) << kept.error();
  TextureCache* keptCache = TextureCache::current();
  ASSERT_NE(nullptr, keptCache);
  {
    OffscreenContext other(4, 4);
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_NE(keptCache, TextureCache::current());
    ASSERT_TRUE(kept.makeCurrent()) << kept.error();
    EXPECT_EQ(keptCache, TextureCache::current());
  }
  EXPECT_EQ(keptCache, TextureCache::current());
  clearTo(GREEN);
  EXPECT_TRUE(noGlError());
  const std::vector<unsigned char> pixels = kept.readPixels();
  ASSERT_EQ(64u, pixels.size());
  EXPECT_EQ(0, pixels[0]);
  EXPECT_EQ(255, pixels[1]);
}

TEST(OffscreenContext, DestroyingTheCurrentContextLeavesNoneCurrent) {
  {
    OffscreenContext context(4, 4);
    ASSERT_TRUE(context.ok()) << context.error();
    EXPECT_NE(nullptr, TextureCache::current());
  }
  EXPECT_EQ(nullptr, TextureCache::current());
}

// With the EGL vendor list pointed at nothing there is no surfaceless platform; the context
// says so in one line. Runs in a fresh process, since EGL reads the vendor list only once.
TEST(OffscreenContextDeathTest, SaysSoWhenThereIsNoEglDisplay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        OffscreenContext context(4, 4);
        std::cerr << "[" << context.error() << "]" << std::endl;
        std::exit(context.ok() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0),
      "^\\[no EGL display on the surfaceless platform; expected "
      "EGL_MESA_platform_surfaceless\\]\n$");
}

}  // namespace
}  // namespace orl
