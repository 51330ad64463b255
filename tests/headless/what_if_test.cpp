// "What if" against fresh runs of the built program: each of YA, XB, STEP and AP changed in
// place at base 40, rulletta 10, Ellissografo 52 and the end of the suggested lesson shows the
// picture of a fresh headless run of the new values at the same moment (its own shot there,
// an ellipsograph position's with --position-shots), and the program's numbers there (the
// state file of the same run stopped there by --at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The entries' names before the shared state's, which would shadow them.
#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/what_if.h"
#include "demo/state.h"
#include "display/page.h"
#include "support/json_read.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

constexpr const char* kSuggested = "200,60,5,100";

struct Change {
  Entry entry;
  const char* value;
  const char* lesson;  // the new lesson
  int positions[3];    // its sweeps' positions
};
const Change kChanges[] = {
    {Entry::YA, "150", "150,60,5,100", {126, 63, 126}},
    {Entry::XB, "90", "200,90,5,100", {126, 63, 126}},
    {Entry::STEP, "10", "200,60,10,100", {63, 32, 63}},
    {Entry::AP, "50", "200,60,5,50", {126, 63, 126}},
};

// The shots of a whole fresh run of each new lesson, an ellipsograph position's too.
class FreshRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    for (const Change& c : kChanges) {
      const RunResult run = RunVuk(*dir_, {"--headless", std::string("--lesson=") + c.lesson,
                                           "--shots", c.lesson, "--position-shots"});
      ASSERT_EQ(run.status, 0) << run.err;
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // The fresh run's shot of `moment` ("base-20", "end").
  static std::optional<ShotImage> Shot(const Change& c, const std::string& moment) {
    const std::vector<std::string> shots = FilesIn(dir_->File(c.lesson));
    int number = static_cast<int>(shots.size());
    const auto name = std::get<MomentName>(ParseMomentName(moment));
    if (name.kind == MomentName::Kind::Position) {
      number = 1 + name.position;
      for (int s = 0; s < static_cast<int>(name.sweep); ++s) number += c.positions[s];
    }
    return ReadShot(dir_->File(std::string(c.lesson) + "/" + ShotName(number)));
  }

  static ScratchDir* dir_;
};
ScratchDir* FreshRuns::dir_ = nullptr;

TEST_F(FreshRuns, AChangedValueShowsTheSameMomentOfTheNewLessonExactly) {
  const LessonValues suggested = std::get<LessonValues>(ParseLesson(kSuggested));
  const std::vector<Moment> moments = MomentsOfLesson(suggested, Language::Italian);
  const char* kMoments[] = {"base-40", "rulletta-10", "ellissografo-52", "end"};
  // By change, then moment: the same moment of the new lesson ("" where refused).
  const char* expected[4][4] = {
      {"base-40", "rulletta-10", "ellissografo-52", "end"},
      {"base-40", "rulletta-10", "ellissografo-52", "end"},
      {"base-20", "rulletta-5", "ellissografo-26", "end"},  // n' / n = 63/126, 32/63, 63/126
      {"", "", "ellissografo-52", "end"},                     // AP once AP is reached
  };
  for (int c = 0; c < 4; ++c) {
    const Change& change = kChanges[c];
    for (int m = 0; m < 4; ++m) {
      SCOPED_TRACE(std::string(change.lesson) + " at " + kMoments[m]);
      const auto at = FindMoment(std::get<MomentName>(ParseMomentName(kMoments[m])), moments);
      const WhatIfRun run = ChangeValue(suggested, moments, std::get<std::size_t>(at),
                                        change.entry, change.value, Language::Italian);
      if (*expected[c][m] == '\0') {
        EXPECT_EQ(run.refusal, WhatIfRefusal::ApNotReached);
        continue;
      }
      ASSERT_EQ(run.refusal, WhatIfRefusal::None);
      EXPECT_EQ(WriteLesson(run.lesson), change.lesson);
      EXPECT_EQ(run.stuck, "");
      EXPECT_EQ(MomentNameOf(run.moments, run.moment), expected[c][m]);

      const std::optional<ShotImage> shot = Shot(change, expected[c][m]);
      ASSERT_TRUE(shot);
      const Page& page = TheDisplay().page;
      ASSERT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), shot->pixels.begin(),
                             shot->pixels.end()));

      // The program's numbers there: those of a fresh run stopped there.
      std::map<std::string, float> now;
      for (const NamedSingle& s : kSharedSingles) now[s.name] = s.variable->value();
      ScratchDir dir;
      const RunResult stopped =
          RunVuk(dir, {"--headless", std::string("--lesson=") + change.lesson, "--at",
                       expected[c][m], "--state", "s.json"});
      ASSERT_EQ(stopped.status, 0) << stopped.err;
      const std::optional<JsonValue> state = ParseJson(ReadFile(dir.File("s.json")));
      ASSERT_TRUE(state);
      for (const auto& [name, value] : now) {
        ASSERT_TRUE(state->Member(name)) << name;
        EXPECT_EQ(std::strtof(state->Member(name)->number.c_str(), nullptr), value) << name;
      }
      // Its keys, for a player to learn (a run of their own: the page is not looked at after).
      EXPECT_TRUE(run.keys == KeysOfLesson(run.lesson, Language::Italian));
    }
  }
}

}  // namespace
}  // namespace vuk
