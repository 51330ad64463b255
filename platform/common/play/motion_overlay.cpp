#include "platform/common/play/motion_overlay.h"

#include <cmath>

#include "demo/state.h"

namespace vuk {
namespace {

constexpr float kCrossX = 320, kCrossY = 240;  // the guides' crossing on the page
constexpr long double kHeadLength = 6;         // page pixels
constexpr long double kHeadAngle = 0.45L;      // radians either side of the shaft

PagePoint OnPage(const Vec2& world) {
  return PagePoint{static_cast<float>(kCrossX + world.x), static_cast<float>(kCrossY - world.y)};
}

VelocityArrow ArrowOf(char name, const MovingPoint& point) {
  VelocityArrow arrow;
  arrow.name = name;
  arrow.speed = static_cast<float>(point.speed);
  const Vec2 tip{point.at.x + point.velocity.x / 2, point.at.y + point.velocity.y / 2};
  arrow.at = OnPage(point.at);
  arrow.tip = OnPage(tip);
  // The head: two strokes back from the tip, either side of the shaft (none when still).
  const long double length = std::hypot(point.velocity.x, point.velocity.y);
  arrow.headLeft = arrow.headRight = arrow.tip;
  if (length > 0) {
    const long double back = std::atan2(-point.velocity.y, -point.velocity.x);
    const long double head = std::min(kHeadLength, length / 2);
    for (const int side : {-1, 1}) {
      const long double a = back + side * kHeadAngle;
      const Vec2 end{tip.x + head * std::cos(a), tip.y + head * std::sin(a)};
      (side < 0 ? arrow.headLeft : arrow.headRight) = OnPage(end);
    }
  }
  return arrow;
}

}  // namespace

std::optional<MotionOverlay> OverlayOf(const MomentNumbers& numbers, OverlayPoint which) {
  if (!numbers.motion || !numbers.frame) return std::nullopt;
  const Motion& m = *numbers.motion;
  MotionOverlay overlay;
  overlay.centre = OnPage(m.I);
  overlay.arrows.push_back(ArrowOf('A', m.A));
  overlay.arrows.push_back(ArrowOf('B', m.B));
  const std::optional<MovingPoint>& p = which == OverlayPoint::TruePath ? m.trueP : m.drawnP;
  if (p) overlay.arrows.push_back(ArrowOf('P', *p));
  const Circle& rolling =
      *numbers.frame == MotionFrame::Guides ? m.movingCentrode : m.fixedCentrode;
  overlay.rollingCentre = OnPage(rolling.centre);
  overlay.rollingRadius = static_cast<float>(rolling.radius);
  return overlay;
}

std::vector<TracePoint> TracePoints(const std::uint8_t* page) {
  constexpr int kCyan = 3, kMagenta = 5, kWhite = 15;
  std::vector<TracePoint> points;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const int colour = page[static_cast<std::size_t>(y) * kPageWidth + x];
      if (colour == kCyan || colour == kMagenta) points.push_back({x, y, colour});
    }
  }
  // The moving centrode's points are white, as text is: only the stored ones.
  const int stored = std::min(static_cast<int>(N1.value()), kStoreSize - 1);
  for (int i = 1; i <= stored; ++i) {
    const long x = std::lrint(X1.at(i).value()), y = std::lrint(Y1.at(i).value());
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) continue;
    if (page[static_cast<std::size_t>(y) * kPageWidth + x] == kWhite) {
      points.push_back({static_cast<int>(x), static_cast<int>(y), kWhite});
    }
  }
  return points;
}

}  // namespace vuk
