// tests/gl/CameraTest.cpp: the orthographic view loaded into GL.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "host/gl/Camera.h"
#include "tests/support/OffscreenFixture.h"

namespace orl {
namespace {

using testsupport::noGlError;

class CameraTest : public testsupport::OffscreenFixture {};

TEST(CameraView, DefaultsToTheSquareAroundTheOrigin) {
  const Camera camera;
  EXPECT_EQ(-1, camera.left());
  EXPECT_EQ(1, camera.right());
  EXPECT_EQ(-1, camera.bottom());
  EXPECT_EQ(1, camera.top());
}

TEST(CameraView, KeepsTheViewItIsGiven) {
  Camera camera(-2, 6, 1, 3);
  EXPECT_EQ(-2, camera.left());
  EXPECT_EQ(6, camera.right());
  EXPECT_EQ(1, camera.bottom());
  EXPECT_EQ(3, camera.top());
  camera.setView(0, 10, -5, 5);
  EXPECT_EQ(0, camera.left());
  EXPECT_EQ(10, camera.right());
  EXPECT_EQ(-5, camera.bottom());
  EXPECT_EQ(5, camera.top());
}

TEST_F(CameraTest, LoadsTheOrthographicProjectionAndAnIdentityModelView) {
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(3, 4, 5);
  glMatrixMode(GL_PROJECTION);
  Camera(-2, 6, 1, 3).initGl();
  ASSERT_TRUE(noGlError());
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GL_MODELVIEW, mode);
  GLfloat projection[16];  // GL keeps its matrices in single precision
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // glOrtho: x' = 2x/(r-l) - (r+l)/(r-l), y' likewise, z' = -z/DEPTH.
  const GLdouble expected[16] = {
      2.0 / 8, 0, 0, 0, 0, 2.0 / 2, 0, 0, 0, 0, -1.0 / Camera::DEPTH, 0, -4.0 / 8, -4.0 / 2, 0, 1};
  for (int i = 0; i < 16; ++i)
    EXPECT_FLOAT_EQ(static_cast<float>(expected[i]), projection[i]) << "element " << i;
  GLdouble modelView[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0 : 0.0, modelView[i]) << "element " << i;
  EXPECT_TRUE(noGlError());
}

// The rectangle from (0, 1) to (2, 3) in the view (-2, 2) x (-1, 3) is the top right quarter.
TEST_F(CameraTest, MapsTheViewOntoTheWholeViewport) {
  Camera(-2, 2, -1, 3).initGl();
  glColor4ub(255, 255, 255, 255);
  glRectf(0, 1, 2, 3);
  ASSERT_TRUE(noGlError());
  const testsupport::Picture picture = read();
  const Color white(255, 255, 255, 255);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const bool inside = x >= SIZE / 2 && y >= SIZE / 2;
      ASSERT_EQ(inside ? white : BACKGROUND, picture.atBottom(x, y)) << "pixel " << x << "," << y;
    }
}

}  // namespace
}  // namespace orl
