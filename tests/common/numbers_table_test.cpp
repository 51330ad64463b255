// Tests of the table of numbers and its CSV: a row per moment of the suggested lesson, each
// number written so that it reads back as the same single, the rod's ends on their guides
// and the rod of length L at every row that has them.
#include "platform/common/play/numbers_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "demo/state.h"
#include "support/lesson_table.h"

namespace vuk {
namespace {

std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, by);) fields.push_back(field);
  if (!line.empty() && line.back() == by) fields.emplace_back();
  return fields;
}

TEST(NumbersCsv, EachNumberIsTheFewestDigitsThatReadBackAsTheSameSingle) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {-0.0f, "-0"},
      {208.80614f, "208.80614"},
      {16777216.f, "16777216"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {-113.0f, "-113"},
      {1.0f / 3, "0.33333334"},
      {60.0f, "60"},
      {1e-4f, "0.0001"},
      {0.000123f, "0.000123"},
      {2e9f, "2e+09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestSingle(c.value), c.text);
    EXPECT_EQ(std::strtof(ShortestSingle(c.value).c_str(), nullptr), c.value);
  }
  EXPECT_EQ(ShortestSingle(std::nanf("")), "nan");
}

TEST(NumbersCsv, HasARowPerMomentWithItsNumbersOfTheSuggestedLesson) {
  // The numbers each host shows at a wait (the window's title and bar, the page's panel):
  // those ReadMomentNumbers gives there.
  LessonHost host("200,60,5,100");
  NumbersTable table;
  std::vector<MomentNumbers> shown;
  host.atWait = [&](KeyWait) { shown.push_back(ReadMomentNumbers(table.rows().back().moment.point)); };
  RecordingHost recorded(host, table);
  RunProgramOn(recorded);
  table.Ended();
  const std::vector<NumbersRow>& rows = table.rows();
  ASSERT_EQ(rows.size(), 330u);
  const std::string csv = NumbersCsv(rows);
  std::vector<std::string> lines = Split(csv, '\n');
  ASSERT_EQ(lines.size(), rows.size() + 2);  // the header, and nothing after the last CR LF
  EXPECT_EQ(lines.back(), "");
  const std::vector<std::string> header = Split(lines[0].substr(0, lines[0].size() - 1), ',');
  const auto column = [&header](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  ASSERT_LT(column("P_y"), header.size());
  const float length = L.value();
  int withRod = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    ASSERT_TRUE(lines[i + 1].ends_with("\r"));
    const std::vector<std::string> f = Split(lines[i + 1].substr(0, lines[i + 1].size() - 1), ',');
    ASSERT_EQ(f.size(), header.size());
    EXPECT_EQ(f[column("moment")], std::to_string(i + 1));
    EXPECT_EQ(f[column("keys")], std::to_string(rows[i].moment.keysTaken));
    const auto number = [&f, &column](const char* name) -> std::optional<float> {
      const std::string& text = f[column(name)];
      if (text.empty()) return std::nullopt;
      return std::strtof(text.c_str(), nullptr);
    };
    const MomentValues& n = rows[i].values;
    // At a wait, the row holds what the hosts show there.
    if (rows[i].moment.kind != MomentKind::EllipsographPosition && i < shown.size()) {
      const std::size_t wait = static_cast<std::size_t>(
          std::count_if(rows.begin(), rows.begin() + static_cast<long>(i), [](const NumbersRow& r) {
            return r.moment.kind != MomentKind::EllipsographPosition;
          }));
      if (wait < shown.size() && rows[i].moment.kind != MomentKind::End) {
        const MomentNumbers& seen = shown[wait];
        EXPECT_EQ(n.theta, seen.theta);
        EXPECT_EQ(n.A, seen.A);
        EXPECT_EQ(n.B, seen.B);
        EXPECT_EQ(seen.frame == MotionFrame::Rod ? n.rodI : n.I, seen.I);
        EXPECT_EQ(n.P, seen.P);
      }
    }
    // Every point is the row's own, read back to the bit.
    const auto same = [&number](const char* x, const char* y, const std::optional<WorldPoint>& p) {
      EXPECT_EQ(number(x).has_value(), p.has_value()) << x;
      if (p) {
        EXPECT_EQ(*number(x), p->x) << x;
        EXPECT_EQ(*number(y), p->y) << y;
      }
    };
    same("A_x", "A_y", n.A);
    same("B_x", "B_y", n.B);
    same("I_x", "I_y", n.I);
    same("I_rod_x", "I_rod_y", n.rodI);
    same("P_x", "P_y", n.P);
    EXPECT_EQ(number("theta"), n.theta);
    EXPECT_EQ(number("vP"), n.speedP);
    if (!n.A) continue;
    ++withRod;
    // A on the vertical guide, B on the horizontal one, the rod of length L.
    EXPECT_EQ(*number("A_x"), 0.0f);
    EXPECT_EQ(*number("B_y"), 0.0f);
    const double ab = std::hypot(double{*number("A_y")}, double{*number("B_x")});
    EXPECT_NEAR(ab, length, length * 2e-7 * 4);
    // In the guides' frame I is where the normals at A and B meet; |vA| = IA, |vB| = IB.
    if (rows[i].moment.point.stage != Stage::Sweep ||
        rows[i].moment.point.sweep != SweepKind::MovingCentrode) {
      EXPECT_NEAR(*number("I_x"), *number("B_x"), 1e-3);
      EXPECT_NEAR(*number("I_y"), *number("A_y"), 1e-3);
      EXPECT_NEAR(*number("vA"), std::fabs(*number("B_x")), 1e-3);
      EXPECT_NEAR(*number("vB"), std::fabs(*number("A_y")), 1e-3);
    }
    EXPECT_TRUE(number("I_x") && number("I_rod_x")) << "the centre in both frames";
  }
  EXPECT_EQ(withRod, 126 + 63 + 126 + 1);  // the end shows the entered rod
  EXPECT_EQ(lines[1].substr(0, 15), "1,1,introductio");
  EXPECT_EQ(lines[11].substr(0, 17), "11,base-1,base,1,");
  EXPECT_EQ(lines[330].substr(0, 8), "330,end,");
}

