// Tests of the page's place in the window: the arithmetic the window host runs on, without a
// window.
#include "platform/window/view.h"

#include <gtest/gtest.h>

#include "platform/window/legacy_title.h"
#include "platform/window/screens.h"

namespace vuk {
namespace {

TEST(WindowView, FilledPageKeepsItsShapeAndIsPrescaledByTheWholeNumberAbove) {
  const struct {
    int w, h;
    PageView view;
  } cases[] = {
      {640, 480, {{0, 0, 640, 480}, 1}},          // its own size: nothing filtered
      {1280, 960, {{0, 0, 1280, 960}, 2}},        // twice: exact squares
      {1280, 800, {{107, 0, 1066, 800}, 3}},      // a projector: 1.67, from three times
      {1024, 768, {{0, 0, 1024, 768}, 3}},        // 1.6, the whole screen
      {1920, 1080, {{240, 0, 1440, 1080}, 3}},    // 2.25: three times, then reduced
      {1280, 1024, {{0, 32, 1280, 960}, 2}},      // wider than tall: the width rules
      {3840, 2160, {{480, 0, 2880, 2160}, 5}},    // 4.5
      {1279, 959, {{0, 0, 1278, 959}, 3}},        // a pixel short of 2: reduced from 3
      {300, 200, {{-170, -140, 640, 480}, 1}},    // smaller than the page: its size, cut evenly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilledView(c.w, c.h), c.view) << c.w << " x " << c.h;
  }
}

TEST(WindowView, SharpPageAtTheLargestWholeScaleOrTheOneAskedForCentredInBlack) {
  const struct {
    int w, h, fixed;
    ViewRect page;
  } cases[] = {
      {640, 480, 0, {0, 0, 640, 480}},           // scale 1, no border
      {1280, 960, 0, {0, 0, 1280, 960}},         // 2
      {1920, 1080, 0, {320, 60, 1280, 960}},     // full screen: 2, letterboxed
      {1279, 959, 0, {319, 239, 640, 480}},      // a pixel short of 2: stays at 1
      {2560, 1440, 0, {320, 0, 1920, 1440}},     // HiDPI output of a 1280 x 720 window: 3
      {3840, 2160, 0, {640, 120, 2560, 1920}},   // 4
      {300, 200, 0, {-170, -140, 640, 480}},     // smaller than the page: scale 1, cut evenly
      {1920, 1080, 1, {640, 300, 640, 480}},     // --fullscreen --scale 1
      {3840, 2160, 3, {960, 360, 1920, 1440}},   // --fullscreen --scale 3
      {1280, 800, 4, {320, 160, 640, 480}},      // a scale too large: the largest that fits
  };
  for (const auto& c : cases) {
    const PageView view = SharpView(c.w, c.h, c.fixed);
    EXPECT_EQ(view.rect, c.page) << c.w << " x " << c.h << " at " << c.fixed;
    EXPECT_EQ(view.prescale * 640, view.rect.w) << "no filter: " << c.w << " x " << c.h;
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

TEST(WindowScreens, TheScreenUnderTheMouseElseTheFirst) {
  const std::vector<ScreenArea> laptopAndProjector = {{0, 0, 1366, 768}, {1366, 0, 1280, 800}};
  const struct {
    int x, y, screen;
  } cases[] = {
      {0, 0, 0}, {1365, 767, 0}, {1366, 0, 1}, {2645, 799, 1},
      {1000, 790, 0},  // below the laptop's screen, beside the projector's: on none
      {-5, 10, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenUnder(laptopAndProjector, c.x, c.y), c.screen) << c.x << ", " << c.y;
  }
  EXPECT_EQ(ScreenUnder({}, 10, 10), 0);
}

TEST(WindowScreens, AScreenThatIsNotThereIsSaidWithTheListOfThoseThatAre) {
  EXPECT_EQ(NoSuchScreen(2, {{0, 0, 1280, 800}}),
            "--screen 2: there is no such screen; the one screen is 1 (1280 x 800 at 0, 0)");
  EXPECT_EQ(NoSuchScreen(4, {{0, 0, 1366, 768}, {1366, 0, 1280, 800}, {0, 768, 1024, 768}}),
            "--screen 4: there is no such screen; the screens are 1 (1366 x 768 at 0, 0), "
            "2 (1280 x 800 at 1366, 0) and 3 (1024 x 768 at 0, 768)");
}

TEST(WindowTitle, WmNameIsTheTitleInLatin1) {
  const struct {
    const char* utf8;
    const char* latin1;
  } cases[] = {
      {"vuk \xC2\xB7 introduzione", "vuk \xB7 introduzione"},
      {"perch\xC3\xA9", "perch\xE9"},
      {"\xE2\x82\xAC 5", "? 5"},            // the euro sign has no Latin-1 byte
      {"\xF0\x9F\x98\x80!", "?!"},          // nor has anything beyond the first plane
      {"a\xC3", "a?"},                      // a sequence cut short
      {"\xB7x", "?x"},                      // a continuation byte alone
  };
  for (const auto& c : cases) EXPECT_EQ(Latin1(c.utf8), c.latin1) << c.utf8;
}

}  // namespace
}  // namespace vuk
