// Tests of the motion's geometry: its laws over a table of rods in both frames (the centre on
// the normals, the velocities the derivatives of the motion, the centrodes touching at I),
// and over the suggested run, against the picture the program draws at the positions a
// lesson is shown at (the rod's angle from its red pixels, the centre on the drawn normals,
// the centrodes' points on their circles).
#include "platform/common/play/motion_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/keys/lesson.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/moment_numbers.h"
#include "platform/common/play/motion_overlay.h"
#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"
// After the lesson's headers: their entry names are the program's variables' names.
#include "demo/state.h"
#include "display/page.h"

namespace vuk {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kDegree = kPi / 180;

long double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
long double Length(Vec2 a) { return std::hypot(a.x, a.y); }
long double Distance(Vec2 a, Vec2 b) { return Length(Minus(a, b)); }
// The angle from `a` to `b` within a turn, in degrees, wrapped to (-180, 180].
long double DegreesApart(long double a, long double b) { return std::remainder(b - a, 360.0L); }

struct Case {
  const char* what;
  MotionInput input;
  MotionFrame frame;
};

const Case kCases[] = {
    {"the suggested rod, first position", {208.8f, 0.2915f, 0.2915f, 100, {}}, MotionFrame::Guides},
    {"past a right angle", {150, 0.4L, 1.5L, 30, {}}, MotionFrame::Guides},
    {"A below the crossing", {150, 0.4L, 2.6L, 150, {}}, MotionFrame::Guides},
    {"a turn and more", {80, 1.2L, 6.9L, 0, {}}, MotionFrame::Guides},
    {"T going back", {120, 0.3L, -0.8L, 60, 70}, MotionFrame::Guides},
    {"the rod's frame, first position", {208.8f, 0.2915f, 0.2915f, {}, {}}, MotionFrame::Rod},
    {"the rod's frame, half a turn on", {208.8f, 0.2915f, 3.3L, 40, {}}, MotionFrame::Rod},
};

// In both frames: A and B on the guides at L cos theta and L sin theta from their crossing, I
// on the normals at A and B, each velocity at right angles to its line to I and as long as
// it, A's along its guide and B's along its own, the true P on the rod at AP from A, and
// the moving centrode inside the fixed one touching it at I.
TEST(MotionGeometry, KeepsTheLawsOfTheMotionInBothFrames) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Motion m = MotionAt(c.input, c.frame);
    const long double l = c.input.L, eps = 1e-9L * l;
    EXPECT_NEAR(Length(m.up), 1, 1e-12L);
    EXPECT_NEAR(Dot(m.up, m.across), 0, 1e-12L);
    EXPECT_NEAR(m.up.x * m.across.y - m.up.y * m.across.x, -1,
                1e-12L);  // across is up turned right
    const Vec2 a = Minus(m.A.at, m.crossing), b = Minus(m.B.at, m.crossing);
    EXPECT_NEAR(Dot(a, m.up), l * std::cos(m.theta), eps);
    EXPECT_NEAR(Dot(a, m.across), 0, eps);
    EXPECT_NEAR(Dot(b, m.across), l * std::sin(m.theta), eps);
    EXPECT_NEAR(Dot(b, m.up), 0, eps);
    EXPECT_NEAR(Dot(Minus(m.I, m.A.at), m.up), 0, eps);      // the normal at A
    EXPECT_NEAR(Dot(Minus(m.I, m.B.at), m.across), 0, eps);  // the normal at B