// A key typed ahead at the last wait of the moving centrode is taken by the ellipsograph's
// look at the keyboard: the moments after it count it among the keys taken, as the player
// does.
TEST(NumbersCsv, CountsTheKeysTakenByALookAtTheKeyboard) {
  const struct {
    const char* script;
    std::size_t keysAtTheEllipsograph;
  } cases[] = {
      {"x200\n60\n5\n{Enter*189}100\n", 1 + 4 + 3 + 2 + 189 + 4},
      {"x200\n60\n5\n{Enter*188}{Ahead}\nk{/Ahead}100\n", 1 + 4 + 3 + 2 + 189 + 1 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    LessonHost host(std::get<std::vector<ScriptedKey>>(ParseKeyScript(c.script)));
    NumbersTable table;
    RecordingHost recorded(host, table);
    EXPECT_EQ(RunProgramOn(recorded).kind, EndKind::Normal);
    table.Ended();
    const auto first = std::find_if(
        table.rows().begin(), table.rows().end(),
        [](const NumbersRow& r) { return r.moment.kind == MomentKind::EllipsographPosition; });
    ASSERT_NE(first, table.rows().end());
    EXPECT_EQ(first->moment.keysTaken, c.keysAtTheEllipsograph);
    EXPECT_EQ(table.rows().back().moment.keysTaken, c.keysAtTheEllipsograph);
  }
}

// The window's player goes back by running the lesson again: the table starts again with it
// and ends as one run of the path taken.
TEST(NumbersCsv, ARestartedRunGivesTheTableOfOneRun) {
  LessonHost host("200,60,5,100");
  NumbersTable table;
  int waits = 0;
  host.atWait = [&](KeyWait) {
    if (++waits == 40) throw ProgramEnd{EndKind::CutShort, "back"};
  };
  RecordingHost recorded(host, table);
  RunProgramOn(recorded);
  EXPECT_EQ(table.rows().size(), 40u);
  table.Restart();
  LessonHost again("200,60,5,100");
  RecordingHost replayed(again, table);
  RunProgramOn(replayed);
  table.Ended();
  EXPECT_EQ(NumbersCsv(table.rows()), NumbersCsv(LessonTable("200,60,5,100").rows()));
}

}  // namespace
}  // namespace vuk
