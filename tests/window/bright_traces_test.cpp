// The traces on a projector's full screen, each an Xvfb of its own: the lone points of the
// centrodes (single page pixels with nothing lit around them) keep nearly their colour over
// the screen pixels they cover when the page is filled at 1.6, 1.67 and 2.25 times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/record/shots.h"
#include "platform/window/view.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kTimeout{30000};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The page pixels of `shot` lit in a colour with only black around them.
std::vector<int> LonePoints(const ShotImage& shot) {
  std::vector<int> lone;
  for (int y = 1; y + 1 < kPageHeight; ++y) {
    for (int x = 1; x + 1 < kPageWidth; ++x) {
      const int at = y * kPageWidth + x;
      if (shot.pixels[static_cast<std::size_t>(at)] == 0) continue;
      bool alone = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          alone = alone && ((dx == 0 && dy == 0) ||
                            shot.pixels[static_cast<std::size_t>(at + dy * kPageWidth + dx)] == 0);
        }
      }
      if (alone) lone.push_back(at);
    }
  }
  return lone;
}

// How much of its colour a screen pixel keeps: the mean, over the colour's lit channels, of
// the pixel's channel against the colour's.
double Kept(std::uint32_t rgb, const Rgb& colour) {
  const int seen[] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                      static_cast<int>(rgb & 0xFF)};
  const int want[] = {colour.r, colour.g, colour.b};
  double sum = 0;
  int lit = 0;
  for (int i = 0; i < 3; ++i) {
    if (want[i] == 0) continue;
    sum += std::min(1.0, seen[i] / static_cast<double>(want[i]));
    ++lit;
  }
  return lit == 0 ? 1 : sum / lit;
}

// Over the lone points, the median of each one's footprint (the screen pixels of `rect`
// whose centres lie in its square) median of the colour kept.
double MedianKept(const std::vector<std::uint32_t>& pixels, int w, const ViewRect& rect,
                  const ShotImage& shot, const std::vector<int>& lone) {
  std::vector<double> medians;
  for (const int at : lone) {
    const int px = at % kPageWidth, py = at / kPageWidth;
    const Rgb& colour = kPalette[shot.pixels[static_cast<std::size_t>(at)] & 15];
    std::vector<double> footprint;
    // Screen pixel sx's centre sx + 0.5 lies in [px, px + 1) page pixels times the scale.
    for (int sy = 0; sy < rect.h; ++sy) {
      const double cy = (sy + 0.5) * kPageHeight / rect.h;
      if (cy < py || cy >= py + 1) continue;
      for (int sx = 0; sx < rect.w; ++sx) {
        const double cx = (sx + 0.5) * kPageWidth / rect.w;
        if (cx < px || cx >= px + 1) continue;
        footprint.push_back(
            Kept(pixels[static_cast<std::size_t>(rect.y + sy) * w + rect.x + sx], colour));
      }
    }
    if (!footprint.empty()) medians.push_back(Median(footprint));
  }
  return medians.empty() ? 0 : Median(medians);
}

TEST(BrightTraces, LonePointsKeepTheirColourOnAFilledFullScreen) {
  const ScratchDir dir;
  // The last picture of the suggested lesson: both centrodes and the ellipse as points.
  RunVuk(dir, {"--headless", "--keys-file", suggested::kKeysFile, "--shots",
               "h"});
  const std::vector<std::string> names = FilesIn(dir.File("h"));
  ASSERT_FALSE(names.empty());
  const std::optional<ShotImage> last = ReadShot(dir.File("h/" + names.back()));
  ASSERT_TRUE(last);
  const std::vector<int> lone = LonePoints(*last);
  ASSERT_GT(lone.size(), 100u) << "too few lone points to measure";

  const struct {
    int w, h;
  } screens[] = {{1024, 768}, {1280, 800}, {1920, 1080}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    const VirtualDisplay x(s.w, s.h);
    if (!x.problem().empty()) GTEST_SKIP() << x.problem();
    WindowRun run(x.Environment(), dir,
                  {"--fullscreen", "--hold", "--auto", "0", "--keys-file",
                   suggested::kKeysFile});
    const std::optional<Window> window = x.FindWindow("vuk", kTimeout);
    ASSERT_TRUE(window) << run.Err();
    const ViewRect rect = FilledView(s.w, s.h).rect;
    // The last picture is on screen, held, once two captures a moment apart are the same and
    // every lone point shows some of its colour.
    double kept = 0;
    int w = 0, h = 0;
    std::vector<std::uint32_t> before;
    for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
      std::vector<std::uint32_t> pixels = x.Capture(*window, w, h);
      if (w == s.w && h == s.h && pixels == before) {
        kept = MedianKept(pixels, w, rect, *last, lone);
        if (kept >= 0.5) break;
      }
      before = std::move(pixels);
      std::this_thread::sleep_for(milliseconds(300));
    }
    std::printf("  %d x %d: the lone points' footprints keep a median %.0f %% of their colour\n",
                s.w, s.h, kept * 100);
    EXPECT_GE(kept, 0.8);
    x.Close(*window);
    EXPECT_EQ(run.Wait(kTimeout), std::optional<int>(0)) << run.Err();
  }
}

}  // namespace
}  // namespace vuk