    std::vector<std::pair<const char*, MovingPoint>> points = {{"A", m.A}, {"B", m.B}};
    if (m.drawnP) points.emplace_back("drawn P", *m.drawnP);
    if (m.trueP) points.emplace_back("true P", *m.trueP);
    for (const auto& [name, p] : points) {
      SCOPED_TRACE(name);
      EXPECT_NEAR(Dot(p.velocity, Minus(p.at, m.I)), 0, eps * l);
      EXPECT_NEAR(p.speed, Distance(p.at, m.I), eps);
      EXPECT_NEAR(p.speed, Length(p.velocity), eps);
    }
    EXPECT_NEAR(Dot(m.A.velocity, m.across), 0, eps);  // A slides along the vertical guide
    EXPECT_NEAR(Dot(m.B.velocity, m.up), 0, eps);      // B along the horizontal one
    if (c.input.AP) {
      ASSERT_TRUE(m.trueP && m.drawnP);
      EXPECT_NEAR(Distance(m.trueP->at, m.A.at), *c.input.AP, eps);
      EXPECT_NEAR(Distance(m.trueP->at, m.B.at), l - *c.input.AP, eps);
    }

    EXPECT_NEAR(Distance(m.fixedCentrode.centre, m.crossing), 0, eps);
    EXPECT_NEAR(m.fixedCentrode.radius, l, eps);
    EXPECT_NEAR(m.movingCentrode.radius, l / 2, eps);
    EXPECT_NEAR(Distance(m.I, m.fixedCentrode.centre), m.fixedCentrode.radius, eps);
    EXPECT_NEAR(Distance(m.I, m.movingCentrode.centre), m.movingCentrode.radius, eps);
    EXPECT_NEAR(Distance(m.fixedCentrode.centre, m.movingCentrode.centre),
                m.fixedCentrode.radius - m.movingCentrode.radius, eps);  // inside, touching
  }
}

// The velocities are the motion's own: in the guides' frame the rod's points move as the
// velocities say when T grows by a little; in the rod's frame the guides' crossing, a point
// of the guides, moves the other way round I.
TEST(MotionGeometry, VelocitiesAreTheDerivativesOfTheMotion) {
  constexpr long double h = 1e-6L;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MotionInput before = c.input, after = c.input;
    before.T -= h;
    after.T += h;
    const Motion m = MotionAt(c.input, c.frame);
    const Motion m0 = MotionAt(before, c.frame), m1 = MotionAt(after, c.frame);
    const auto rate = [&](Vec2 p0, Vec2 p1) {
      return Vec2{(p1.x - p0.x) / (2 * h), (p1.y - p0.y) / (2 * h)};
    };
    const long double tolerance = 1e-5L * c.input.L;
    if (c.frame == MotionFrame::Guides) {
      std::vector<std::pair<Vec2, Vec2>> moved = {{rate(m0.A.at, m1.A.at), m.A.velocity},
                                                  {rate(m0.B.at, m1.B.at), m.B.velocity}};
      if (m.trueP) moved.emplace_back(rate(m0.trueP->at, m1.trueP->at), m.trueP->velocity);
      for (const auto& [seen, said] : moved) {
        EXPECT_NEAR(seen.x, said.x, tolerance);
        EXPECT_NEAR(seen.y, said.y, tolerance);
      }
    } else {
      const Vec2 seen = rate(m0.crossing, m1.crossing), rod = VelocityAbout(m.I, m.crossing);
      EXPECT_NEAR(seen.x, -rod.x, tolerance);
      EXPECT_NEAR(seen.y, -rod.y, tolerance);
      EXPECT_NEAR(Distance(m.A.at, m0.A.at), 0, tolerance);  // the rod stays
    }
  }
}

TEST(MotionGeometry, TurnDegreesWrapsIntoOneTurn) {
  const std::pair<long double, long double> cases[] = {
      {0, 0}, {kPi / 6, 30}, {2 * kPi + kPi / 6, 30}, {-kPi / 2, 270}, {2 * kPi, 0}, {-1e-30L, 0}};
  for (const auto& [radians, degrees] : cases)
    EXPECT_NEAR(TurnDegrees(radians), degrees, 1e-9L) << radians;
}

// --- the suggested run ------------------------------------------------------------------------

Vec2 World(int x, int y) { return {x - 320.0L, 240.0L - y}; }

