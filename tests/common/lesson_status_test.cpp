// Tests of where the user is: whole runs of the program on a host that follows its calls,
// the line said at every moment of the suggested run, the error stops and AP asked again,
// and the lines of each moment in both languages.
#include "platform/common/play/lesson_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"

namespace vuk {
namespace {

// Keys from a key script as the headless run presses them; the lesson followed through
// every call, and each line it says in Italian kept when it differs from the one before.
class FollowingHost final : public Host {
 public:
  explicit FollowingHost(std::string_view script)
      : keyboard_(std::get<std::vector<ScriptedKey>>(ParseKeyScript(script))) {
    Said();
  }

  Key WaitKey(KeyWait why) override {
    lesson.AtWait(why);
    Said();
    if (why == KeyWait::SingleKey) atSingleKeyWaits.push_back(lines.back());
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override {
    lesson.Pausing();
    Said();
  }
  void ClearStartingDisplay() override {}
  void EntryBegins() override {
    lesson.EntryBegins();
    Said();
    ++entries;
  }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    lesson.SweepAt(sweep, position, positions);
    Said();
  }

  ProgramEnd Run() {
    const ProgramEnd end = RunProgramOn(*this);
    lesson.Ended();
    Said();
    return end;
  }

  LessonStatus lesson;
  std::vector<std::string> lines;             // every change, in Italian
  std::vector<std::string> atSingleKeyWaits;  // the line at each single-key wait
  int entries = 0;

 private:
  void Said() {
    const std::string line = LessonText(lesson.point(), Language::Italian);
    if (lines.empty() || lines.back() != line) lines.push_back(line);
  }

  ScriptedKeyboard keyboard_;
};

std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

const std::string kSuggestedRun = "x200\n60\n5\n" + Repeat("{Enter}", 126 + 63) + "100\n";

TEST(LessonStatus, TheSuggestedRunIsFollowedMomentByMoment) {
  FollowingHost host(kSuggestedRun);
  ASSERT_EQ(host.Run().kind, EndKind::Normal);

  std::vector<std::string> expected = {
      "vuk",
      "vuk · introduzione · un tasto per proseguire",
      "vuk · YA: scrivi il numero e premi Invio",
      "vuk · XB: scrivi il numero e premi Invio",
      "vuk · STEP: scrivi il numero e premi Invio",
  };
  for (int i = 1; i <= 126; ++i) {
    expected.push_back("vuk · base " + std::to_string(i) + "/126 · un tasto per proseguire");
  }
  for (int i = 1; i <= 63; ++i) {
    expected.push_back("vuk · rulletta " + std::to_string(i) + "/63 · un tasto per proseguire");
  }
  expected.push_back("vuk · AP: scrivi il numero e premi Invio");
  for (int i = 1; i <= 126; ++i) expected.push_back("vuk · Ellissografo " + std::to_string(i) + "/126");
  expected.push_back("vuk · fine");
  EXPECT_EQ(host.lines, expected);

  // Each single-key wait is said as what it waits for: the introduction, then a position.
  ASSERT_EQ(host.atSingleKeyWaits.size(), 1u + 126 + 63);
  EXPECT_EQ(host.atSingleKeyWaits[0], expected[1]);
  EXPECT_EQ(host.atSingleKeyWaits[126], "vuk · base 126/126 · un tasto per proseguire");
  EXPECT_EQ(host.atSingleKeyWaits[127], "vuk · rulletta 1/63 · un tasto per proseguire");
}

TEST(LessonStatus, TheErrorStopsWaitIsSaidAsSuch) {
  const struct {
    const char* what;
    std::string keys;
    std::string before;  // the line said just before the error stop's wait
  } cases[] = {
      // YA = 0 stops right after the entry of STEP with "Division by zero".
      {"an arithmetic failure", "x0\n60\n5\n ", "vuk · STEP: scrivi il numero e premi Invio"},
      {"Ctrl+Break in an entry", "x200\n6{Ctrl+Break} ", "vuk · XB: scrivi il numero e premi Invio"},
      {"Ctrl+C at the entry of AP", "x200\n60\n5\n" + Repeat("{Enter}", 189) + "{Ctrl+C} ",
       "vuk · AP: scrivi il numero e premi Invio"},
  };
  for (const auto& c : cases) {
    FollowingHost host(c.keys);
    EXPECT_EQ(host.Run().kind, EndKind::Error) << c.what;
    ASSERT_GE(host.lines.size(), 3u) << c.what;
    const std::vector<std::string> last(host.lines.end() - 3, host.lines.end());
    EXPECT_EQ(last, (std::vector<std::string>{c.before, "vuk · errore · un tasto per terminare",
                                              "vuk · fine"}))
        << c.what;
    EXPECT_EQ(host.atSingleKeyWaits.back(), "vuk · errore · un tasto per terminare") << c.what;
  }
}

TEST(LessonStatus, APAskedAgainIsStillAP) {
  // L is about 208.8: 300 and -1 do not fit, 100 does.
  FollowingHost host("x200\n60\n5\n" + Repeat("{Enter}", 189) + "300\n-1\n100\n");
  ASSERT_EQ(host.Run().kind, EndKind::Normal);
  EXPECT_EQ(host.entries, 6);
  const auto ap = std::find(host.lines.begin(), host.lines.end(),
                            "vuk · AP: scrivi il numero e premi Invio");
  ASSERT_NE(ap, host.lines.end());
  EXPECT_EQ(ap[1], "vuk · Ellissografo 1/126");  // one line for all three entries of AP
}

TEST(LessonStatus, EachMomentInBothLanguages) {
  const struct {
    LessonPoint point;
    const char* italian;
    const char* english;
  } cases[] = {
      {{}, "vuk", "vuk"},
      {{Stage::Introduction}, "vuk · introduzione · un tasto per proseguire",
       "vuk · introduction · press a key to go on"},
      {{Stage::Entry, Entry::STEP}, "vuk · STEP: scrivi il numero e premi Invio",
       "vuk · STEP: type the number and press Enter"},
      {{Stage::Sweep, {}, SweepKind::FixedCentrode, 12, 126},
       "vuk · base 12/126 · un tasto per proseguire",
       "vuk · fixed centrode 12/126 · press a key to go on"},
      {{Stage::Sweep, {}, SweepKind::MovingCentrode, 3, 63},
       "vuk · rulletta 3/63 · un tasto per proseguire",
       "vuk · moving centrode 3/63 · press a key to go on"},
      {{Stage::Sweep, {}, SweepKind::Ellipsograph, 40, 126}, "vuk · Ellissografo 40/126",
       "vuk · ellipsograph 40/126"},
      // A sweep too long to count says only its position.
      {{Stage::Sweep, {}, SweepKind::FixedCentrode, 5000, 0},
       "vuk · base 5000 · un tasto per proseguire",
       "vuk · fixed centrode 5000 · press a key to go on"},
      {{Stage::ErrorStop}, "vuk · errore · un tasto per terminare",
       "vuk · error · press a key to end"},
      {{Stage::End}, "vuk · fine", "vuk · end"},
      {{Stage::End, {}, {}, 0, 0, true}, "vuk · fine · un tasto chiude la finestra",
       "vuk · end · press a key to close the window"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LessonText(c.point, Language::Italian), c.italian);
    EXPECT_EQ(LessonText(c.point, Language::English), c.english);
  }
}

}  // namespace
}  // namespace vuk
