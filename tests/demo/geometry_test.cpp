// The sweeps' geometry: the curves of the stored points on the page, the rod and normals and
// the guides from C at the waits, and where on which rod each stored point of the path lies.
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

// Each stored point of the path is that of the rod at angle T (the sweep's value of its
// position) at distance CP from B, CP = AP x COS(ANG), and so lies on the ellipse of
// half-axes L - CP and CP; the red rod drawn with it is at angle ANG + T.
TEST(DemoGeometry, PathPointsLieOnTheRodAtTAtDistanceCpFromB) {
  struct Case {
    const char* entries;
    int positions;
  } cases[] = {
      {"200\n60\n5\n100\n", 126},   // the suggested values: half-axes 113.0 and 95.8
      {"100\n30\n3\n99\n", 210},
      {"120\n50\n8\n130\n", 79},    // AP = L = 130: CP = 120, L - CP = 10
      {"200\n0\n8\n150\n", 79},     // ANG = 0: CP = AP, on the red rod too
      {"150\n150\n2.1\n0\n", 300},  // AP = 0: every point is B itself
      {"-200\n60\n5\n50\n", 126},   // A below the crossing: ANG is negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    FakeHost host;
    ASSERT_EQ(RunDemo(host, c.entries).end.kind, EndKind::Normal);
    ASSERT_EQ(N2, Single(c.positions));
    const double l = L.value(), cp = CP.value();
    EXPECT_NEAR(cp, static_cast<double>(AP.value()) * std::cos(ANG.value()), 1e-4);
    // The screen points are singles near 320 and 240: a few of their last places.
    const double tolerance = 2e-4;
    const Single step = Round(STEP / 100);
    Single t = ANG;
    for (int i = 1; i <= c.positions; ++i, t = Round(t + step)) {
      const double x = X2.at(i).value() - 320.0, y = 240.0 - Y2.at(i).value();
      const double tv = t.value();
      const double ax = 0, ay = l * std::cos(tv), bx = l * std::sin(tv), by = 0;
      ASSERT_NEAR(std::hypot(x - bx, y - by), cp, tolerance) << "from B, point " << i;
      ASSERT_NEAR(std::hypot(x - ax, y - ay), l - cp, tolerance) << "from A, point " << i;
      if (cp > 0 && cp < l) {
        const double u = x / (l - cp), v = y / cp;
        ASSERT_NEAR(u * u + v * v, 1, 2 * tolerance / std::min(cp, l - cp)) << "point " << i;
      }
    }
  }
}

}  // namespace
}  // namespace vuk
