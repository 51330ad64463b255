// The sweeps' geometry read off the page: the curves of the stored points, the rod and the
// normals at a wait of the fixed-centrode sweep, the guides from C at a wait of the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "support/demo_run.h"

namespace vuk {
namespace {

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// True when a pixel of `colour` lies within one pixel of the point (x, y).
bool ColourAround(const Page& page, double x, double y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (page.at(Px(Single(x)) + dx, Px(Single(y)) + dy) == colour) return true;
  return false;
}

// True when every pixel of both axes is white or in one of the colours of `over` (the lines
// of the position, drawn after the axes).
bool AxesUnbroken(const Page& page, std::initializer_list<int> over) {
  const auto fine = [&](int colour) {
    return colour == 15 || std::find(over.begin(), over.end(), colour) != over.end();
  };
  for (int y = 0; y < kPageHeight; ++y)
    if (!fine(page.at(320, y))) return false;
  for (int x = 0; x < kPageWidth; ++x)
    if (!fine(page.at(x, 240))) return false;
  return true;
}

// Counts the pixels of `colour` that `keep` accepts, and fails for each one that lies farther
// than a pixel from the curve (`distance` gives a pixel's distance to it).
int PixelsNear(const Page& page, int colour, const std::function<bool(int, int)>& keep,
               const std::function<double(int, int)>& distance, const char* what) {
  int count = 0;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (page.at(x, y) != colour || !keep(x, y)) continue;
      ++count;
      EXPECT_LE(distance(x, y), 1.0) << what << " at " << x << "," << y;
    }
  }
  return count;
}

TEST(DemoGeometry, FinalPointsLieOnTheirCurves) {
  FakeHost host;
  ASSERT_EQ(RunDemo(host, kSuggested).end.kind, EndKind::Normal);
  const Page& page = ThePage();
  const double l = L.value(), cp = CP.value();
  const auto anywhere = [](int, int) { return true; };

  const int magenta = PixelsNear(
      page, 5, anywhere, [&](int x, int y) { return std::fabs(std::hypot(x - 320, y - 240) - l); },
      "fixed centrode");
  EXPECT_GE(magenta, 100);

  // White: the moving centrode, away from the axes, the texts of rows 1 to 5 and the one
  // point of the closing overlay that lies on the fixed centrode.
  const int lastX = Px(X1.at(63)), lastY = Px(Y1.at(63));
  const auto centrodeOnly = [&](int x, int y) {
    const bool text = y < 5 * kCellHeight && (x < 30 * kCellWidth || x >= 59 * kCellWidth);
    return x != 320 && y != 240 && !text && !(x == lastX && y == lastY);
  };
  const int white = PixelsNear(
      page, 15, centrodeOnly,
      [&](int x, int y) { return std::fabs(std::hypot(x - 350.0, y - 140.0) - l / 2); },
      "moving centrode");
  EXPECT_GE(white, 55);

  // Cyan: the path of P. Along the ray from the centre, close enough for an ellipse this
  // round.
  const int cyan = PixelsNear(
      page, 3, anywhere,
      [&](int x, int y) {
        const double u = (x - 320) / (l - cp), v = (240 - y) / cp, r = std::hypot(u, v);
        return std::fabs(1 - 1 / r) * std::hypot(x - 320, y - 240);
      },
      "path of P");
  EXPECT_GE(cyan, 120);
}

TEST(DemoGeometry, RodAndNormalsAtEachWaitOfTheFixedCentrode) {
  FakeHost host;
  int checked = 0, brownAtMoving = -1;
  const DemoResult r = RunDemo(host, kSuggested, [&](Phase phase) {
    const Page& page = ThePage();
    if (phase == Phase::MovingCentrode && brownAtMoving < 0) {
      brownAtMoving = 0;
      for (std::uint8_t p : page.pixels) brownAtMoving += p == 6;
    }
    if (phase != Phase::FixedCentrode) return;
    ++checked;
    // Only this position's rod and normals are on the page: earlier ones are gone. (The
    // raster rule and the rounding of the ends put a pixel up to 1.25 off the exact line.)
    const int xs = Px(XS), ys = Px(YS);
    int brown = 0;
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        if (page.at(x, y) == 4) {
          ASSERT_LE(DistanceToSegment(x, y, 320, YS.value(), XS.value(), 240), 1.5)
              << "red at " << x << "," << y << " for T " << T.value();
        } else if (page.at(x, y) == 6) {
          ++brown;
          const bool onNormalAtA = y == ys && x >= std::min(320, xs) && x <= std::max(320, xs);
          const bool onNormalAtB = x == xs && y >= std::min(240, ys) && y <= std::max(240, ys);
          ASSERT_TRUE(onNormalAtA || onNormalAtB) << "brown at " << x << "," << y;
        }
      }
    }
    EXPECT_GE(brown, std::abs(xs - 320) + std::abs(ys - 240) - 2);
    ASSERT_TRUE(AxesUnbroken(page, {4, 6})) << "T " << T.value();
    // The whole rod is there, in red where no normal covers it.
    const int span = std::max(std::abs(xs - 320), std::abs(ys - 240));
    for (int k = 0; k <= span; ++k) {
      const double x = 320 + (XS.value() - 320) * k / span;
      const double y = YS.value() + (240 - YS.value()) * k / span;
      ASSERT_TRUE(ColourAround(page, x, y, 4) || ColourAround(page, x, y, 6))
          << "no rod at " << x << "," << y;
    }
  });
  ASSERT_EQ(r.end.kind, EndKind::Normal);
  EXPECT_EQ(checked, 126);
  EXPECT_EQ(brownAtMoving, 0);  // the last normals are gone too
}

TEST(DemoGeometry, GuidesFromCAtEachWaitOfTheMovingCentrode) {
  FakeHost host;
  int checked = 0;
  const DemoResult r = RunDemo(host, kSuggested, [&](Phase phase) {
    if (phase != Phase::MovingCentrode) return;
    ++checked;
    const Page& page = ThePage();
    ASSERT_TRUE(AxesUnbroken(page, {4})) << "T " << T.value();
    // C lies on the circle with diameter AB, and the guides run from it to B and to A.
    EXPECT_NEAR(std::hypot(XC.value() - 350, YC.value() - 140), L.value() / 2, 0.01);
    const double ends[2][2] = {{380, 240}, {320, 40}};
    for (const auto& end : ends) {
      for (int k = 0; k <= 20; ++k) {
        const double x = XC.value() + (end[0] - XC.value()) * k / 20;
        const double y = YC.value() + (end[1] - YC.value()) * k / 20;
        const bool white = ColourAround(page, x, y, 15);
        ASSERT_TRUE(white) << "guide to " << end[0] << "," << end[1] << " at " << x << ","
                           << y;
      }
    }
  });
  ASSERT_EQ(r.end.kind, EndKind::Normal);
  EXPECT_EQ(checked, 63);
}

}  // namespace
}  // namespace vuk
