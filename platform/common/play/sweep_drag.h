// Dragging the drawn rod's end along its path during a sweep, the timeline by the hand: the
// point each position of a sweep draws as the rod's moving end, and the position of a sweep
// whose point lies nearest to where the hand is. In the fixed-centrode sweep and the
// ellipsograph that point is B of the rod drawn at the position (at ANG + T, not the entered
// rod), on the horizontal guide; in the moving-centrode sweep the rod stays where it was
// entered and what moves is the guides' crossing, on the circle with the rod as diameter.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "display/host.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/motion_geometry.h"

namespace vuk {

// The lesson's numbers a sweep's positions follow, as the program stored them.
struct SweepRod {
  float L = 0, ANG = 0, STEP = 0;  // ANG in radians
};

// The sweep parameter T of each position, from 1 to `positions`, as the program's loop
// steps it: ANG first, then T + STEP / 100 rounded to a single each time.
std::vector<float> SweepParameters(const SweepRod& rod, int positions);

// The lesson's rod as the program has stored it, in the state of the moment the run is at.
SweepRod StoredSweepRod();

// The moving end `sweep` draws at the sweep parameter T (`parameter`), in world units (the guides crossing at
// the origin, y upwards, one unit a page pixel).
Vec2 DrawnEnd(const SweepRod& rod, SweepKind sweep, float parameter);
// The drawn end at `moment`, when it is a sweep's position.
std::optional<Vec2> DrawnEndAt(const Moment& moment, const SweepRod& rod);

// The moment among `moments` (those known) of the sweep `moments[near]` is in whose drawn
// end is nearest to `point` (world units): the hand's point is taken to the path the ends
// make, one position to the next, and the nearer end of the stretch it falls on is the
// position. Where the path runs over itself (B goes along its guide and back), stretches as
// near as half a pixel are one: the one nearest `near` in the timeline wins, so that a drag
// goes on along the part of the lesson it is in. Nothing when `near` is not a sweep's
// position.
std::optional<std::size_t> NearestSweepMoment(const std::vector<Moment>& moments,
                                              std::size_t near, const SweepRod& rod,
                                              Vec2 point);

// Whether `moment` is a sweep's position (a single-key wait of the first two sweeps, or an
// ellipsograph position drawn).
bool IsSweepPosition(const Moment& moment);

}  // namespace vuk
