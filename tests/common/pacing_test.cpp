// Tests of the frame pacer: a frame before anything drawn unseen is erased, none for erasing
// what was on screen, the page shown at the frame rate while drawing, the frames of short
// and of long sweeps, a wait a key script passes by, and how long the sweep of the suggested
// values takes at 60 Hz.
#include "platform/common/play/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace vuk {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;
constexpr Clock::duration kFrame = Clock::duration(std::chrono::seconds(1)) / 60;

// A host at 60 Hz on a clock of its own: it shows the page whenever the pacer says, waiting
// for the frame first as the window does, and counts the frames given to erasures.
class PacedHost {
 public:
  explicit PacedHost(Clock::duration work = {}) : work_(work) { pacer.Shown(now); }

  void KeyWait() {
    pacer.Restart();
    pacer.Shown(now);
  }
  // A line in a colour, or text: the page changed.
  void Draw() {
    now += work_;
    if (pacer.Drawn(now)) pacer.Shown(now);
  }
  // A line in colour 0.
  void Erase() {
    ++sinceFrame_;
    if (pacer.Erasing()) {
      now = std::max(now, pacer.NextFrame());
      pacer.ShownAtFrame(now);
      ++frames;
      mostPerFrame = std::max(mostPerFrame, sinceFrame_);
      sinceFrame_ = 0;
    }
    Draw();
  }
  // One position of the ellipsograph: the rod, the path (points, no Drawn), the rod erased,
  // the axes and the entered rod drawn again.
  void EllipsographPosition() {
    Draw();
    Erase();
    Draw();
    Draw();
    Draw();
  }

  FramePacer pacer;
  Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
  long frames = 0;
  long mostPerFrame = 0;

 private:
  Clock::duration work_;
  long sinceFrame_ = 0;
};

TEST(FramePacer, ErasingADrawingNotYetShownGivesItAFrame) {
  FramePacer pacer;
  const Clock::time_point t = Clock::time_point{} + std::chrono::hours(1);
  pacer.Shown(t);
  EXPECT_FALSE(pacer.Drawn(t));  // drawing alone asks for nothing within a frame
  EXPECT_TRUE(pacer.Erasing());
  EXPECT_EQ(pacer.NextFrame(), t + kFrame);
}

TEST(FramePacer, ErasingWhatWasShownCostsNoFrame) {
  PacedHost host;
  host.Draw();
  host.Draw();
  host.KeyWait();  // the page with both lines on screen
  host.Erase();
  host.Erase();  // the first erasing line is no drawing of its own
  EXPECT_EQ(host.frames, 0);
  host.Draw();
  host.Erase();  // a line drawn after the wait
  EXPECT_EQ(host.frames, 1);
}

// A wait a key script answers at once passes the page by: the positions it steps through
// get no frame each, and the frame period still runs from the page shown last, so the page
// is shown at the display's rate while the script plays.
TEST(FramePacer, AWaitPassedByGivesNoFrameToEachPositionButKeepsTheRate) {
  FramePacer pacer;
  const Clock::time_point t = Clock::time_point{} + std::chrono::hours(1);
  pacer.Shown(t);
  long frames = 0, shown = 0;
  for (int position = 0; position < 100; ++position) {
    const Clock::time_point now = t + position * kFrame / 10;  // ten positions a frame
    if (pacer.Erasing()) ++frames;  // the last position erased
    if (pacer.Drawn(now)) {         // and the new one drawn
      pacer.Shown(now);
      ++shown;
    }
    pacer.Restart();
    pacer.Passed();
  }
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(shown, 9);  // at each frame period from the first page, not at each position
}

TEST(FramePacer, AChangedPageIsShownOnceAFramePeriodHasPassed) {
  FramePacer pacer;
  const Clock::time_point t = Clock::time_point{} + std::chrono::hours(1);
  pacer.Shown(t);
  EXPECT_FALSE(pacer.changed());
  EXPECT_FALSE(pacer.Drawn(t + kFrame - Clock::duration(1)));
  EXPECT_TRUE(pacer.changed());
  EXPECT_TRUE(pacer.Drawn(t + kFrame));
  pacer.Shown(t + kFrame);
  EXPECT_FALSE(pacer.changed());
}