// The page's pixels of `colour`, in world coordinates, but for those in `except`.
std::vector<std::pair<int, int>> PixelsOf(int colour, const std::vector<bool>* except = nullptr) {
  std::vector<std::pair<int, int>> found;
  const Page& page = TheDisplay().page;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (page.at(x, y) == colour && !(except && (*except)[y * kPageWidth + x]))
        found.emplace_back(x, y);
    }
  }
  return found;
}

// The red line's end points: the two red pixels farthest apart, A the one on the vertical
// guide (its end further along `up` than across it), B the other.
struct Ends {
  Vec2 A, B;
};
Ends RodEnds(const std::vector<std::pair<int, int>>& red, Vec2 crossing, Vec2 up, Vec2 across) {
  std::size_t i0 = 0, i1 = 0;
  long double far = -1;
  for (std::size_t i = 0; i < red.size(); ++i) {
    for (std::size_t j = i + 1; j < red.size(); ++j) {
      const long double d = std::hypot(red[i].first - red[j].first, red[i].second - red[j].second);
      if (d > far) far = d, i0 = i, i1 = j;
    }
  }
  Vec2 a = World(red[i0].first, red[i0].second), b = World(red[i1].first, red[i1].second);
  const auto offGuide = [&](Vec2 p) {
    const Vec2 q = Minus(p, crossing);
    return std::fabs(Dot(q, across)) - std::fabs(Dot(q, up));
  };
  if (offGuide(a) > offGuide(b)) std::swap(a, b);
  return {a, b};
}

// The angle of the rod from A to B measured from the drawn vertical guide, in degrees.
long double DrawnTheta(const Ends& rod, Vec2 up, Vec2 across) {
  const Vec2 d = Minus(rod.A, rod.B);  // (-sin theta, cos theta) in the guides' axes
  return std::atan2(-Dot(d, across), Dot(d, up)) / kDegree;
}

// The moments the tests look at: where a lesson on the suggested values is shown.
const char* const kShown[] = {"base 1",      "base 12",        "base 126",        "rulletta 1",
                              "rulletta 63", "Ellissografo 1", "Ellissografo 60", "end"};

// One moment of the run as the picture shows it.
struct Seen {
  MomentNumbers numbers;
  Ends rod;
  Vec2 up, across, crossing;         // the guides as drawn
  std::vector<Vec2> centrodePoints;  // the centrode's points drawn: the magenta
                                     // pixels, the rulletta's stored points
  std::optional<Vec2> normalsCross;  // the fixed-centrode sweep: where the drawn normals meet
  std::vector<TracePoint> traces;    // the traces' points the page shows
  int magenta = 0;                   // its magenta pixels
};

// The suggested lesson run in process, the picture read at the single-key waits, at the
// first erasure of each ellipsograph position (its rod drawn, its point stored) and at the
// end.
class PictureHost final : public Host {
 public:
  PictureHost()
      : keyboard_({}, LessonTyping(std::get<LessonValues>(ParseLesson("200,60,5,100")), true)),
        enteredRod_(kPageWidth * kPageHeight) {}

  std::map<std::string, Seen> seen;    // by "base 12", "rulletta 1", "Ellissografo 60", "end"
  std::map<int, MomentNumbers> fixed;  // every fixed-centrode position's numbers

  Key WaitKey(KeyWait why) override {
    lesson_.AtWait(why);
    if (why == KeyWait::Entry && lesson_.point().stage == Stage::Entry &&
        lesson_.point().entry == Entry::AP) {
      for (const auto& [x, y] : PixelsOf(4)) enteredRod_[y * kPageWidth + x] = true;
    }
    if (why == KeyWait::SingleKey) Look();
    lines_.clear();
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override { lesson_.Pausing(); }
  void Erasing() override {
    if (!positionComing_) return;
    positionComing_ = false;
    Look();
  }
  void DrawingLine(int x1, int y1, int x2, int y2) override { lines_.push_back({x1, y1, x2, y2}); }
  void ClearStartingDisplay() override {}
  void EntryBegins() override {
    lesson_.EntryBegins();
    keyboard_.EntryBegins();
  }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    lesson_.SweepAt(sweep, position, positions);
    positionComing_ = lesson_.InEllipsograph();
    lines_.clear();
  }
  void AtEnd() {
    lesson_.Ended();
    Look();
  }

