// The geometry of the rod's motion at one moment, as pure functions of the lesson's numbers:
// the rod's ends, the instantaneous centre, the point P, the velocities of those points and
// the two centrodes, in the guides' frame or in the rod's. Nothing here reads the program's
// state; the numbers of a moment (moment_numbers.h) call it with the values stored.
//
// Units are the page's pixels, y upwards. The rod has length L and stands at the angle
// theta from the vertical guide: A = (0, L cos theta) on the vertical guide, B = (L sin theta, 0)
// on the horizontal one. The program draws the rod of a sweep's position at theta = ANG + T
// (T starts at ANG, so its first rod stands at 2 ANG).
//
// Velocities take the rod's angular speed as 1 rad per unit of time with theta growing (the
// sense the sweeps run): a point X of the rod moves with v = k x (X - I), perpendicular to its
// line to I, |v| = |X - I|; so |vA| : |vB| : |vP| = IA : IB : IP.
#pragma once

#include <optional>

namespace vuk {

struct Vec2 {
  long double x = 0, y = 0;
};

struct Circle {
  Vec2 centre;
  long double radius = 0;
};

// Where a moment's picture is drawn from.
enum class MotionFrame {
  // The guides stay, the rod moves (the fixed-centrode sweep, the ellipsograph, the end): the
  // origin at the guides' crossing, the vertical guide upwards.
  Guides,
  // The rod stays where it was entered and the guides turn about it clockwise by T (the
  // moving-centrode sweep): the page's axes, the rod from (0, L cos ANG) to (L sin ANG, 0);
  // the guides cross at `crossing`. The velocities are the rod's relative to the guides.
  Rod,
};

struct MotionInput {
  long double L = 0;
  long double ANG = 0;            // radians: the entered rod's angle from the vertical
  long double T = 0;              // radians: the program's sweep parameter; theta = ANG + T
  std::optional<long double> AP;  // once entered: P at distance AP from A
  std::optional<long double> CP;  // the cyan path's CP as stored; AP cos ANG when not given
};

// A point of the moving plane (the rod's) with its velocity.
struct MovingPoint {
  Vec2 at;
  Vec2 velocity;
  long double speed = 0;  // |velocity| = its distance to I
};

struct Motion {
  long double theta = 0;  // radians, ANG + T as it is (not reduced to a turn)
  Vec2 crossing;          // the guides' crossing: the origin in MotionFrame::Guides
  Vec2 up, across;        // unit vectors along the vertical and the horizontal guide
  MovingPoint A, B;
  Vec2 I;  // the instantaneous centre: where the normals to the guides at A and B meet
  // With AP: the point whose path the program draws in cyan, ((L - CP) sin T, CP cos T) in
  // the guides' frame with CP = AP cos ANG (not a fixed point of the rod: its velocity here is
  // that of the rod's point under it at this moment), and the true P, the rod's point at
  // distance AP from A.
  std::optional<MovingPoint> drawnP, trueP;
  Circle fixedCentrode;   // radius L about the guides' crossing: the path of I on the guides
  Circle movingCentrode;  // the circle on AB as diameter: the path of I on the rod
};

// The motion at `input` drawn in `frame`.
Motion MotionAt(const MotionInput& input, MotionFrame frame);

// The velocity of the rod's point at `point` for the centre `centre`: k x (point - centre).
Vec2 VelocityAbout(Vec2 centre, Vec2 point);

// Degrees in [0, 360) of an angle in radians.
long double TurnDegrees(long double radians);

}  // namespace vuk
