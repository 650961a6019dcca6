// tests/tool/ProgressTest.cpp: the progress line of orlenta-render.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/orlenta-render/Progress.h"

namespace orl::render {
namespace {

TEST(Progress, NotShownWritesNothing) {
  std::ostringstream out;
  Progress progress(out, false, "drawing nodes", 3);
  for (size_t i = 0; i <= 3; ++i) progress.advance(i);
  progress.finish();
  EXPECT_EQ("", out.str());
}

TEST(Progress, ASmallTotalShowsEveryStep) {
  std::ostringstream out;
  Progress progress(out, true, "drawing nodes", 3);
  for (size_t i = 0; i <= 3; ++i) progress.advance(i);
  progress.finish();
  progress.finish();
  EXPECT_EQ(
      "\rdrawing nodes: 0/3\rdrawing nodes: 1/3\rdrawing nodes: 2/3\rdrawing nodes: 3/3"
      "\rdrawing nodes: 3/3\n",
      out.str());
}

TEST(Progress, ALargeTotalShowsEachHundredth) {
  std::ostringstream out;
  Progress progress(out, true, "n", 1000);
  for (size_t i = 0; i <= 25; ++i) progress.advance(i);
  EXPECT_EQ("\rn: 0/1000\rn: 10/1000\rn: 20/1000", out.str());
  progress.advance(57);  // a jump shows at once, and the next line comes at the next hundredth
  progress.advance(59);
  progress.advance(60);
  EXPECT_EQ("\rn: 0/1000\rn: 10/1000\rn: 20/1000\rn: 57/1000\rn: 60/1000", out.str());
}

TEST(Progress, AfterFinishNothingMoreIsWritten) {
  std::ostringstream out;
  Progress progress(out, true, "n", 2);
  progress.advance(1);
  progress.finish();
  progress.advance(2);
  EXPECT_EQ("\rn: 1/2\rn: 2/2\n", out.str());
}

TEST(Progress, FinishWithoutAnyStepWritesNothing) {
  std::ostringstream out;
  Progress progress(out, true, "n", 0);
  progress.finish();
  EXPECT_EQ("", out.str());
}

TEST(ShowProgress, NeedsManyElements) {
  // Whatever standard error is, a small graph never shows progress.
  EXPECT_FALSE(showProgress(PROGRESS_MIN_ELEMENTS - 1));
  EXPECT_FALSE(showProgress(0));
}

}  // namespace
}  // namespace orl::render
