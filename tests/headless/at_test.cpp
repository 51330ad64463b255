// The headless --at: a run stopped at a moment ends as a normal end there. Its shots are the
// whole run's up to that moment (the moment's own page the last), its state says "at" with the
// moment's name, its GIF ends on that page held 4 s, its status is 0; a moment the run never
// meets is one sentence and status 2, with nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gif_read.h"
#include "support/json_read.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

constexpr const char* kLesson = "--lesson=200,60,5,100";

// The whole run's shots, an ellipsograph position's among them (--position-shots), once.
class WholeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    const RunResult run =
        RunVuk(*dir_, {"--headless", kLesson, "--shots", "whole", "--position-shots"});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string WholeShot(int number) {
    return ReadFile(dir_->File("whole/" + ShotName(number)));
  }
  static ScratchDir* dir_;
};
ScratchDir* WholeRun::dir_ = nullptr;

TEST_F(WholeRun, EachMomentEndsTheRunOnItsOwnPicture) {
  // The whole run's shots with --position-shots: the introduction, 126 fixed-centrode
  // waits, 63 moving-centrode ones, 126 ellipsograph positions, the end.
  const struct {
    const char* at;
    int shots;      // the run's shots, the moment's page the last
    int wholeShot;  // the same page among the whole run's
    const char* end;
    const char* moment;  // the state's name of it
  } cases[] = {
      {"base-40", 41, 41, "at", "base-40"},
      {"BASE-1", 2, 2, "at", "base-1"},
      {"rulletta-10", 137, 137, "at", "rulletta-10"},
      {"ellissografo-52", 191, 242, "at", "ellissografo-52"},
      {"fixed-126", 127, 127, "at", "base-126"},
      {"1", 1, 1, "at", "1"},  // the first moment: the introduction's wait
      {"end", 191, 317, "normal", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    ScratchDir dir;
    const RunResult run = RunVuk(dir, {"--headless", kLesson, "--at", c.at, "--shots", "s",
                                       "--state", "s.json", "--gif", "s.gif"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> shots = FilesIn(dir.File("s"));
    ASSERT_EQ(shots.size(), static_cast<std::size_t>(c.shots));
    for (int n = 1; n < c.shots; ++n) {
      ASSERT_EQ(ReadFile(dir.File("s/" + ShotName(n))), WholeShot(n)) << n;
    }
    ASSERT_EQ(ReadFile(dir.File("s/" + ShotName(c.shots))), WholeShot(c.wholeShot));

    const std::optional<JsonValue> state = ParseJson(ReadFile(dir.File("s.json")));
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->Member("end"));
    EXPECT_EQ(state->Member("end")->string, std::u32string(c.end, c.end + std::strlen(c.end)));
    if (c.moment != nullptr) {
      ASSERT_TRUE(state->Member("moment"));
      EXPECT_EQ(state->Member("moment")->string,
                std::u32string(c.moment, c.moment + std::strlen(c.moment)));
    } else {
      EXPECT_FALSE(state->Member("moment"));
    }

    // The GIF's last frame: the moment's page, held 4 s.
    const std::optional<GifImage> gif = ReadGif(dir.File("s.gif"));
    ASSERT_TRUE(gif && !gif->frames.empty());
    EXPECT_EQ(gif->frames.back().delay, 400);
    GifComposer composed(*gif);
    for (const GifFrame& frame : gif->frames) composed.Draw(frame);
    const std::optional<ShotImage> last = ReadShot(dir.File("s/" + ShotName(c.shots)));
    ASSERT_TRUE(last);
    EXPECT_TRUE(composed.picture() == last->pixels);
  }
}

// A key script is stopped the same way, and its keys after the moment are not said unused.
TEST(HeadlessAt, StopsAKeyScriptToo) {
  ScratchDir dir;
  const RunResult run = RunVuk(dir, {"--headless", "--keys", "x200\n60\n5\n{Enter*5}", "--at",
                                     "base-3", "--shots", "s", "--state", "s.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(FilesIn(dir.File("s")).size(), 4u);
  EXPECT_NE(ReadFile(dir.File("s.json")).find("\"moment\": \"base-3\""), std::string::npos);
}

TEST(HeadlessAt, AMomentTheRunNeverMeetsIsOneSentenceAndNothingWritten) {
  const struct {
    const char* lesson;
    const char* at;
    const char* line;
  } cases[] = {
      {"200,60,5,100", "base-127", "--at base-127: the fixed centrode has 126 positions"},
      {"200,60,5,100", "331", "--at 331: the lesson has 330 moments"},
      {"200,60,5,100", "rulletta-0",
       "--at \"rulletta-0\" names no moment (base-N, rulletta-N, ellissografo-N, end or a "
       "moment's number)"},
      {"200,60,5,100", "ellisse-3",
       "--at \"ellisse-3\" names no moment (base-N, rulletta-N, ellissografo-N, end or a "
       "moment's number)"},
      {"200,60,5,300", "end", "--at end: the lesson has no end"},  // AP refused: stuck
      {"200,60,5,300", "ellissografo-1",
       "--at ellissografo-1: the lesson never reaches the ellipsograph"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    ScratchDir dir;
    const RunResult run = RunVuk(dir, {"--headless", std::string("--lesson=") + c.lesson,
                                       "--at", c.at, "--shots", "s", "--state", "s.json",
                                       "--gif", "s.gif"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("vuk: ") + c.line + " (see vuk --help)\n");
    EXPECT_TRUE(FilesIn(dir.path()).empty());
  }
  ScratchDir dir;
  const RunResult empty = RunVuk(dir, {"--headless", kLesson, "--at="});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "vuk: the moment's name must not be empty (see vuk --help)\n");
}

}  // namespace
}  // namespace vuk
