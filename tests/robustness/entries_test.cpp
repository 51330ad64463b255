// Hostile entries over the whole program: YA, XB, STEP and AP taken from zeros, denormals,
// huge and negative values, each run bounded; it ends normally or stops with its message.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "demo/phases.h"
#include "demo/state.h"
#include "support/end_of.h"
#include "support/in_process_run.h"
#include "support/json_read.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

const char* const kHostile[] = {"0",  "-0",  "1E-45", "1E-38",  "1",      "-1",
                                "1E6", "-1E6", "1E18", "3.4E38", "-3.4E38"};

// Enough single-key waits for the longest sweeps here (STEP 1: 1 + 629 + 315).
constexpr long kWaits = 2000;

enum class Ends {
  Normal,
  DivisionByZero,
  Overflow,
  // Coordinates near 1E6 wrap around in 16 bits and lines between them can be clipped past
  // what the clipping arithmetic holds: either way is right, as long as it is one of them.
  NormalOrOverflow,
};

struct Case {
  const char *ya, *xb, *step, *ap;
  Ends ends;
  const char* apKept = nullptr;  // the AP a normal end keeps: the one typed, or 0 after it
};

// The entries typed: YA, XB, STEP, then AP and, should AP be asked again, 0.
std::string Entries(const Case& c) {
  return std::string(c.ya) + "\n" + c.xb + "\n" + c.step + "\n" + c.ap + "\n0\n";
}

std::string Describe(const Case& c) {
  return std::string("YA ") + c.ya + ", XB " + c.xb + ", STEP " + c.step + ", AP " + c.ap;
}

void ExpectEnd(const Case& c, const ProgramEnd& end) {
  switch (c.ends) {
    case Ends::Normal: EXPECT_EQ(end.kind, EndKind::Normal) << end.message; break;
    case Ends::DivisionByZero:
      EXPECT_EQ(end.kind, EndKind::Error);
      EXPECT_EQ(end.message, "Division by zero");
      break;
    case Ends::Overflow:
      EXPECT_EQ(end.kind, EndKind::Error);
      EXPECT_EQ(end.message, "Overflow");
      break;
    case Ends::NormalOrOverflow:
      EXPECT_TRUE(end.kind == EndKind::Normal ||
                  (end.kind == EndKind::Error && end.message == "Overflow"))
          << end.message;
      break;
  }
}

// Each of YA, XB, STEP and AP taken from the hostile values, the others as suggested.
std::vector<Case> OneAtATime() {
  // What each value does where it stands: YA = 0 divides by zero, huge values overflow a pixel
  // coordinate at the first rod, STEP and AP never fail (AP out of range is asked again).
  const Ends ya[] = {Ends::DivisionByZero, Ends::DivisionByZero, Ends::Normal, Ends::Normal,
                     Ends::Normal, Ends::Normal, Ends::NormalOrOverflow, Ends::NormalOrOverflow,
                     Ends::Overflow, Ends::Overflow, Ends::Overflow};
  const Ends xb[] = {Ends::Normal, Ends::Normal, Ends::Normal, Ends::Normal,
                     Ends::Normal, Ends::Normal, Ends::NormalOrOverflow, Ends::NormalOrOverflow,
                     Ends::Overflow, Ends::Overflow, Ends::Overflow};
  const char* const apKept[] = {"0", "-0", "1E-45", "1E-38", "1", "0", "0", "0", "0", "0", "0"};
  std::vector<Case> cases;
  for (int i = 0; i < 11; ++i) {
    const char* v = kHostile[i];
    cases.push_back({v, "60", "5", "100", ya[i]});
    cases.push_back({"200", v, "5", "100", xb[i]});
    cases.push_back({"200", "60", v, "100", Ends::Normal, "100"});
    cases.push_back({"200", "60", "5", v, Ends::Normal, apKept[i]});
  }
  return cases;
}

const Case kMixes[] = {
    {"0", "0", "5", "100", Ends::Overflow},  // 0 / 0
    {"-0", "0", "5", "100", Ends::Overflow},
    {"0", "-1E-45", "5", "100", Ends::DivisionByZero},
    {"3.4E38", "3.4E38", "5", "100", Ends::Overflow},  // the length does not fit a single
    {"-3.4E38", "-3.4E38", "5", "100", Ends::Overflow},
    {"1E-45", "1E-45", "1", "100", Ends::Normal, "0"},  // a rod of length 1E-45
    {"1E-45", "0", "5", "1E-45", Ends::Normal, "1E-45"},
    {"1E-38", "1E-38", "1E-38", "1E-38", Ends::Normal, "1E-38"},
    {"-200", "-60", "-5", "-1", Ends::Normal, "0"},
    {"1E-45", "1E18", "5", "100", Ends::Overflow},
    {"1", "1", "3.4E38", "1", Ends::Normal, "1"},
    {"-1E6", "1E6", "-3.4E38", "1E6", Ends::Normal, "1E6"},  // no position, nothing drawn far out
    {"1E6", "-1E6", "1E6", "1E6", Ends::NormalOrOverflow},   // one position of each sweep
};