 private:
  struct Line {
    int x1, y1, x2, y2;
  };

  void Look() {
    const LessonPoint& point = lesson_.point();
    if (point.stage != Stage::Sweep && point.stage != Stage::End) return;
    Seen s;
    s.numbers = ReadMomentNumbers(point);
    s.up = {0, 1};
    s.across = {1, 0};
    const bool rolling = point.stage == Stage::Sweep && point.sweep == SweepKind::MovingCentrode;
    if (rolling) SeeTheTurnedGuides(s);  // at every position, to keep the guides' sense
    const bool firstSweep = point.stage == Stage::Sweep && point.sweep == SweepKind::FixedCentrode;
    if (firstSweep) fixed[point.position] = s.numbers;
    const char* names[] = {"base", "rulletta", "Ellissografo"};
    const std::string name = point.stage == Stage::End
                                 ? "end"
                                 : std::string(names[static_cast<int>(point.sweep)]) + " " +
                                       std::to_string(point.position);
    if (std::find(std::begin(kShown), std::end(kShown), name) == std::end(kShown)) return;
    const bool ellipse = point.stage == Stage::Sweep && point.sweep == SweepKind::Ellipsograph;
    s.rod = RodEnds(PixelsOf(4, ellipse ? &enteredRod_ : nullptr), s.crossing, s.up, s.across);
    if (rolling) {  // its points are plotted in the current colour, over the first sweep's
      for (int k = 1; k <= static_cast<int>(N1.value()); ++k) {
        s.centrodePoints.push_back({X1.at(k).value() - 320.0L, 240.0L - Y1.at(k).value()});
      }
    } else {
      for (const auto& [x, y] : PixelsOf(5)) s.centrodePoints.push_back(World(x, y));
    }
    if (firstSweep) {
      // The normals are the one brown row and the one brown column.
      std::map<int, int> rows, columns;
      for (const auto& [x, y] : PixelsOf(6)) ++rows[y], ++columns[x];
      const auto most = [](const std::map<int, int>& counts) {
        return std::max_element(counts.begin(), counts.end(),
                                [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
      };
      if (!rows.empty()) s.normalsCross = World(most(columns), most(rows));
    }
    s.traces = TracePoints(TheDisplay().page.pixels.data());
    s.magenta = static_cast<int>(PixelsOf(5).size());
    seen[name] = std::move(s);
  }

  // The rulletta draws the guides from their crossing to B and to A: which way is up on
  // them a picture cannot say, so it is kept from one position to the next, starting from
  // the page's up (the guides turn by T, a few degrees a step).
  void SeeTheTurnedGuides(Seen& s) {
    ASSERT_EQ(lines_.size(), 2u) << "the two guides";
    ASSERT_EQ(lines_[0].x1, lines_[1].x1);
    s.crossing = World(lines_[0].x1, lines_[0].y1);
    const Vec2 toB = Minus(World(lines_[0].x2, lines_[0].y2), s.crossing);
    const Vec2 toA = Minus(World(lines_[1].x2, lines_[1].y2), s.crossing);
    Vec2 up = Length(toA) > Length(toB) ? Vec2{toA.x / Length(toA), toA.y / Length(toA)}
                                        : Vec2{-toB.y / Length(toB), toB.x / Length(toB)};
    if (Dot(up, lastUp_) < 0) up = {-up.x, -up.y};
    lastUp_ = up;
    s.up = up;
    s.across = {up.y, -up.x};
  }

  ScriptedKeyboard keyboard_;
  LessonStatus lesson_;
  std::vector<Line> lines_;
  std::vector<bool> enteredRod_;  // the entered rod's red pixels, under the ellipsograph's rods
  Vec2 lastUp_{0, 1};
  bool positionComing_ = false;
};

class SuggestedRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_ = new PictureHost;
    EXPECT_EQ(RunProgramOn(*host_).kind, EndKind::Normal);
    host_->AtEnd();
  }
  static void TearDownTestSuite() { delete host_; }
  static const Seen& At(const std::string& name) {
    const auto found = host_->seen.find(name);
    if (found == host_->seen.end()) {
      ADD_FAILURE() << "no picture at " << name;
      static const Seen none;
      return none;
    }
    return found->second;
  }
  static PictureHost* host_;
};
PictureHost* SuggestedRun::host_ = nullptr;

