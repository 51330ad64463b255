#include "platform/common/play/sweep_drag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "demo/state.h"

namespace vuk {
namespace {

// Stretches of the path this near to the best one are taken as as near: a page pixel is the
// finest a hand can point at.
constexpr long double kSameDistance = 0.5L;

struct Stretch {
  long double distance = 0;
  std::size_t moment = 0;  // the nearer end's
};

long double Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The hand's point taken to the stretch from `a` to `b`: how far it is, and whether it falls
// nearer `b`.
std::pair<long double, bool> Onto(Vec2 a, Vec2 b, Vec2 point) {
  const long double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  long double u = 0;
  if (length2 > 0) u = std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / length2,
                                  0.0L, 1.0L);
  return {Distance({a.x + u * dx, a.y + u * dy}, point), u > 0.5L};
}

std::size_t Apart(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

}  // namespace

bool IsSweepPosition(const Moment& moment) {
  return moment.point.stage == Stage::Sweep &&
         (moment.kind == MomentKind::SingleKeyWait ||
          moment.kind == MomentKind::EllipsographPosition);
}

std::vector<float> SweepParameters(const SweepRod& rod, int positions) {
  std::vector<float> t;
  t.reserve(static_cast<std::size_t>(std::max(positions, 0)));
  const float step = static_cast<float>(static_cast<long double>(rod.STEP) / 100);
  float at = rod.ANG;
  for (int k = 0; k < positions; ++k) {
    t.push_back(at);
    at = static_cast<float>(static_cast<long double>(at) + step);
  }
  return t;
}

Vec2 DrawnEnd(const SweepRod& rod, SweepKind sweep, float parameter) {
  const MotionInput input{rod.L, rod.ANG, parameter, {}, {}};
  if (sweep == SweepKind::MovingCentrode) return MotionAt(input, MotionFrame::Rod).crossing;
  // The program stores B's abscissa as a single.
  const Vec2 b = MotionAt(input, MotionFrame::Guides).B.at;
  return {static_cast<float>(b.x), 0};
}

SweepRod StoredSweepRod() { return {L.value(), ANG.value(), STEP.value()}; }

std::optional<Vec2> DrawnEndAt(const Moment& moment, const SweepRod& rod) {
  if (!IsSweepPosition(moment)) return std::nullopt;
  const std::vector<float> t = SweepParameters(rod, std::max(moment.point.position, 1));
  return DrawnEnd(rod, moment.point.sweep, t.back());
}

std::optional<std::size_t> NearestSweepMoment(const std::vector<Moment>& moments,
                                              std::size_t near, const SweepRod& rod,
                                              Vec2 point) {
  if (near >= moments.size() || !IsSweepPosition(moments[near])) return std::nullopt;
  const SweepKind sweep = moments[near].point.sweep;
  // The sweep's positions known, by position; they come in the order of the lesson.
  std::vector<std::size_t> byPosition;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const Moment& m = moments[i];
    if (!IsSweepPosition(m) || m.point.sweep != sweep) continue;
    const auto k = static_cast<std::size_t>(std::max(m.point.position, 1));
    if (byPosition.size() < k) byPosition.resize(k, moments.size());
    byPosition[k - 1] = i;
  }
  const std::vector<float> t = SweepParameters(rod, static_cast<int>(byPosition.size()));
  std::vector<Stretch> stretches;
  Vec2 before;
  bool joined = false;  // the position before is known: a stretch of the path ends here
  std::size_t beforeMoment = 0;
  for (std::size_t k = 0; k < byPosition.size(); ++k) {
    if (byPosition[k] == moments.size()) {  // not known: the path breaks there
      joined = false;
      continue;
    }
    const Vec2 end = DrawnEnd(rod, sweep, t[k]);
    if (!joined) {
      stretches.push_back({Distance(end, point), byPosition[k]});
    } else {
      const auto [distance, nearerEnd] = Onto(before, end, point);
      stretches.push_back({distance, nearerEnd ? byPosition[k] : beforeMoment});
    }
    before = end;
    joined = true;
    beforeMoment = byPosition[k];
  }
  if (stretches.empty()) return std::nullopt;
  long double best = std::numeric_limits<long double>::infinity();
  for (const Stretch& s : stretches) best = std::min(best, s.distance);
  std::optional<std::size_t> chosen;
  for (const Stretch& s : stretches) {
    if (s.distance > best + kSameDistance) continue;
    if (!chosen || Apart(s.moment, near) < Apart(*chosen, near)) chosen = s.moment;
  }
  return chosen;
}

}  // namespace vuk
