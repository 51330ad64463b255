#include "platform/window/sweep_drag_mouse.h"

#include <algorithm>
#include <cmath>

#include "display/page.h"
#include "platform/common/play/sweep_drag.h"

namespace vuk {
namespace {

// How near the end a press takes it, in page pixels: a hand's reach on the smallest window.
constexpr double kReach = 10;

Vec2 World(PagePoint at) { return {at.x - kPageWidth / 2.0, kPageHeight / 2.0 - at.y}; }

}  // namespace

PagePoint PagePointOf(const ViewRect& page, int x, int y) {
  return {static_cast<float>((x - page.x + 0.5) * kPageWidth / std::max(page.w, 1)),
          static_cast<float>((y - page.y + 0.5) * kPageHeight / std::max(page.h, 1))};
}

bool OnDrawnEnd(const Player& player, PagePoint at) {
  if (player.moments().empty()) return false;
  const std::optional<Vec2> end = DrawnEndAt(player.At(), StoredSweepRod());
  if (!end) return false;
  const Vec2 hand = World(at);
  return std::hypot(hand.x - end->x, hand.y - end->y) <= kReach;
}

std::optional<std::size_t> DraggedEndMoment(const Player& player, PagePoint at) {
  const std::optional<std::size_t> moment =
      NearestSweepMoment(player.moments(), player.target(), StoredSweepRod(), World(at));
  if (!moment || *moment == player.target()) return std::nullopt;
  return moment;
}

}  // namespace vuk
