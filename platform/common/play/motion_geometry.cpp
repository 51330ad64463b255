#include "platform/common/play/motion_geometry.h"

#include <cmath>

namespace vuk {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(long double k, Vec2 a) { return {k * a.x, k * a.y}; }

// The rigid motion that takes the guides' frame to the one drawn: in the rod's frame the rod
// at theta is turned back by T onto the entered rod, A onto A.
struct Placing {
  long double c = 1, s = 0;  // cos and sin of the turn
  Vec2 from, to;             // a point and where it goes
  Vec2 Point(Vec2 p) const { return Vector(p - from) + to; }
  Vec2 Vector(Vec2 v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
};

MovingPoint Moving(Vec2 centre, Vec2 at) {
  const Vec2 v = VelocityAbout(centre, at);
  return {at, v, std::hypot(v.x, v.y)};
}

}  // namespace

Vec2 VelocityAbout(Vec2 centre, Vec2 point) { return {-(point.y - centre.y), point.x - centre.x}; }

long double TurnDegrees(long double radians) {
  long double degrees = std::fmod(radians * 180 / kPi, 360.0L);
  if (degrees < 0) degrees += 360;
  return degrees >= 360 ? 0 : degrees;
}

Motion MotionAt(const MotionInput& in, MotionFrame frame) {
  const long double l = in.L, theta = in.ANG + in.T;
  const long double c = std::cos(theta), s = std::sin(theta);
  Placing place;  // the guides' frame as it is
  if (frame == MotionFrame::Rod) {
    place = {std::cos(in.T), -std::sin(in.T), {0, l * c}, {0, l * std::cos(in.ANG)}};
  }
  Motion m;
  m.theta = theta;
  m.crossing = place.Point({0, 0});
  m.up = place.Vector({0, 1});
  m.across = place.Vector({1, 0});
  const Vec2 a = place.Point({0, l * c}), b = place.Point({l * s, 0});
  m.I = place.Point({l * s, l * c});
  m.A = Moving(m.I, a);
  m.B = Moving(m.I, b);
  if (in.AP || in.CP) {
    const long double cp = in.CP ? *in.CP : std::cos(in.ANG) * *in.AP;
    m.drawnP = Moving(m.I, place.Point({(l - cp) * std::sin(in.T), cp * std::cos(in.T)}));
  }
  if (in.AP && l != 0) m.trueP = Moving(m.I, a + (*in.AP / l) * (b - a));
  m.fixedCentrode = {m.crossing, l};
  m.movingCentrode = {0.5L * (a + b), l / 2};
  return m;
}

}  // namespace vuk
