// Whole runs of the demonstration with the stores redrawn through their pixels, against the
// same runs with every redraw plotting each of its points: the same page at every key wait
// and at the end, the same state, and each redraw checked against the plain one as it goes.
//
// RedrawPlot watches the program's redraws (WatchStorePlots) for the whole test program, so
// every redraw comes here first; outside these tests it goes straight on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "demo/state.h"
#include "demo/store_pixels.h"
#include "support/demo_run.h"
#include "display/lines.h"
#include "display/page.h"
#include "support/page_hash.h"

namespace vuk {
namespace {

enum class Redraws {
  AsTheyAre,     // StorePixels::Plot alone
  PointByPoint,  // PlotPoint at every entry instead, as the plain loop does
  Checked,       // StorePixels::Plot, compared with PointByPoint at every `checkEvery`-th
                 // call and at every call that nears the store's end
};
Redraws redraws = Redraws::AsTheyAre;
long checkEvery = 1;
long calls = 0;
long checked = 0;

// The point would stop PlotPoint: a coordinate that does not round into 32 bits (NaN too).
// A single below 2^31 in magnitude rounds to at most 2^31 - 1; of the others only -2^31 fits.
bool Stops(Single s) {
  const float v = s.value();
  return !(std::fabs(v) < 2147483648.0f || v == -2147483648.0f);
}

// Entries 1 to n as the redraw rule plots them, up to the one that stops (which RedrawStore
// then plots itself, stopping as the plain loop does).
int PointByPoint(const Single* xs, const Single* ys, int n, int colour) {
  for (int k = 1; k <= n; ++k) {
    if (Stops(xs[k]) || Stops(ys[k])) return k - 1;
    PlotPoint(xs[k], ys[k], colour);
  }
  return n;
}

int Checked(StorePixels& pixels, const Single* xs, const Single* ys, int n, int colour) {
  Page& page = TheDisplay().page;
  static Page before, after;
  before = page;
  const int plotted = pixels.Plot(xs, ys, n, colour);
  after = page;
  page = before;
  const int expected = PointByPoint(xs, ys, n, colour);
  ++checked;
  EXPECT_EQ(plotted, expected) << "redraw " << calls << " of " << n << " entries";
  EXPECT_TRUE(page.pixels == after.pixels) << "redraw " << calls << " of " << n << " entries";
  page = after;
  return plotted;
}

int RedrawPlot(StorePixels& pixels, const Single* xs, const Single* ys, int n, int colour) {
  ++calls;
  if (redraws == Redraws::PointByPoint) return PointByPoint(xs, ys, n, colour);
  if (redraws == Redraws::Checked && (calls % checkEvery == 0 || n > PointStore::kSize - 64))
    return Checked(pixels, xs, ys, n, colour);
  return pixels.Plot(xs, ys, n, colour);
}

// Every redraw of this test program goes through RedrawPlot.
const bool watching = (WatchStorePlots(RedrawPlot), true);

// What a run shows and leaves: the page at each key wait from the moving centrode on (those
// before it come before any redraw), the page at the end, every variable and store entry.
struct Record {
  std::vector<std::uint64_t> waits;
  Page last;
  EndKind end = EndKind::Normal;
  std::string message;
  std::vector<std::uint32_t> state;  // the bits of every single, the stores' entries included
  std::string lastKey;
};

Record Play(const std::string& entries, Redraws how) {
  redraws = how;
  calls = 0;
  FakeHost host;
  Record r;
  const DemoResult result = RunDemo(host, entries, [&](Phase phase) {
    if (phase == Phase::MovingCentrode) r.waits.push_back(PageHash(ThePage()));
  });
  redraws = Redraws::AsTheyAre;
  r.last = ThePage();
  r.end = result.end.kind;
  r.message = result.end.message;
  for (const NamedSingle& s : kSharedSingles) r.state.push_back(std::bit_cast<std::uint32_t>(*s.variable));
  for (const PointStore* store : {&X1, &Y1, &X2, &Y2})
    for (int k = 0; k < PointStore::kSize; ++k) r.state.push_back(std::bit_cast<std::uint32_t>(store->at(k)));
  r.lastKey = LASTKEY;
  return r;
}

struct DemoRun {
  const char* name;
  std::string entries;  // YA, XB, STEP and AP, each with its Enter
  EndKind end;
  long checkEvery;  // in the checked run: every redraw, or a sample of a long run's
};

void ExpectSameRuns(const DemoRun& run) {
  SCOPED_TRACE(run.name);
  const Record plain = Play(run.entries, Redraws::PointByPoint);
  checkEvery = run.checkEvery;
  checked = 0;
  const Record store = Play(run.entries, Redraws::Checked);
  EXPECT_GT(checked, 0) << "no redraw was checked";
  EXPECT_EQ(plain.end, run.end) << plain.message;
  EXPECT_EQ(store.end, plain.end);
  EXPECT_EQ(store.message, plain.message);
  ASSERT_EQ(store.waits.size(), plain.waits.size());
  for (std::size_t k = 0; k < plain.waits.size(); ++k)
    ASSERT_EQ(store.waits[k], plain.waits[k]) << "the page at moving-centrode wait " << k + 1;
  EXPECT_TRUE(store.last.pixels == plain.last.pixels) << "the page at the end";
  EXPECT_TRUE(store.state == plain.state) << "the state at the end";
  EXPECT_EQ(store.lastKey, plain.lastKey);
}

TEST(RedrawRuns, EverySweepAsWithThePlainRedraw) {
  const DemoRun runs[] = {
      {"the suggested values", kSuggested, EndKind::Normal, 1},
      {"STEP 8", "200\n60\n8\n150\n", EndKind::Normal, 1},
      {"STEP 1: stores past 300 entries", "200\n60\n1\n100\n", EndKind::Normal, 1},
      {"STEP 0.3: many entries on each pixel", "100\n30\n0.3\n50\n", EndKind::Normal, 1},
      {"one position", "200\n60\n400\n100\n", EndKind::Normal, 1},
      {"STEP 0: one position", "200\n60\n0\n100\n", EndKind::Normal, 1},
      {"a negative STEP: no position", "200\n60\n-5\n100\n", EndKind::Normal, 1},
      {"AP 0: the path on the horizontal axis", "200\n60\n5\n0\n", EndKind::Normal, 1},
      {"AP = L", "300\n400\n5\n500\n", EndKind::Normal, 1},
      {"YA below 0", "-150\n80\n4\n60\n", EndKind::Normal, 1},
      {"XB 0", "200\n0\n5\n100\n", EndKind::Normal, 1},
      {"points far off the page", "10000\n3333\n7\n5000\n", EndKind::Normal, 1},
  };
  for (const DemoRun& run : runs) ExpectSameRuns(run);
}

// A STEP so small that the store of the path of P fills up: its redraws plot up to all 32767
// entries before the next subscript stops the program ("Overflow"). The moving-centrode store
// has 16450 entries by then. A long run: the plain redraw plots 6.7 * 10^8 points in it, so
// the checked run compares only a sample of its redraws, and the last ones, with the plain.
TEST(RedrawRuns, StoreAtItsEndAsWithThePlainRedraw) {
  ExpectSameRuns({"the store of the path of P", "200\n60\n0.0191\n100\n", EndKind::Error, 997});
  EXPECT_EQ(N1, Single(16450));
  EXPECT_EQ(N2, Single(32768));
  EXPECT_EQ(I, Single(32768));
}

// A rod so long that a stored point lies past the 32-bit range while every line drawn before
// it still fits: its redraw stops the program with I on it, the points before it plotted.
TEST(RedrawRuns, StoredPointThatStopsAsWithThePlainRedraw) {
  ExpectSameRuns({"the first moving-centrode point", "-1.82e9\n-1.22e9\n150\n0\n",
                  EndKind::Error, 1});
  EXPECT_EQ(N1, Single(1));
  EXPECT_EQ(N2, Single(0));
  EXPECT_EQ(I, Single(1));
  EXPECT_GE(std::fabs(Y1.at(1).value()), 2147483648.0f);

  ExpectSameRuns({"the second point of the path of P", "1.31e9\n1.82e9\n400\n0\n",
                  EndKind::Error, 1});
  EXPECT_EQ(N2, Single(2));
  EXPECT_EQ(I, Single(2));
  EXPECT_GE(std::fabs(X2.at(2).value()), 2147483648.0f);
}

TEST(RedrawRuns, RandomParametersAsWithThePlainRedraw) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> ya(20, 400), xb(0, 300), step(0.4f, 15), ap(0, 1);
  for (int k = 0; k < 12; ++k) {
    const Single y = Single::Of(random() % 4 == 0 ? -ya(random) : ya(random));
    const Single x = Single::Of(random() % 4 == 0 ? -xb(random) : xb(random));
    const Single s = Single::Of(step(random));
    const Single a = Single::Of(std::fabs(y.value()) * ap(random));  // AP <= |YA| <= L
    const std::string entries = Typed(y) + "\n" + Typed(x) + "\n" + Typed(s) + "\n" + Typed(a) + "\n";
    ExpectSameRuns({entries.c_str(), entries, EndKind::Normal, 1});
  }
}

}  // namespace
}  // namespace vuk
