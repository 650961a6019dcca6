// tests/gl/TextureCacheTest.cpp: textures decoded once per process and uploaded once per
// context, failures reported once, texture memory bounded.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Diagnostics.h"
#include "host/gl/GlComplexPolygon.h"
#include "host/gl/TextureCache.h"
#include "tests/support/CraftedPng.h"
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

  // A fresh context in place of the fixture's.
  void newContext() {
    context = std::make_unique<OffscreenContext>(SIZE, SIZE);
    ASSERT_TRUE(context->ok()) << context->error();
    Camera(0, 1, 0, 1).initGl();
  }

  // The colour a white, textured unit square shows in its middle.
  Color drawnThrough(const std::string& texture) {
    glClear(GL_COLOR_BUFFER_BIT);
    GlComplexPolygon polygon({Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)},
                             WHITE, WHITE, 0, texture);
    polygon.setOutlineSize(0);
    polygon.draw(1, nullptr);
    EXPECT_TRUE(noGlError());
    return read().atBottom(SIZE / 2, SIZE / 2);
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
  EXPECT_EQ("", warnings.text());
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
  EXPECT_EQ("", warnings.text());
}

// The file is decoded once per process: a new context uploads the same picture, even when the
// file changed meanwhile, until the decoded pictures are forgotten.
TEST_F(TextureCacheTest, ContextsShareOneDecodeOfAFile) {
  const std::string p = path("perProcess");
  writeSolid(p, RED);
  EXPECT_EQ(RED, drawnThrough(p));
  writeSolid(p, BLUE);
  newContext();
  EXPECT_EQ(RED, drawnThrough(p));
  TextureCache::forgetDecodedTextures();
  newContext();
  EXPECT_EQ(BLUE, drawnThrough(p));
  EXPECT_EQ("", warnings.text());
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
            warnings.text());
}

TEST_F(TextureCacheTest, DeleteTexturesFreesThemAndEmptiesTheCache) {
  const std::string p = path("deleted");
  writeSolid(p, RED);
  TextureCache& cache = *TextureCache::current();
  const size_t before = TextureCache::memoryInUse();
  const unsigned int name = cache.texture(p);
  ASSERT_NE(0u, name);
  EXPECT_EQ(before + 2 * 16, TextureCache::memoryInUse());  // the picture and its upload
  cache.deleteTextures();
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_EQ(0u, cache.size());
  EXPECT_EQ(before + 16, TextureCache::memoryInUse());  // the process keeps the picture
  writeSolid(p, BLUE);
  EXPECT_EQ(RED, drawnThrough(p));  // uploaded again from the picture decoded before
  EXPECT_TRUE(noGlError());
}

// Every context's upload counts until the context is gone; the picture until it is forgotten.
TEST_F(TextureCacheTest, CountsPicturesAndUploadsAgainstTheLimit) {
  const std::string p = path("counted");
  writeSolid(p, RED);
  const size_t before = TextureCache::memoryInUse();
  EXPECT_EQ(RED, drawnThrough(p));
  EXPECT_EQ(before + 32, TextureCache::memoryInUse());
  {
    OffscreenContext second(SIZE, SIZE);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_NE(0u, TextureCache::current()->texture(p));
    EXPECT_EQ(before + 48, TextureCache::memoryInUse());
  }
  EXPECT_EQ(before + 32, TextureCache::memoryInUse());
  context.reset();
  EXPECT_EQ(before + 16, TextureCache::memoryInUse());
  TextureCache::forgetDecodedTextures();
  EXPECT_EQ(before, TextureCache::memoryInUse());
}

// Not a regular file: one warning, no texture, and a FIFO does not block the run.
TEST_F(TextureCacheTest, AFileThatIsNoRegularFileIsRefusedOnce) {
  const std::string fifo = path("fifo");
  std::remove(fifo.c_str());
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::string folder = ::testing::TempDir();
  EXPECT_EQ(WHITE, drawnThrough(fifo));
  EXPECT_EQ(WHITE, drawnThrough(folder));
  newContext();
  EXPECT_EQ(WHITE, drawnThrough(fifo));  // another context: no second warning
  EXPECT_EQ("texture '" + fifo +
                "' is not used, the polygon is drawn untextured: " + "cannot read PNG file '" +
                fifo + "': it is a FIFO; expected a regular file\n" + "texture '" + folder +
                "' is not used, the polygon is drawn untextured: " + "cannot read PNG file '" +
                folder + "': it is a folder; expected a regular file\n",
            warnings.text());
}

