// What a host draws over the page to show the meaning of the motion at a moment, in the
// page's own pixel coordinates (x to the right, y down, the guides crossing at 320, 240):
// the lines from the instantaneous centre to A, B and P with each point's velocity as an
// arrow half its speed long (the rod turning at 1 rad per unit of time, so |v| is the distance
// to the centre); the other centrode rolling with the rod (the moving one, touching the fixed
// one at the centre, where the guides stay; the fixed one as the rod sees it in the moving-
// centrode sweep); and the points of the traces on the page, for a host that draws them
// larger. Nothing here draws or changes the page.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "display/page.h"
#include "platform/common/play/moment_numbers.h"

namespace vuk {

struct PagePoint {
  float x = 0, y = 0;
};

// A point of the rod with its velocity: the line from the centre to `at`, and the arrow from
// `at` to `tip` (half the velocity) with its head's two strokes ending at `tip`.
struct VelocityArrow {
  char name = 'A';  // 'A', 'B' or 'P'
  PagePoint at, tip, headLeft, headRight;
  float speed = 0;  // |v| in page pixels per unit of time
};

struct MotionOverlay {
  PagePoint centre;                    // the instantaneous centre I
  std::vector<VelocityArrow> arrows;   // A, B and, once AP is known, P
  PagePoint rollingCentre;             // the centrode that rolls: the moving one on the guides,
  float rollingRadius = 0;             // the fixed one seen from the rod
};

// Which P the arrows take once AP is known: the point of the cyan path the program draws, or
// the rod's point at distance AP from A (when its true path is shown).
enum class OverlayPoint { DrawnPath, TruePath };

// The overlay of the moment `numbers` tells, where it has a rod in motion (a sweep or the end).
std::optional<MotionOverlay> OverlayOf(const MomentNumbers& numbers, OverlayPoint which);

// A point of a trace on the page, with its colour.
struct TracePoint {
  int x = 0, y = 0;
  int colour = 0;
};

// The traces' points on a page of colour numbers (640 x 480, row by row): the instantaneous
// centres (magenta) and the path's points (cyan), which only they are drawn in, and the moving
// centrode's stored points where the page shows them white.
std::vector<TracePoint> TracePoints(const std::uint8_t* page);

}  // namespace vuk
