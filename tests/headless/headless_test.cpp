// Tests of the headless host and the run record: when scripted keys are pressed, the queue
// of keys typed ahead, shots at single-key waits, beeps, and the end of a run.
#include "platform/headless/host.h"

#include <gtest/gtest.h>

#include "demo/state.h"
#include "display/named_keys.h"
#include "display/page.h"
#include "platform/common/play/run.h"
#include "support/end_of.h"
#include "support/json_read.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

std::vector<ScriptedKey> Script(std::string_view text) {
  return std::get<std::vector<ScriptedKey>>(ParseKeyScript(text));
}

TEST(HeadlessHost, EachWaitPressesOneKeyAndPollFindsNone) {
  HeadlessHost host(Script("ab{Right}"));
  EXPECT_EQ(host.PollKey(), std::nullopt);  // nothing typed ahead
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), (Key{'a', 0}));
  EXPECT_EQ(host.PollKey(), std::nullopt);
  EXPECT_EQ(host.WaitKey(KeyWait::Entry), (Key{'b', 0}));
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), Named("Right"));
  EXPECT_EQ(EndOf([&] { host.WaitKey(KeyWait::Entry); }), "(keys ran out)");
}

TEST(HeadlessHost, AheadGroupIsQueuedAtItsFirstKeysWait) {
  HeadlessHost host(Script("x{Ahead}12{Enter}{/Ahead}y{Ahead}pq{/Ahead}z"));
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), (Key{'x', 0}));
  EXPECT_EQ(host.PollKey(), std::nullopt);  // the group is not pressed before its wait
  EXPECT_EQ(host.WaitKey(KeyWait::Entry), (Key{'1', 0}));
  EXPECT_EQ(host.PollKey(), (Key{'2', 0}));
  EXPECT_EQ(host.WaitKey(KeyWait::Entry), Named("Enter"));  // taken from the queue
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), (Key{'y', 0}));
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), (Key{'p', 0}));
  host.DiscardKeys();  // drops q, keeps the script's z
  EXPECT_EQ(host.PollKey(), std::nullopt);
  EXPECT_EQ(host.WaitKey(KeyWait::SingleKey), (Key{'z', 0}));
}

TEST(HeadlessHost, ShotsAtSingleKeyWaitsOnlyAndBeepsCounted) {
  ScratchDir dir;
  {
    RunRecord record(dir.path(), "");
    HeadlessHost headless(Script("abcd"));
    RecordingHost host(headless, record);
    ResetSharedState();
    BindDisplay(host);
    TheDisplay().page.at(10, 10) = 4;
    host.WaitKey(KeyWait::SingleKey);  // shot 1, with the red pixel
    TheDisplay().page.at(10, 10) = 0;  // at once: the shot is of the page at the wait
    host.WaitKey(KeyWait::Entry);      // no shot
    host.Beep();
    host.Beep();
    host.Pause();
    host.ClearStartingDisplay();
    host.WaitKey(KeyWait::SingleKey);  // shot 2
    EXPECT_EQ(record.shots(), 2);
    EXPECT_EQ(record.beeps(), 2);
  }  // the record's end waits for its shots
  const auto first = ReadShot(dir.File("0001.png"));
  const auto second = ReadShot(dir.File("0002.png"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->at(10, 10), 4);
  EXPECT_EQ(second->at(10, 10), 0);
}

TEST(RunRecord, FinishTakesTheFinalShotWritesTheStateAndGivesTheStatus) {
  const struct {
    ProgramEnd end;
    int status;
    const char* endName;
  } cases[] = {
      {{EndKind::Normal, {}}, 0, "normal"},
      {{EndKind::Error, "Overflow"}, 1, "error"},
      {{EndKind::KeysRanOut, {}}, 3, "keys ran out"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    RunRecord record(dir.File(""), dir.File("state.json"));
    ResetSharedState();
    record.Beeping();
    EXPECT_EQ(record.Finish(c.end), c.status) << c.endName;
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"0001.png", "state.json"}));
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value());
    const std::u32string endName(c.endName, c.endName + std::strlen(c.endName));
    EXPECT_EQ(state->Member("end")->string, endName);
    EXPECT_EQ(state->Member("beeps")->number, "1");
  }
}

TEST(RunRecord, AnOutputThatCannotBeWrittenFailsTheRun) {
  ScratchDir dir;
  RunRecord badState("", dir.File("missing/state.json"));
  EXPECT_EQ(badState.Finish(ProgramEnd{}), kExitFailed);
  RunRecord badShots(dir.File("missing"), "");
  EXPECT_EQ(badShots.Finish(ProgramEnd{}), kExitFailed);
  std::ofstream(dir.File("file")) << "x";
  RunRecord shotsOnAFile(dir.File("file"), "");
  EXPECT_EQ(shotsOnAFile.Open(),
            "cannot make the shot directory " + dir.File("file") + ": Not a directory");
  RunRecord none("", "");
  EXPECT_EQ(none.Finish(ProgramEnd{}), kExitNormal);
}

}  // namespace
}  // namespace vuk