// theta is the angle of the red rod from the vertical guide as drawn, within half a degree;
// the centre lies on the normals at the drawn ends (where the drawn normals cross, in the
// first sweep); the numbers' A, B and I are the motion's.
TEST_F(SuggestedRun, ThetaIsTheDrawnRodsAngleAndIIsOnTheNormals) {
  for (const char* name : kShown) {
    SCOPED_TRACE(name);
    const Seen& s = At(name);
    const MomentNumbers& n = s.numbers;
    ASSERT_TRUE(n.theta && n.motion && n.I && n.A && n.B);
    EXPECT_NEAR(DegreesApart(DrawnTheta(s.rod, s.up, s.across), *n.theta), 0, 0.5);
    EXPECT_NEAR(DegreesApart(TurnDegrees(n.motion->theta), *n.theta), 0, 1e-3);
    const Vec2 i = n.motion->I;
    // The red ends may be a pixel in from A and B, where the normals or guides cover them.
    EXPECT_LT(std::fabs(Dot(Minus(i, s.rod.A), s.up)), 2.0) << "off the normal at A";
    EXPECT_LT(std::fabs(Dot(Minus(i, s.rod.B), s.across)), 2.0) << "off the normal at B";
    if (s.normalsCross) {
      EXPECT_LT(Distance(i, *s.normalsCross), 1.0);
    }
    EXPECT_LT(Distance(n.motion->A.at, {n.A->x, n.A->y}), 0.01);
    EXPECT_LT(Distance(n.motion->B.at, {n.B->x, n.B->y}), 0.01);
    EXPECT_LT(Distance(n.motion->crossing, s.crossing), 1.0) << "the guides' crossing";
    const long double turned =
        std::atan2(n.motion->up.x * s.up.y - n.motion->up.y * s.up.x, Dot(n.motion->up, s.up));
    EXPECT_LT(std::fabs(turned), 0.5 * kDegree) << "the guides drawn, turned clockwise by T";
  }
}

// The centrode's points drawn so far (the magenta ones of the first sweep, the white ones of
// the rulletta) lie on the circle the motion gives for it (the fixed centrode on the guides,
// the moving one on the rod), which touches the other at I; in the rulletta the point just
// stored is on the moving centrode but ANG round it from I, as the legend says.
TEST_F(SuggestedRun, TheCentrodesTouchAtIAndCarryTheMagentaPoints) {
  for (const char* name : kShown) {
    SCOPED_TRACE(name);
    const Seen& s = At(name);
    ASSERT_TRUE(s.numbers.motion);
    const Motion& m = *s.numbers.motion;
    const Circle& fixedC = m.fixedCentrode;
    const Circle& movingC = m.movingCentrode;
    EXPECT_NEAR(Distance(m.I, fixedC.centre), fixedC.radius, 1e-3);
    EXPECT_NEAR(Distance(m.I, movingC.centre), movingC.radius, 1e-3);
    EXPECT_NEAR(Distance(fixedC.centre, movingC.centre), fixedC.radius - movingC.radius, 1e-3);
    const bool rolling = s.numbers.frame == MotionFrame::Rod;
    const std::string sweep = std::string(name).substr(0, std::string(name).find(' '));
    if (sweep == "Ellissografo" || sweep == "end") continue;  // both centrodes are on the page
    EXPECT_EQ(s.centrodePoints.empty(), std::string(name) == "base 1");  // plotted after the key
    const Circle& drawn = rolling ? movingC : fixedC;
    for (const Vec2& p : s.centrodePoints) {
      EXPECT_NEAR(Distance(p, drawn.centre), drawn.radius, 1.0) << p.x << ", " << p.y;
    }
    if (rolling) {
      const Vec2 stored{s.numbers.centreOnRod->x, s.numbers.centreOnRod->y};
      const long double l = fixedC.radius;
      EXPECT_NEAR(Distance(stored, movingC.centre), l / 2, 1e-3);
      const long double chord = 2 * (l / 2) * std::sin(ANG.value() / 2);  // ANG round the circle
      EXPECT_NEAR(Distance(stored, m.I), chord, 1e-2);
    }
  }
}

