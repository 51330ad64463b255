// "What if" in process: the same moment of a new lesson by the rule (the table of moments and
// lessons, the phases a new lesson never reaches), the refusals with the program's answers
// and the page left as it was, and the values a run of keys typed.
#include "platform/common/play/what_if.h"

#include <gtest/gtest.h>

#include <string>

#include "display/page.h"
#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/replay.h"
#include "support/page_hash.h"

namespace vuk {
namespace {

LessonValues Lesson(const char* values) { return std::get<LessonValues>(ParseLesson(values)); }

std::size_t Named(const std::vector<Moment>& moments, const std::string& name) {
  return std::get<std::size_t>(FindMoment(std::get<MomentName>(ParseMomentName(name)), moments));
}

TEST(WhatIf, TheSameMomentOfTheNewLesson) {
  const std::vector<Moment> suggested = MomentsOfLesson(Lesson("200,60,5,100"), Language::Italian);
  const struct {
    const char* lesson;  // the new lesson
    const char* at;      // a moment of the suggested one
    const char* same;    // the same moment of the new one
  } cases[] = {
      {"200,60,10,100", "base-40", "base-20"},        // round(40 * 63 / 126)
      {"200,60,10,100", "base-1", "base-1"},          // never below the first
      {"200,60,10,100", "base-126", "base-63"},
      {"200,60,10,100", "rulletta-10", "rulletta-5"},  // round(10 * 32 / 63) = round(5.08)
      {"200,60,10,100", "rulletta-63", "rulletta-32"},
      {"200,60,2.5,100", "ellissografo-52", "ellissografo-104"},  // 52 * 252 / 126
      {"200,60,10,100", "end", "end"},
      {"200,60,5,100", "1", "1"},                     // the introduction
      {"150,60,5,100", "7", "7"},                     // XB's second key: "6" typed
      {"200,60,5,12345", "201", "201"},                // AP's second key, "1" typed
      {"200,60,5,7", "203", "201"},                    // AP's Enter: "7" is typed sooner
      {"0,0,5,100", "base-40", "end"},                 // 0 / 0: the error stop before base
      {"200,60,-5,100", "rulletta-10", "end"},         // no positions: to the end
      {"50,0,5,100", "ellissografo-52", "AP"},         // AP above L = 50: stuck at AP
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lesson) + " at " + c.at);
    std::string stuck;
    const std::vector<Moment> now = MomentsOfLesson(Lesson(c.lesson), Language::Italian, &stuck);
    const std::size_t same = SameMoment(suggested, Named(suggested, c.at), now);
    if (std::string(c.same) == "AP") {
      EXPECT_EQ(same, now.size() - 1);
      EXPECT_EQ(PhaseOf(now[same]), Phase::AP);
      EXPECT_EQ(stuck, "the lesson's AP \"100\" was refused: the program asks for AP again");
    } else {
      EXPECT_EQ(MomentNameOf(now, same), c.same);
    }
  }
}

