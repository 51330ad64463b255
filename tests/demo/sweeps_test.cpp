// The three sweeps as counts and values: positions per STEP, the first and the last value of
// T, and the stores they fill.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/text.h"
#include "support/demo_run.h"
#include "support/end_of.h"

namespace vuk {
namespace {

// The lengths of the sweeps told to the host: positions 1, 2, ... of each, every report of a
// sweep giving the same count, which must be its length. Sweeps without a position tell
// nothing; the table's have none only after the others.
std::vector<int> SweepLengths(const std::vector<FakeHost::SweepReport>& reports) {
  std::vector<int> lengths(3), counts(3);
  int last = 0;
  for (const FakeHost::SweepReport& r : reports) {
    const int sweep = static_cast<int>(r.sweep);
    if (r.position == 1) counts[sweep] = r.positions;
    if (sweep < last || r.position != ++lengths[sweep] || r.positions != counts[sweep]) {
      ADD_FAILURE() << "report " << r.position << " of " << r.positions << " of sweep " << sweep
                    << " out of order";
      return {};
    }
    last = sweep;
  }
  EXPECT_EQ(counts, lengths);
  return lengths;
}

TEST(DemoSweeps, PositionsPerStep) {
  struct Case {
    const char* step;
    int fixed, moving, ellipse;
  } cases[] = {
      {"5", 126, 63, 126},  {"8", 79, 40, 79},   {"3", 210, 105, 210},
      {"2.1", 300, 150, 300}, {"1", 629, 315, 629},
      {"629", 1, 1, 1},     // above 200 x PG: one position, at T = ANG
      {"0", 1, 1, 1},       // T cannot advance: one position, and the program still ends
      {"-5", 0, 0, 0},      // every sweep ends at its first test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    FakeHost host;
    const DemoResult r = RunDemo(host, std::string("200\n60\n") + c.step + "\n100\n");
    ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
    EXPECT_EQ(r.Waits(Phase::Introduction), 1);
    EXPECT_EQ(r.Waits(Phase::FixedCentrode), c.fixed);
    EXPECT_EQ(r.Waits(Phase::MovingCentrode), c.moving);
    EXPECT_EQ(N1, Single(c.moving));
    EXPECT_EQ(N2, Single(c.ellipse));
    EXPECT_EQ(AP, Single(100));  // asked even when no position follows
    // Every stored entry is written, nothing past the count.
    for (int i = 1; i <= c.moving; ++i) ASSERT_NE(X1.at(i), Single(0)) << "X1 " << i;
    for (int i = 1; i <= c.ellipse; ++i) ASSERT_NE(Y2.at(i), Single(0)) << "Y2 " << i;
    EXPECT_EQ(X1.at(c.moving + 1), Single(0));
    EXPECT_EQ(X2.at(c.ellipse + 1), Single(0));
    EXPECT_EQ(X1.at(0), Single(0));
    EXPECT_EQ(Y1.at(0), Single(0));
    // The host is told every position of each sweep by name, in the sweeps' order, each
    // sweep's count known from its first position.
    EXPECT_EQ(host.entriesBegun, 4);
    EXPECT_EQ(SweepLengths(host.sweepReports), (std::vector<int>{c.fixed, c.moving, c.ellipse}));
  }
}

// T at every wait of the two waiting sweeps: ANG first, then each value the last plus the
// increment in single precision, the last one within the limit and the next one past it.
TEST(DemoSweeps, TStartsAtAngAndEndsOnTheFirstValuePastTheLimit) {
  FakeHost host;
  std::vector<Single> fixedT, movingT;
  const DemoResult r = RunDemo(host, kSuggested, [&](Phase phase) {
    if (phase == Phase::FixedCentrode) fixedT.push_back(T);
    if (phase == Phase::MovingCentrode) movingT.push_back(T);
  });
  ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
  const Single step = Round(STEP / 100);
  struct Sweep {
    const char* name;
    const std::vector<Single>& values;
    Single limit;
  } sweeps[] = {
      {"fixed centrode", fixedT, Round(2 * PG + ANG)},
      {"moving centrode", movingT, Round(ANG + PG)},
  };
  for (const Sweep& s : sweeps) {
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.values.empty());
    EXPECT_EQ(s.values.front(), ANG);
    for (std::size_t k = 1; k < s.values.size(); ++k)
      ASSERT_EQ(s.values[k], Round(s.values[k - 1] + step)) << k;
    EXPECT_LE(s.values.back(), s.limit);
    EXPECT_GT(Round(s.values.back() + step), s.limit);
  }
  // The ellipsograph waits for nothing: its first point is that of T = ANG, and T ends on
  // the value past its limit that single-precision steps from ANG reach.
  Single xs, ys;
  Let(xs) = ((L - CP) * SIN(ANG)) + X0;
  Let(ys) = 480 - ((COS(ANG) * CP) + Y0);
  EXPECT_EQ(X2.at(1), xs);
  EXPECT_EQ(Y2.at(1), ys);
  const Single limit = Round(2 * PG + ANG);
  Single t = ANG;
  int positions = 0;
  for (; t <= limit; t = Round(t + step)) ++positions;
  EXPECT_EQ(positions, 126);
  EXPECT_EQ(T, t);
}

// The stored points lie on their curves: the moving centrode on the circle with diameter AB,
// the path of P on the ellipse with half-axes L - CP and CP (to the rounding of singles).
TEST(DemoSweeps, StoredPointsLieOnTheirCurves) {
  FakeHost host;
  const DemoResult r = RunDemo(host, "200\n60\n1\n100\n");
  ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
  ASSERT_EQ(N1, Single(315));
  ASSERT_EQ(N2, Single(629));
  const double l = L.value(), cp = CP.value();
  const double cx = 320 + 60 / 2.0, cy = 240 - 200 / 2.0;
  for (int i = 1; i < 315; ++i) {  // entry N1 is the closing overlay's
    const double d = std::hypot(X1.at(i).value() - cx, Y1.at(i).value() - cy);
    ASSERT_NEAR(d, l / 2, 0.01) << "X1/Y1 " << i;
  }
  for (int i = 1; i <= 629; ++i) {
    const double x = (X2.at(i).value() - 320) / (l - cp), y = (240 - Y2.at(i).value()) / cp;
    ASSERT_NEAR(x * x + y * y, 1, 1e-4) << "X2/Y2 " << i;
  }
}

// The stores have 32768 entries: a subscript past 32767 stops in its conversion to a 16-bit
// index, before any entry is touched.
TEST(DemoSweeps, StoresStopPastTheirLastEntry) {
  FakeHost host;
  host.Type("\n");  // the key of the error stop
  BindDisplay(host);
  ResetSharedState();
  SetScreenMode(12);
  X2(Single(32767)) = Single(5);
  EXPECT_EQ(X2.at(32767), Single(5));
  EXPECT_EQ(EndOf([] { X2(Single(32768)) = Single(5); }), "Overflow");
}

}  // namespace
}  // namespace vuk
