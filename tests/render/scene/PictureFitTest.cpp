// tests/render/scene/PictureFitTest.cpp: the picture takes the drawing's aspect, or its scale.
#include <gtest/gtest.h>

#include "render/scene/PictureFit.h"

namespace orl::render {
namespace {

struct FitCase {
  const char* name;
  DrawingBounds bounds;
  PictureRequest request;
  int width, height;
  double pixelsPerUnit;
};

const FitCase FIT_CASES[] = {
    {"WideLayoutGivesAWidePicture",
     {0, 300, 0, 100},
     {1024, 1024, false, 0, 12},
     1024,
     358,
     1000.0 / 300},
    {"TallLayoutGivesATallPicture", {0, 10, 0, 40}, {800, 600, false, 0, 0}, 150, 600, 15},
    {"SquareLayoutInAWideRequest", {-1, 1, -1, 1}, {1000, 500, false, 0, 50}, 500, 500, 200},
    {"ExactSizeKeepsTheRequest",
     {0, 300, 0, 100},
     {1024, 1024, true, 0, 12},
     1024,
     1024,
     1000.0 / 300},
    {"ScaleSizesThePicture", {0, 30, 0, 10.2}, {1024, 1024, false, 4, 8}, 136, 57, 4},
    {"ScaleWithExactSize", {0, 30, 0, 10}, {200, 100, true, 4, 8}, 200, 100, 4},
    {"NoWidthCountsAsOneUnit", {5, 5, 0, 10}, {1000, 1000, false, 0, 0}, 100, 1000, 100},
};

class PictureFitCase : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitCase, SizeScaleAndCentredView) {
  const FitCase& c = GetParam();
  PictureFrame frame;
  std::string error;
  ASSERT_TRUE(fitPicture(c.bounds, c.request, frame, error)) << error;
  EXPECT_EQ(c.width, frame.width);
  EXPECT_EQ(c.height, frame.height);
  EXPECT_DOUBLE_EQ(c.pixelsPerUnit, frame.view.pixelsPerUnit);
  // The drawing's centre lands on the picture's centre.
  const PicturePoint centre = frame.view.toPicture((c.bounds.minX + c.bounds.maxX) / 2,
                                                   (c.bounds.minY + c.bounds.maxY) / 2);
  EXPECT_NEAR(frame.width / 2.0, centre.x, 1e-9);
  EXPECT_NEAR(frame.height / 2.0, centre.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rules, PictureFitCase, ::testing::ValuesIn(FIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFit, TheDrawingKeepsItsMargin) {
  PictureFrame frame;
  std::string error;
  ASSERT_TRUE(fitPicture({-3, 7, 2, 4}, {640, 480, false, 0, 20}, frame, error)) << error;
  const PicturePoint lowLeft = frame.view.toPicture(-3, 2);
  const PicturePoint highRight = frame.view.toPicture(7, 4);
  EXPECT_NEAR(20, lowLeft.x, 1e-9);
  EXPECT_NEAR(620, highRight.x, 1e-9);
  EXPECT_GE(highRight.y, 20 - 1e-9);
  EXPECT_LE(lowLeft.y, frame.height - 20 + 1e-9);
}

TEST(PictureFit, Refusals) {
  PictureFrame frame;
  std::string error;
  EXPECT_FALSE(fitPicture({0, 1, 0, 1}, {100, 100, false, 0, 50}, frame, error));
  EXPECT_EQ("a margin of 50 pixels leaves no room in 100x100; expected less than half of each side",
            error);
  EXPECT_FALSE(fitPicture({0, 1000, 0, 1}, {100, 100, false, 20, 0}, frame, error));
  EXPECT_EQ("--scale 20 makes a picture of 20000x20 pixels; expected at most 16384 on each side",
            error);
}

}  // namespace
}  // namespace orl::render
