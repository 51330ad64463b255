// Tests of the page's place in the window: the arithmetic the window host runs on, without a
// window.
#include "platform/window/view.h"

#include <gtest/gtest.h>

namespace vuk {
namespace {

TEST(WindowView, PageAtTheLargestWholeScaleCentredInBlack) {
  const struct {
    int w, h;
    ViewRect page;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},           // scale 1, no border
      {1280, 960, {0, 0, 1280, 960}},         // --scale 2
      {1920, 1080, {320, 60, 1280, 960}},     // full screen: 2, letterboxed
      {1279, 959, {319, 239, 640, 480}},      // a pixel short of 2: stays at 1
      {2560, 1440, {320, 0, 1920, 1440}},     // HiDPI output of a 1280 x 720 window: 3
      {3840, 2160, {640, 120, 2560, 1920}},   // 4
      {300, 200, {-170, -140, 640, 480}},     // smaller than the page: scale 1, cut evenly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageRect(c.w, c.h), c.page) << c.w << " x " << c.h;
  }
}

TEST(WindowView, DefaultScaleLeavesRoomForTheWindowFrame) {
  const struct {
    int w, h, scale;
  } cases[] = {
      {1920, 1080, 2}, {1920, 1040, 2}, {1366, 768, 1}, {1280, 1024, 1},
      {2560, 1440, 2}, {3840, 2160, 4}, {3840, 2100, 4}, {800, 600, 1}, {320, 200, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
  }
}

// --scale N is kept while the page fits the usable area exactly (no room for a frame is
// asked: it was chosen), else the largest that fits.
TEST(WindowView, AScaleTooLargeForTheScreenIsReducedToTheLargestThatFits) {
  const struct {
    int requested, w, h, scale;
  } cases[] = {
      {2, 1280, 1024, 2}, {3, 1280, 1024, 2}, {16, 1920, 1080, 2}, {4, 3840, 2160, 4},
      {5, 3840, 2160, 4}, {2, 1279, 1024, 1}, {2, 1280, 959, 1},   {3, 800, 600, 1},
      {1, 320, 200, 1},   // smaller than the page itself: still 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittingScale(c.requested, c.w, c.h), c.scale)
        << c.requested << " on " << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace vuk
