// The lesson's values at a moment of its run, as a host changing one in place reads them: the
// entries begun and got past at each phase, the values the program stored (not the text
// typed) once past, the lesson's own text before, the rod's length once STEP is past; and
// the lesson a rerun starts from, the kept keys' values first.
#include "platform/common/play/lesson_values_at.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/common/command_line/moment_names.h"
#include "platform/common/play/moment_lookup.h"
#include "platform/common/play/what_if.h"

namespace vuk {
namespace {

LessonValues Lesson(const char* values) { return std::get<LessonValues>(ParseLesson(values)); }

std::size_t Named(const std::vector<Moment>& moments, const std::string& name) {
  return std::get<std::size_t>(FindMoment(std::get<MomentName>(ParseMomentName(name)), moments));
}

TEST(ValuesAt, FollowTheRunThroughItsEntriesAndReadTheStoredValues) {
  // "&HC8" is 200, "60.0" is 60: once past, the values are the program's, shortest.
  const LessonValues lesson = Lesson("&HC8,60.0,5,100");
  const std::vector<Moment> moments = MomentsOfLesson(lesson, Language::Italian);
  const struct {
    const char* at;
    std::array<std::string, 4> texts;
    std::array<bool, 4> past;
    bool apReached;
    bool rodKnown;
  } cases[] = {
      {"1", {"&HC8", "60.0", "5", "100"}, {false, false, false, false}, false, false},
      {"base-40", {"200", "60", "5", "100"}, {true, true, true, false}, false, true},
      {"rulletta-63", {"200", "60", "5", "100"}, {true, true, true, false}, false, true},
      {"ellissografo-1", {"200", "60", "5", "100"}, {true, true, true, true}, true, true},
      {"end", {"200", "60", "5", "100"}, {true, true, true, true}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const std::size_t at = Named(moments, c.at);
    ShowLessonMoment(lesson, at, Language::Italian);
    const ValuesAt values = ReadValuesAt(moments, at, lesson);
    EXPECT_EQ(values.texts, c.texts);
    EXPECT_EQ(values.past, c.past);
    EXPECT_EQ(values.apReached, c.apReached);
    EXPECT_EQ(values.rodLength.has_value(), c.rodKnown);
    if (c.rodKnown) {
      EXPECT_NEAR(*values.rodLength, 208.806f, 1e-3f);
    }
  }
  // At AP's entry: begun (it can be changed), not past.
  const std::size_t ap = Named(moments, "rulletta-63") + 1;
  ASSERT_EQ(PhaseOf(moments[ap]), Phase::AP);
  ShowLessonMoment(lesson, ap, Language::Italian);
  const ValuesAt atAp = ReadValuesAt(moments, ap, std::nullopt);
  EXPECT_TRUE(atAp.apReached);
  EXPECT_FALSE(atAp.past[3]);
  EXPECT_EQ(atAp.texts[3], "") << "a key script's lesson has no text for AP before it";
  EXPECT_TRUE(ReadValuesAt({}, 0, lesson) == ValuesAt{});
}

TEST(ValuesAt, TheLessonKeptIsTheKeysValuesAndTheLessonsForTheRest) {
  const auto keys = std::get<std::vector<ScriptedKey>>(ParseKeyScript("x210\n50\n5\n{Enter*3}"));
  EXPECT_EQ(WriteLesson(LessonKept(keys, Lesson("200,60,5,100"), Language::Italian)),
            "210,50,5,100");
  EXPECT_EQ(WriteLesson(LessonKept(keys, std::nullopt, Language::Italian)), "210,50,5,");
}

}  // namespace
}  // namespace vuk