void RunCase(const Case& c) {
  SCOPED_TRACE(Describe(c));
  BoundedHost host(Entries(c), kWaits);
  const ProgramEnd end = RunProgramOn(host);
  ExpectEnd(c, end);
  ExpectSoundEnd(end);
  if (end.kind == EndKind::Normal && c.apKept != nullptr) {
    EXPECT_EQ(AP, Single::Of(std::strtof(c.apKept, nullptr)));
    EXPECT_EQ(std::signbit(AP.value()), c.apKept[0] == '-');
  }
}

TEST(HostileEntries, EachEntryFromTheHostileValues) {
  for (const Case& c : OneAtATime()) RunCase(c);
}

TEST(HostileEntries, Mixes) {
  for (const Case& c : kMixes) RunCase(c);
}

// Every combination of hostile YA, XB and STEP (AP 1E-45): whatever it gives, it is one of
// the ends the program has, reported as such. A STEP of 1E-38 with an ANG of about 0 moves T
// up from 0 in steps of 1E-40 (denormals add exactly): the fixed-centrode sweep really does
// go on, one key per position, until T is so large that the step no longer changes it
// (some 10^7 positions), so such a run ends when its keys run out, in the middle of a sweep.
TEST(HostileEntries, EveryCombinationOfYaXbAndStep) {
  for (const char* ya : kHostile) {
    for (const char* xb : kHostile) {
      for (const char* step : kHostile) {
        const Case c{ya, xb, step, "1E-45", Ends::Normal};
        SCOPED_TRACE(Describe(c));
        BoundedHost host(Entries(c), kWaits);
        const ProgramEnd end = RunProgramOn(host);
        if (end.kind == EndKind::KeysRanOut) {
          EXPECT_TRUE(host.ranOutOfSingleKeys);
          const float s = static_cast<float>(STEP.value() / 100.0L);
          EXPECT_NE(static_cast<float>(static_cast<long double>(T.value()) + s), T.value())
              << "a sweep that no longer advances goes on";
          EXPECT_LE(T, Single::Of(Limit(2)));
          continue;
        }
        EXPECT_TRUE(end.kind == EndKind::Normal ||
                    (end.kind == EndKind::Error &&
                     (end.message == "Overflow" || end.message == "Division by zero")))
            << static_cast<int>(end.kind) << " " << end.message;
        ExpectSoundEnd(end);
      }
    }
  }
}

// The pixel a stored single lands on (the stores here hold values well inside the page).
int Px(Single s) { return static_cast<int>(std::nearbyint(s.value())); }

// STEP 1: 629, 315 and 629 positions; both stores are complete, and the closing overlay
// draws every stored point, the path of P last, in cyan.
TEST(HostileSweeps, StepOneFillsBothStoresAndEveryPointIsDrawn) {
  BoundedHost host("200\n60\n1\n100\n", kWaits);
  const ProgramEnd end = RunProgramOn(host);
  ASSERT_EQ(end.kind, EndKind::Normal);
  ExpectSoundEnd(end);
  EXPECT_EQ(N1, Single(315));
  EXPECT_EQ(N2, Single(629));
  EXPECT_EQ(host.singleKeyWaits, 1 + 629 + 315);
  const Page& page = TheDisplay().page;
  for (int i = 1; i <= 629; ++i)
    ASSERT_EQ(page.at(Px(X2.at(i)), Px(Y2.at(i))), 3) << "path point " << i;
  for (int i = 1; i <= 315; ++i) {
    const int colour = page.at(Px(X1.at(i)), Px(Y1.at(i)));
    ASSERT_TRUE(colour == 15 || colour == 3) << "moving-centrode point " << i << ": " << colour;
  }
}