// The first sweep's moment seen from the rod is the rulletta's picture at the same T (both
// sweeps start at ANG and step alike): the same centre on the rod, the guides crossing where
// the rulletta draws them, the same speeds.
TEST_F(SuggestedRun, TheFirstSweepSeenFromTheRodIsTheRullettasPicture) {
  for (int k : {1, 63}) {
    SCOPED_TRACE(k);
    const MomentNumbers& base = host_->fixed.at(k);
    const Seen& rolling = At("rulletta " + std::to_string(k));
    ASSERT_TRUE(base.motionInput && rolling.numbers.motion);
    const Motion seen = MotionAt(*base.motionInput, MotionFrame::Rod);
    EXPECT_LT(Distance(seen.I, rolling.numbers.motion->I), 1e-3);
    EXPECT_LT(Distance(seen.crossing, rolling.crossing), 1.0);
    EXPECT_NEAR(seen.A.speed, MotionAt(*base.motionInput, MotionFrame::Guides).A.speed, 1e-9);
    EXPECT_NEAR(seen.B.speed, rolling.numbers.motion->B.speed, 1e-3);
  }
}

// Each velocity is at right angles to its line to I, A's along the drawn vertical guide and
// B's along the horizontal one; their lengths are as IA : IB : IP; and they are the rates
// at which the program's stored A and B move over the positions either side.
TEST_F(SuggestedRun, VelocitiesFollowTheCentre) {
  for (const char* name : kShown) {
    SCOPED_TRACE(name);
    const Seen& s = At(name);
    ASSERT_TRUE(s.numbers.motion && s.numbers.speedA && s.numbers.speedB);
    const Motion& m = *s.numbers.motion;
    std::vector<MovingPoint> points = {m.A, m.B};
    if (m.drawnP) points.push_back(*m.drawnP);
    for (const MovingPoint& p : points) {
      const long double cosine =
          Dot(p.velocity, Minus(p.at, m.I)) / (p.speed * Distance(p.at, m.I));
      EXPECT_LT(std::fabs(cosine), std::sin(kDegree));
    }
    EXPECT_LT(std::fabs(Dot(m.A.velocity, s.across)), std::sin(kDegree) * m.A.speed);
    EXPECT_LT(std::fabs(Dot(m.B.velocity, s.up)), std::sin(kDegree) * m.B.speed);
    EXPECT_NEAR(*s.numbers.speedA / *s.numbers.speedB,
                Distance(m.A.at, m.I) / Distance(m.B.at, m.I), 0.02 * m.A.speed / m.B.speed);
    if (m.drawnP) {
      ASSERT_TRUE(s.numbers.speedP);
      EXPECT_NEAR(*s.numbers.speedP / *s.numbers.speedA,
                  Distance(m.drawnP->at, m.I) / Distance(m.A.at, m.I),
                  0.02 * m.drawnP->speed / m.A.speed);
    }
  }
  const std::map<int, MomentNumbers>& fixed = host_->fixed;
  for (int k : {2, 12, 100}) {
    SCOPED_TRACE(k);
    const MomentNumbers &before = fixed.at(k - 1), &now = fixed.at(k), &after = fixed.at(k + 1);
    const long double dt = (*after.T - *before.T) * kDegree;
    const Motion& m = *now.motion;
    EXPECT_NEAR((after.A->y - before.A->y) / dt, m.A.velocity.y, 0.01 * m.A.speed);
    EXPECT_NEAR((after.B->x - before.B->x) / dt, m.B.velocity.x, 0.01 * m.B.speed);
  }
}

