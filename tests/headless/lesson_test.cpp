// The headless --lesson: for each set of values the shots, the state and the exit status
// equal those of the whole key script a user would type by hand for the same lesson (a key
// at every single-key wait, each value with its Enter); a value the program refuses ends
// the run with one line naming the entry and the value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/run_vuk.h"

namespace vuk {
namespace {

struct LessonCase {
  const char* name;
  const char* lesson;
  const char* byHand;  // the key script of the same run
  int status;
  const char* line;  // the line on standard error ("" for none)
};

const LessonCase kCases[] = {
    {"suggested", "200,60,5,100", "x200\n60\n5\n{Enter*189}100\n", 0, ""},
    {"step_10", "150,90,10,50", "\n150\n90\n10\n{Enter*95}50\n", 0, ""},
    {"step_1", "200,60,1,100", "\n200\n60\n1\n{Enter*944}100\n", 0, ""},
    {"negative_step", "200,60,-5,100", "\n200\n60\n-5\n100\n", 0, ""},
    {"ap_0", "200,60,8,0", "\n200\n60\n8\n{Enter*119}0\n", 0, ""},
    {"ap_refused", "200,60,5,300", "\n200\n60\n5\n{Enter*189}300\n", 3,
     "vuk: the lesson's AP \"300\" was refused: the program asks for AP again\n"},
    {"ya_refused", "1x,60,5,100", "\n1x\n", 3,
     "vuk: the lesson's YA \"1x\" was refused: the program asks for YA again\n"},
    // A long value is quoted to its first 40 characters.
    {"ya_long_refused", "1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,60,5,100", "\n1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n", 3,
     "vuk: the lesson's YA \"1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\" was refused: the program asks for YA again\n"},
    {"ya_0_error_stop", "0,60,5,100", "\n0\n60\n5\n\n", 1, ""},
};

void PrintTo(const LessonCase& c, std::ostream* out) { *out << "--lesson " << c.lesson; }

class HeadlessLesson : public ::testing::TestWithParam<LessonCase> {};

TEST_P(HeadlessLesson, EqualsTheKeysTypedByHand) {
  const LessonCase& c = GetParam();
  ScratchDir dir;
  const RunResult lesson = RunVuk(dir, {"--headless", std::string("--lesson=") + c.lesson,
                                        "--shots", "lesson", "--state", "lesson.json"});
  const RunResult byHand = RunVuk(dir, {"--headless", "--keys", c.byHand, "--shots", "hand",
                                        "--state", "hand.json"});
  EXPECT_EQ(lesson.status, c.status) << lesson.err;
  EXPECT_EQ(byHand.status, c.status) << byHand.err;
  EXPECT_EQ(lesson.err, c.line);
  const std::vector<std::string> shots = FilesIn(dir.File("lesson"));
  ASSERT_EQ(shots, FilesIn(dir.File("hand")));
  ASSERT_FALSE(shots.empty());
  for (const std::string& shot : shots) {
    ASSERT_EQ(ReadFile(dir.File("lesson/" + shot)), ReadFile(dir.File("hand/" + shot))) << shot;
  }
  EXPECT_EQ(ReadFile(dir.File("lesson.json")), ReadFile(dir.File("hand.json")));
}

INSTANTIATE_TEST_SUITE_P(Values, HeadlessLesson, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A lesson that leaves an entry to the user cannot go on headless: it stops there, says so,
// and its shots are those up to that entry.
TEST(HeadlessLessonLeftToTheUser, StopsAtTheEntryItLeaves) {
  ScratchDir dir;
  const RunResult run = RunVuk(dir, {"--headless", "--lesson", "200,60,,", "--shots", "s"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "vuk: the lesson leaves STEP to be typed by the user\n");
  EXPECT_EQ(FilesIn(dir.File("s")).size(), 2u);  // the introduction and the end
}

TEST(HeadlessLessonUsage, BadLessonsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"--headless", "--lesson", "200,60,5"}, "four values YA,XB,STEP,AP"},
      {{"--headless", "--lesson", "200,60,5,100,1"}, "not 5"},
      {{"--headless", "--lesson", "200,6\t0,5,100"}, "cannot be typed"},
      {{"--headless", "--lesson", "200,60,5,100", "--keys", "x"}, "--keys and --lesson"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const RunResult run = RunVuk(dir, c.args);
    EXPECT_EQ(run.status, 2) << c.problem;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace vuk
