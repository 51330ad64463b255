// The browser host's pacing: a frame before anything drawn since the last frame is erased,
// none for erasing what was on screen, and the limit of a long stretch without waits.
#include <gtest/gtest.h>

#include <memory>

#include "platform/browser/pacing.h"

namespace vuk {
namespace {

class BrowserPacing : public ::testing::Test {
 protected:
  // A Drawn at `now`: whether a frame was asked for, and what it would show.
  bool Drawn(double now) {
    const bool framed = pacer->MustShowPrevious(*page, now);
    if (framed) framedPage = std::make_unique<Page>(pacer->previous());
    pacer->Advance(*page, framed, now);
    return framed;
  }
  void Row(int y, int colour) {
    for (int x = 100; x < 200; ++x) page->at(x, y) = static_cast<std::uint8_t>(colour);
  }

  std::unique_ptr<Page> page = std::make_unique<Page>();
  std::unique_ptr<FramePacer> pacer = std::make_unique<FramePacer>();
  std::unique_ptr<Page> framedPage;
};

TEST_F(BrowserPacing, ErasingUnseenDrawingShowsItFirst) {
  pacer->Shown(*page, 0);
  Row(10, 4);
  EXPECT_FALSE(Drawn(1));  // drawing alone asks for nothing
  Row(10, 0);
  ASSERT_TRUE(Drawn(2));
  EXPECT_EQ(framedPage->at(150, 10), 4);  // the frame shows the line before its erasing
  EXPECT_EQ(page->at(150, 10), 0);
}

TEST_F(BrowserPacing, ErasingWhatWasShownAtAWaitCostsNoFrame) {
  Row(10, 4);
  Row(20, 15);
  pacer->Shown(*page, 0);  // a key wait showed both lines
  Row(10, 0);
  EXPECT_FALSE(Drawn(1));
  Row(20, 0);
  EXPECT_FALSE(Drawn(2));  // the second erasing removes what was seen too
}

TEST_F(BrowserPacing, EveryPositionOfASweepWithoutWaitsGetsOneFrame) {
  pacer->Shown(*page, 0);
  int frames = 0;
  for (int position = 0; position < 40; ++position) {
    const int y = 10 + position;
    Row(y, 4);  // the rod of the position
    frames += Drawn(position);
    page->at(position, 300) = 3;  // its path point, plotted without a Drawn
    Row(y, 0);  // the rod erased
    frames += Drawn(position);
    page->at(99, 5) = 15;  // the axes drawn again over what the erasing cut
    frames += Drawn(position);
  }
  EXPECT_EQ(frames, 40);
}

TEST_F(BrowserPacing, ALongStretchIsPacedOnlyNowAndThen) {
  pacer->Shown(*page, 0);
  const double late = FramePacer::kPacedMilliseconds + 1;
  const auto position = [&](int y, double now) {
    Row(y, 4);
    Drawn(now);
    Row(y, 0);
    return Drawn(now);
  };
  EXPECT_TRUE(position(10, late));   // the last frame was long ago
  EXPECT_FALSE(position(11, late + 1));
  EXPECT_FALSE(position(12, late + FramePacer::kLatePaceMilliseconds - 1));
  EXPECT_TRUE(position(13, late + FramePacer::kLatePaceMilliseconds));
}

}  // namespace
}  // namespace vuk