// The overlay over the page: each arrow starts at its point, is half its velocity long and
// at right angles to its line to the centre, A's and B's at the drawn rod's ends; the arrows'
// lengths are as IA : IB : IP; the rolling centrode passes through the centre and, on the
// guides, touches the fixed one there from inside.
TEST_F(SuggestedRun, TheOverlayDrawsTheVelocitiesAndTheRollingCentrode) {
  const auto world = [](PagePoint p) { return Vec2{p.x - 320.0L, 240.0L - p.y}; };
  for (const char* name : kShown) {
    SCOPED_TRACE(name);
    const Seen& s = At(name);
    for (const OverlayPoint which : {OverlayPoint::DrawnPath, OverlayPoint::TruePath}) {
      const std::optional<MotionOverlay> overlay = OverlayOf(s.numbers, which);
      ASSERT_TRUE(overlay);
      const Motion& m = *s.numbers.motion;
      const Vec2 I = world(overlay->centre);
      EXPECT_LT(Distance(I, m.I), 0.01);
      ASSERT_EQ(overlay->arrows.size(), m.drawnP ? 3u : 2u);
      for (const VelocityArrow& arrow : overlay->arrows) {
        SCOPED_TRACE(arrow.name);
        const Vec2 at = world(arrow.at), shaft = Minus(world(arrow.tip), at);
        const long double toI = Distance(at, I);
        EXPECT_NEAR(Length(shaft), toI / 2, 0.02 * toI);
        EXPECT_LT(std::fabs(Dot(shaft, Minus(at, I))) / (Length(shaft) * toI),
                  std::sin(kDegree));
        EXPECT_NEAR(arrow.speed, toI, 0.02 * toI);
        const Vec2 end = arrow.name == 'A' ? s.rod.A : s.rod.B;
        if (arrow.name != 'P') {
          EXPECT_LT(Distance(at, end), 2.5) << "off the drawn rod's end";
        }
      }
      const long double r = overlay->rollingRadius;
      const Vec2 centre = world(overlay->rollingCentre);
      EXPECT_NEAR(Distance(centre, I), r, 1.0) << "the rolling centrode misses I";
      if (*s.numbers.frame == MotionFrame::Guides) {
        EXPECT_NEAR(r, *s.numbers.L / 2, 0.01);
        EXPECT_NEAR(Length(centre) + r, *s.numbers.L, 1.0) << "not inside, touching at I";
      } else {
        EXPECT_NEAR(r, *s.numbers.L, 0.01) << "the fixed centrode seen from the rod";
      }
    }
  }
}

// The traces' points: every magenta pixel, and of the white ones only the moving centrode's
// stored points, never the text.
TEST_F(SuggestedRun, TheTracePointsAreTheCentresThePathAndTheStoredPointsOnly) {
  for (const char* name : {"base 126", "rulletta 63", "end"}) {
    SCOPED_TRACE(name);
    const Seen& s = At(name);
    int magenta = 0, white = 0;
    for (const TracePoint& p : s.traces) {
      magenta += p.colour == 5;
      if (p.colour == 15) {
        ++white;
        // Row 1 holds the YA prompt's white text and no point of the circle on the rod.
        EXPECT_GE(p.y, 16) << "a point in the first text row: " << p.x << ", " << p.y;
      }
    }
    EXPECT_EQ(magenta, s.magenta);
    if (std::string(name) != "base 126") {
      EXPECT_GT(white, 10);
    }
  }
}

}  // namespace
}  // namespace vuk