// A file whose header claims 16384x16384 pixels but holds almost no data allocates no picture.
TEST_F(TextureCacheTest, AHeaderClaimingAHugePictureCostsNothing) {
  const std::string p = path("claims");
  std::FILE* file = std::fopen(p.c_str(), "wb");
  ASSERT_NE(nullptr, file);
  const std::vector<unsigned char> bytes = testsupport::headerOnlyPng(16384, 16384);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  const size_t before = TextureCache::memoryInUse();
  EXPECT_EQ(WHITE, drawnThrough(p));
  EXPECT_EQ(before, TextureCache::memoryInUse());
  EXPECT_EQ("texture '" + p + "' is not used, the polygon is drawn untextured: cannot read PNG " +
                "file '" + p + "': Not enough image data\n",
            warnings.text());
}

// Past the limit: the picture is decoded scaled down so that it and one upload fit (one
// warning), and a context whose upload no longer fits uploads a smaller copy (one warning, for
// every such context together). The colours stay: a solid picture's block means are its colour.
TEST_F(TextureCacheTest, APicturePastTheMemoryLimitIsDrawnScaledDown) {
  const std::string p = path("large");
  std::vector<unsigned char> rgba;
  for (int i = 0; i < 16 * 16; ++i) testsupport::appendPixel(rgba, GREEN);
  testsupport::writeTestPng(p, 16, 16, rgba);
  const size_t limitBefore = TextureCache::memoryLimit();
  const size_t before = TextureCache::memoryInUse();
  // The picture alone takes 1024 bytes; decoded at 8x8 it takes 256, and so does each upload.
  const size_t limit = before + 1124;
  TextureCache::setMemoryLimit(limit);
  EXPECT_EQ(GREEN, drawnThrough(p));
  EXPECT_EQ(before + 2 * 8 * 8 * 4, TextureCache::memoryInUse());  // 8x8, decoded and uploaded
  std::vector<std::unique_ptr<OffscreenContext>> more;
  for (int i = 0; i < 4; ++i) {  // two more full uploads, then 4x4 (64 bytes), then 3x3 (36)
    more.push_back(std::make_unique<OffscreenContext>(SIZE, SIZE));
    ASSERT_TRUE(more.back()->ok()) << more.back()->error();
    Camera(0, 1, 0, 1).initGl();
    EXPECT_EQ(GREEN, drawnThrough(p)) << "context " << i;
  }
  EXPECT_EQ(limit, TextureCache::memoryInUse());  // 4 * 256 + 64 + 36
  EXPECT_EQ("texture '" + p + "' is 16x16 pixels, more than the texture memory left (" +
                std::to_string((limit - before) / 2) + " of " + std::to_string(limit) +
                " bytes, with room to upload) allows; it is drawn scaled down to 8x8\n" +
                "texture '" + p + "' is 8x8 pixels, more than the texture memory left (of " +
                std::to_string(limit) + " bytes) " +
                "allows in a drawing context; it is drawn there scaled down to 4x4\n",
            warnings.text());
  more.clear();
  TextureCache::setMemoryLimit(limitBefore);
}

// Wider than the largest texture the context takes: decoded at that side (one warning).
TEST_F(TextureCacheTest, APictureWiderThanTheContextTakesIsDrawnScaledDown) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  ASSERT_GT(largest, 0);
  const std::string p = path("wide");
  std::vector<unsigned char> rgba;
  for (int i = 0; i < largest + 1; ++i) testsupport::appendPixel(rgba, BLUE);
  testsupport::writeTestPng(p, largest + 1, 1, rgba);
  EXPECT_EQ(BLUE, drawnThrough(p));
  const int scaled = (largest + 2) / 2;
  EXPECT_EQ("texture '" + p + "' is " + std::to_string(largest + 1) + "x1 pixels, more than " +
                "the largest texture side of " + std::to_string(largest) + " pixels allows; " +
                "it is drawn scaled down to " + std::to_string(scaled) + "x1\n",
            warnings.text());
}

// Threads with contexts of their own asking at once for a file that cannot be loaded: one
// decode, one warning.
TEST_F(TextureCacheTest, ThreadsAskingAtOnceShareOneDecodeAndOneWarning) {
  const std::string missing = path("missingForThreads");
  std::remove(missing.c_str());
  std::vector<std::thread> threads;
  std::atomic<int> untextured{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      OffscreenContext own(8, 8);
      if (own.ok() && TextureCache::current()->texture(missing) == 0) ++untextured;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(4, untextured.load());
  EXPECT_EQ("texture '" + missing + "' is not used, the polygon is drawn untextured: " +
                "cannot open PNG file '" + missing + "': No such file or directory\n",
            warnings.text());
}

}  // namespace
}  // namespace orl
