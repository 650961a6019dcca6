// tests/gl/TextureCacheTest.cpp: textures read once per context, failures reported once.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/Diagnostics.h"
#include "host/gl/GlComplexPolygon.h"
#include "host/gl/TextureCache.h"
#include "tests/support/OffscreenFilesFixture.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestColours.h"
#include "tests/support/TestPngFiles.h"

namespace orl {
namespace {

using namespace testsupport::colours;
using testsupport::noGlError;

class TextureCacheTest : public testsupport::OffscreenFilesFixture {
 protected:
  std::string path(const std::string& name) {
    const std::string p = testsupport::tempPath("TextureCacheTest_" + name);
    files.push_back(p);
    return p;
  }

  // A 2x2 picture of one colour at p.
  void writeSolid(const std::string& p, Color c) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 4; ++i) testsupport::appendPixel(rgba, c);
    testsupport::writeTestPng(p, 2, 2, rgba);
  }

  // The colour a white, textured unit square shows in its middle.
  Color drawnThrough(const std::string& texture) {
    glClear(GL_COLOR_BUFFER_BIT);
    GlComplexPolygon polygon({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)},
                             WHITE, WHITE, 0, texture);
    polygon.setOutlineSize(0);
    polygon.draw(1, nullptr);
    EXPECT_TRUE(noGlError());
    return read().at(SIZE / 2, SIZE / 2);
  }
};

TEST_F(TextureCacheTest, TheContextsCacheIsCurrent) {
  ASSERT_NE(nullptr, TextureCache::current());
  EXPECT_EQ(0u, TextureCache::current()->size());
}

TEST_F(TextureCacheTest, GivesOneTextureNamePerFile) {
  const std::string red = path("red"), blue = path("blue");
  writeSolid(red, RED);
  writeSolid(blue, BLUE);
  TextureCache& cache = *TextureCache::current();
  const unsigned int first = cache.texture(red);
  EXPECT_NE(0u, first);
  EXPECT_EQ(first, cache.texture(red));
  const unsigned int second = cache.texture(blue);
  EXPECT_NE(0u, second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(glIsTexture(first));
  EXPECT_EQ(2u, cache.size());
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(0, bound);  // loading leaves the binding alone
  EXPECT_TRUE(noGlError());
  EXPECT_EQ("", warnings.str());
}

// Changing the file after the first draw changes nothing: it was read once.
TEST_F(TextureCacheTest, ReadsTheFileOnlyOnce) {
  const std::string p = path("changing");
  writeSolid(p, RED);
  EXPECT_EQ(RED, drawnThrough(p));
  writeSolid(p, BLUE);
  EXPECT_EQ(RED, drawnThrough(p));
  std::remove(p.c_str());
  EXPECT_EQ(RED, drawnThrough(p));
  EXPECT_EQ(1u, TextureCache::current()->size());
  EXPECT_EQ("", warnings.str());
}

// Texture names belong to one context: a new context reads the file again.
TEST_F(TextureCacheTest, EachContextReadsForItself) {
  const std::string p = path("perContext");
  writeSolid(p, RED);
  EXPECT_EQ(RED, drawnThrough(p));
  writeSolid(p, BLUE);
  context = std::make_unique<OffscreenContext>(SIZE, SIZE);
  ASSERT_TRUE(context->ok()) << context->error();
  Camera(0, 1, 0, 1).initGl();
  EXPECT_EQ(BLUE, drawnThrough(p));
}

TEST_F(TextureCacheTest, RemembersAFailureAndWarnsOnce) {
  const std::string missing = path("missing");
  std::remove(missing.c_str());
  TextureCache& cache = *TextureCache::current();
  EXPECT_EQ(0u, cache.texture(missing));
  writeSolid(missing, RED);  // appearing later does not help: the failure is remembered
  EXPECT_EQ(0u, cache.texture(missing));
  EXPECT_EQ(1u, cache.size());
  EXPECT_EQ("texture '" + missing + "' is not used, the polygon is drawn untextured: " +
                "cannot open PNG file '" + missing + "': No such file or directory\n",
            warnings.str());
}

TEST_F(TextureCacheTest, DeleteTexturesFreesThemAndEmptiesTheCache) {
  const std::string p = path("deleted");
  writeSolid(p, RED);
  TextureCache& cache = *TextureCache::current();
  const unsigned int name = cache.texture(p);
  ASSERT_NE(0u, name);
  cache.deleteTextures();
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_EQ(0u, cache.size());
  writeSolid(p, BLUE);
  EXPECT_EQ(BLUE, drawnThrough(p));
  EXPECT_TRUE(noGlError());
}

}  // namespace
}  // namespace orl
