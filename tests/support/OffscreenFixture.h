// tests/support/OffscreenFixture.h: a fresh offscreen GL context for each test that draws.
//
// OffscreenFixture makes a SIZE x SIZE context with the view from (0, 0) to (1, 1), so pixel
// (i, j) covers [i/SIZE, (i+1)/SIZE] x [j/SIZE, (j+1)/SIZE], and clears it to BACKGROUND. A test
// that cannot get a context fails in SetUp with the context's own message; it never passes
// without drawing. Picture holds one read-back with pixels addressed as GL does (x from the left,
// y from the bottom). noGlError() checks and names a pending GL error. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_OFFSCREENFIXTURE_H
#define ORLENTA_TESTS_SUPPORT_OFFSCREENFIXTURE_H

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "host/gl/Camera.h"
#include "host/gl/OffscreenContext.h"
#include "tests/support/Picture.h"
#include "types/Color.h"

namespace orl::testsupport {

// Success, or the pending GL error code in hexadecimal. Clears the error either way.
inline ::testing::AssertionResult noGlError() {
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << "GL error 0x" << std::hex << code;
  return ::testing::AssertionFailure() << text.str();
}

class OffscreenFixture : public ::testing::Test {
 protected:
  static constexpr int SIZE = 64;
  static constexpr Color BACKGROUND{0, 0, 0, 0};

  void SetUp() override {
    context = std::make_unique<OffscreenContext>(SIZE, SIZE);
    ASSERT_TRUE(context->ok()) << context->error();
    Camera(0, 1, 0, 1).initGl();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(noGlError());
  }

  // Waits for drawing to finish and reads every pixel.
  Picture read() { return Picture(context->width(), context->height(), context->readPixels()); }

  // The view coordinate of the centre of pixel column or row i.
  static double centre(int i) { return (i + 0.5) / SIZE; }

  std::unique_ptr<OffscreenContext> context;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_OFFSCREENFIXTURE_H