TEST(FramePacer, FramesHeldForTheDisplayKeepToItsRhythm) {
  const Clock::time_point t = Clock::time_point{} + std::chrono::hours(1);
  const struct {
    const char* what;
    bool atFrame;  // held back until NextFrame (ShownAtFrame), or shown at once (Shown)
    Clock::duration shownAfter;
    Clock::time_point nextFrame;
  } cases[] = {
      {"on time", true, kFrame, t + 2 * kFrame},
      {"late by less than a frame: counts from when it was due", true,
       kFrame + milliseconds(5), t + 2 * kFrame},
      {"late by a frame or more: counts from when it was shown", true,
       2 * kFrame + milliseconds(5), t + 3 * kFrame + milliseconds(5)},
      {"early: counts from when it was shown", true, milliseconds(5),
       t + milliseconds(5) + kFrame},
      {"shown at once (a browser's frame, a wait): counts from when it was shown", false,
       kFrame + milliseconds(5), t + 2 * kFrame + milliseconds(5)},
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    pacer.Shown(t);
    if (c.atFrame) {
      pacer.ShownAtFrame(t + c.shownAfter);
    } else {
      pacer.Shown(t + c.shownAfter);
    }
    EXPECT_EQ(pacer.NextFrame(), c.nextFrame) << c.what;
  }
}

// The suggested values: 126 positions, one frame each, about 2.1 s at 60 Hz, even when the
// drawing between two frames takes a good part of one.
TEST(FramePacer, TheEllipsographOfTheSuggestedValuesTakesAFramePerPosition) {
  for (const Clock::duration work : {Clock::duration{}, Clock::duration(milliseconds(2))}) {
    PacedHost host(work);
    host.KeyWait();
    const Clock::time_point start = host.now;
    for (int position = 0; position < 126; ++position) host.EllipsographPosition();
    EXPECT_EQ(host.frames, 126);
    EXPECT_EQ(host.mostPerFrame, 1);
    const double seconds = std::chrono::duration<double>(host.now - start).count();
    EXPECT_NEAR(seconds, 2.1, 0.05);
  }
}

TEST(FramePacer, EveryPositionOfAShortSweepHasAFrameOfItsOwn) {
  for (long n : {1L, 79L, 210L, FramePacer::kFramesAtOnePerFrame}) {
    PacedHost host;
    for (long i = 0; i < n; ++i) host.EllipsographPosition();
    EXPECT_EQ(host.frames, n) << n << " positions";
    EXPECT_EQ(host.mostPerFrame, 1) << n << " positions";
  }
}

TEST(FramePacer, ALongSweepSharesFramesAndStaysWithinTenSecondsAt60Hz) {
  const struct {
    long positions;
    long fewestFrames;  // at 60 Hz
  } cases[] = {{300, 270}, {629, 300}, {1257, 330}, {62832, 400}, {200000, 400}};
  for (const auto& c : cases) {
    PacedHost host;
    for (long i = 0; i < c.positions; ++i) host.EllipsographPosition();
    EXPECT_LE(host.frames, 600) << c.positions << " positions";
    EXPECT_GE(host.frames, c.fewestFrames) << c.positions << " positions: still seen to turn";
    EXPECT_GT(host.mostPerFrame, 1) << c.positions << " positions";
  }
}

TEST(FramePacer, AKeyWaitStartsANewRun) {
  PacedHost host;
  for (int i = 0; i < 5000; ++i) host.EllipsographPosition();
  EXPECT_GT(host.pacer.PerFrame(), 1);
  host.KeyWait();
  EXPECT_EQ(host.pacer.PerFrame(), 1);
  host.frames = 0;
  host.EllipsographPosition();
  EXPECT_EQ(host.frames, 1);
}

}  // namespace
}  // namespace vuk