// A STEP of 2E-6 advances T by one step of a single (3E-8) while T lies below 0.5 and not at
// all above it. From ANG = 0.49996 each sweep moves on for some 1300 positions, then ends
// where T stopped changing, still short of its limit; the program ends normally.
TEST(HostileSweeps, ASweepWhoseTStopsChangingEndsThere) {
  BoundedHost host("200\n109.25\n2E-6\n100\n", 10000);
  const ProgramEnd end = RunProgramOn(host);
  ASSERT_EQ(end.kind, EndKind::Normal);
  ExpectSoundEnd(end);  // N1 and N2 as the sweep rule, ended where T stalls, gives them
  EXPECT_GT(N1, Single(1000));
  EXPECT_EQ(N2, N1);  // both stall at the same T, far from either limit
  EXPECT_GE(T.value(), 0.5f);
  EXPECT_LT(T.value(), 0.51f);
  EXPECT_EQ(host.singleKeyWaits, 1 + 2 * static_cast<long>(N1.value()));
}

// A step so small that a store would need more than 32767 entries (STEP 0.009 gives the
// moving centrode 34906 positions, STEP 0.015 the path of P 41888): the count 32768 cannot be
// a subscript, and the program stops with "Overflow" there, every entry before it stored and
// nothing written past the store. Reaching that count from the start plots 32767 x 32768 / 2
// points, so the sweep here starts from a store that already holds 32760 points, as if
// the positions before had run.
TEST(HostileSweeps, AStoreThatWouldPass32767EntriesStopsWithOverflow) {
  for (const bool pathOfP : {false, true}) {
    SCOPED_TRACE(pathOfP ? "ellipsograph" : "moving centrode");
    BoundedHost host(pathOfP ? "200\n60\n0.015\n100\n" : "200\n60\n0.009\n", 100);
    BindDisplay(host);
    ResetSharedState();
    Single& count = pathOfP ? N2 : N1;
    PointStore& xs = pathOfP ? X2 : X1;
    PointStore& ys = pathOfP ? Y2 : Y1;
    const std::optional<ProgramEnd> end = EndThrownBy([&] {
      ShowIntroduction();
      EnterParameters();
      count = Single(32760);
      pathOfP ? ShowEllipsograph() : ShowMovingCentrode();
    });
    ASSERT_TRUE(end) << "the sweep ended";
    EXPECT_EQ(end->kind, EndKind::Error);
    EXPECT_EQ(end->message, "Overflow");
    ExpectSoundEnd(*end);
    EXPECT_EQ(count, Single(32768));
    // Positions 32761 to 32767 stored their points.
    for (int i = 32761; i <= 32767; ++i) {
      EXPECT_NE(xs.at(i), Single(0)) << i;
      EXPECT_NE(ys.at(i), Single(0)) << i;
    }
    // The key of the introduction, one per stored position of the moving centrode, and the
    // key of the error stop.
    EXPECT_EQ(host.singleKeyWaits, pathOfP ? 2 : 1 + 7 + 1);
  }
}

// A few of the above through the built program, headless: its exit status (0 normal end, 1
// error stop, 3 keys ran out) and its state file say the same as the run in process.
TEST(HostileEntriesEndToEnd, StatusAndStateOfEachEnd) {
  const std::string enter50(50, '\n');
  const struct {
    std::string keys;
    int status;
    const char32_t* end;
    const char32_t* message;  // nullptr: none
    const char* n1;
  } cases[] = {
      {"x0\n60\n5\n" + enter50, 1, U"error", U"Division by zero", "0"},
      {"x-0\n-0\n5\n" + enter50, 1, U"error", U"Overflow", "0"},
      {"x3.4E38\n60\n5\n" + enter50, 1, U"error", U"Overflow", "0"},  // the first rod
      {"x1E6\n60\n5\n" + enter50, 1, U"error", U"Overflow", "0"},     // the clipping
      {"x200\n60\n-3.4E38\n100\n", 0, U"normal", nullptr, "0"},
      {"x200\n60\n3.4E38\n\n\n1E-45\n", 0, U"normal", nullptr, "1"},
      {"x1\n0\n1E-38\n" + enter50, 3, U"keys ran out", nullptr, "0"},  // T creeps from 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.substr(0, 20));
    ScratchDir dir;
    const RunResult r = RunVuk(dir, {"--headless", "--keys", c.keys, "--state", "state.json"});
    EXPECT_EQ(r.status, c.status) << r.err;
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->Member("end")->string, c.end);
    const JsonValue* message = state->Member("message");
    if (c.message == nullptr) {
      EXPECT_EQ(message, nullptr);
    } else {
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->string, c.message);
    }
    EXPECT_EQ(state->Member("N1")->number, c.n1);
  }
}

}  // namespace
}  // namespace vuk