TEST(WhatIf, RefusedValuesHaveTheProgramsAnswerAndLeaveThePage) {
  const LessonValues lesson = Lesson("200,60,5,100");
  const std::vector<Moment> moments = MomentsOfLesson(lesson, Language::Italian);
  const struct {
    Entry entry;
    const char* text;
    const char* at;
    WhatIfRefusal refusal;
    std::vector<std::string> answer;
  } cases[] = {
      {Entry::XB, "abc", "base-40", WhatIfRefusal::RedoFromStart, {"Redo from start"}},
      {Entry::XB, "1,5", "base-40", WhatIfRefusal::RedoFromStart, {"Redo from start"}},
      {Entry::YA, "1E39", "end", WhatIfRefusal::Overflow, {"Overflow", "Redo from start"}},
      {Entry::STEP, "  ", "end", WhatIfRefusal::NoValue, {}},
      {Entry::AP, "50", "rulletta-63", WhatIfRefusal::ApNotReached, {}},
      {Entry::AP, "300", "end", WhatIfRefusal::ApOutOfRange, {}},  // L is 208.8
      {Entry::AP, "-1", "ellissografo-3", WhatIfRefusal::ApOutOfRange, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t at = Named(moments, c.at);
    ShowLessonMoment(lesson, at, Language::Italian);
    const std::uint64_t before = PageHash(TheDisplay().page);
    const WhatIfRun run = ChangeValue(lesson, moments, at, c.entry, c.text, Language::Italian);
    EXPECT_EQ(run.refusal, c.refusal);
    EXPECT_EQ(ProgramAnswer(run.refusal), c.answer);
    EXPECT_TRUE(run.moments.empty());
    EXPECT_EQ(PageHash(TheDisplay().page), before);
  }
  // AP may be the rod's whole length, and 0.
  for (const char* ap : {"0", "208.8"}) {
    EXPECT_EQ(ChangeValue(lesson, moments, Named(moments, "end"), Entry::AP, ap,
                          Language::Italian).refusal,
              WhatIfRefusal::None) << ap;
  }
}

// Known without a run, as a host asks while its own run goes on: AP against the rod's length
// the host knows.
TEST(WhatIf, RefusalsKnownWithoutARun) {
  const std::vector<Moment> moments = MomentsOfLesson(Lesson("200,60,5,100"), Language::Italian);
  const std::size_t end = Named(moments, "end");
  EXPECT_EQ(RefusalOf(moments, end, Entry::AP, "208.8", 208.8f), WhatIfRefusal::None);
  EXPECT_EQ(RefusalOf(moments, end, Entry::AP, "208.9", 208.8f), WhatIfRefusal::ApOutOfRange);
  EXPECT_EQ(RefusalOf(moments, end, Entry::AP, "208.9", std::nullopt), WhatIfRefusal::None);
  EXPECT_EQ(RefusalOf(moments, end, Entry::YA, "1\x7f", std::nullopt),
            WhatIfRefusal::RedoFromStart);
  EXPECT_EQ(RefusalOf(moments, Named(moments, "203"), Entry::AP, "5", 208.8f),
            WhatIfRefusal::None);  // at AP's own entry
  EXPECT_THROW(RefusalOf(moments, moments.size(), Entry::YA, "5", std::nullopt),
               std::out_of_range);
}

// The keys a lesson takes are a key script of the same run: a player that learns them knows
// the lesson's moments.
TEST(WhatIf, TheKeysOfALesson) {
  const auto keys = KeysOfLesson(Lesson("200,60,5,100"), Language::Italian);
  Player player;
  Learn(player, keys);
  const std::vector<Moment> moments = MomentsOfLesson(Lesson("200,60,5,100"), Language::Italian);
  ASSERT_EQ(player.moments().size(), moments.size());
  for (std::size_t i = 0; i < moments.size(); ++i) {
    EXPECT_EQ(player.moments()[i].kind, moments[i].kind) << i;
    EXPECT_EQ(player.moments()[i].point, moments[i].point) << i;
  }
  EXPECT_EQ(WriteKeyScript(keys, ScriptFor::Link),
            WriteKeyScript(std::get<std::vector<ScriptedKey>>(
                               ParseKeyScript("\n200\n60\n5\n{Enter*189}100\n")),
                           ScriptFor::Link));
}

// A stored single as the entry would be given it again: short, plain where it can be, and
// read back as the very same single.
TEST(WhatIf, ValuesAreWrittenAsTheShortestDecimalThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {200.0f, "200"}, {0.1f, "0.1"}, {104.4f, "104.4"}, {-5.0f, "-5"}, {0.0f, "0"},
      {208.80613f, "208.80614"}, {1e30f, "1e+30"}, {3e-7f, "3e-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedText(c.value), c.text) << c.value;
  }
}

TEST(WhatIf, TheValuesARunOfKeysTyped) {
  const struct {
    const char* keys;
    const char* lesson;
  } cases[] = {
      {"x200\n60\n5\n{Enter*189}100\n", "200,60,5,100"},  // a lesson's own keys
      {"x200\n60\n5\n{Enter*3}", "200,60,5,"},             // stopped at base 3
      // Edited and redone lines: the values the program took, as the shortest decimals.
      {"x2001{Backspace}\n6o\n60\n.1\n{Enter*6}", "200,60,0.1,"},
      {"x200\n60\n5\n{Enter*189}300\n100\n", "200,60,5,100"},  // AP asked again
      {"x200\n60\n-5\n", "200,60,-5,"},  // no sweep turns: STEP is past at AP's entry
      {"x", ",,,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto keys = std::get<std::vector<ScriptedKey>>(ParseKeyScript(c.keys));
    EXPECT_EQ(WriteLesson(LessonOfRun(keys, Language::Italian)), c.lesson);
  }
}

}  // namespace
}  // namespace vuk
