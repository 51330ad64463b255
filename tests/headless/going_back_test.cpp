// What the record writes when the player goes back, in process: the played host over a fake
// screen, followed by a run record (shots, state, GIF, numbers), against a straight headless
// run of the path finally taken. Whatever the going back (back, the timeline, restart, across
// an entry, into the ellipsograph, a branch; mid-run or at the held end), the outputs are
// the headless run's byte for byte where the GIF is timed by its frames' kinds; timed as
// shown, its frames are the headless run's and its delays are those shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/play/recording_host.h"
#include "platform/common/play/run.h"
#include "platform/headless/host.h"
#include "platform/record/run_record.h"
#include "support/fake_screen.h"
#include "support/gif_read.h"
#include "support/scratch_dir.h"

namespace vuk {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The outputs of one run, read back.
struct Outputs {
  std::vector<std::string> shots;  // in the order of their names
  std::string state, gif, numbers;
};

Outputs Read(const ScratchDir& dir, const std::string& name) {
  Outputs out;
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File(name))) {
    shots.push_back(entry.path());
  }
  std::sort(shots.begin(), shots.end());
  for (const auto& shot : shots) out.shots.push_back(ReadWhole(shot.string()));
  out.state = ReadWhole(dir.File(name + ".json"));
  out.gif = ReadWhole(dir.File(name + ".gif"));
  out.numbers = ReadWhole(dir.File(name + ".csv"));
  return out;
}

// A record of every output into `dir`, named `name`.
std::unique_ptr<RunRecord> Record(const ScratchDir& dir, const std::string& name,
                                  GifPacing pacing, bool positionShots) {
  std::filesystem::create_directory(dir.File(name));
  auto record = std::make_unique<RunRecord>(dir.File(name), dir.File(name + ".json"));
  record->RecordMoments({dir.File(name + ".csv"), {}, {}, Language::Italian});
  if (positionShots) record->ShootPositions();
  EXPECT_EQ(record->Open(), std::nullopt);
  EXPECT_EQ(record->RecordGif(dir.File(name + ".gif"), pacing), std::nullopt);
  return record;
}

// Each end finishes the record, and the end is held while acts are left (as the window's
// --hold): going back from there carries on a record finished once already.
class RecordedRun final : public PlayedRun {
 public:
  RecordedRun(PlayedHost& host, FakeScreen& screen, RunRecord& record)
      : host_(host), screen_(screen), record_(record) {}
  bool Ended(const ProgramEnd& end) override {
    status = record_.Finish(end);
    return screen_.actsLeft() && host_.HoldEnd();
  }
  int status = -1;

 private:
  PlayedHost& host_;
  FakeScreen& screen_;
  RunRecord& record_;
};

struct Played {
  std::vector<ScriptedKey> path;  // the keys of the path finally taken
  int status = -1;
  bool stuck = false;  // ended as a closed window, nothing more coming
};

Played Play(const std::string& script, std::optional<double> pace, std::vector<Act> acts,
            RunRecord& record) {
  FakeScreen screen(std::move(acts));
  PlayedHost host(screen, Player(pace), Script(script));
  host.Follow(record);
  screen.Attach(host.player());
  RecordedRun run(host, screen, record);
  RecordingHost recorded(host, record);
  RunPlayed(host, recorded, run);
  EXPECT_FALSE(screen.actsLeft()) << "every act was given";
  return {host.player().KeysSoFar(), run.status, screen.stuck};
}

const std::string kSweeps(17, 'k');  // a key at each position of the two waiting sweeps
const std::string kLesson = "x200\n60\n60\n" + kSweeps + "100\n";
const std::string kEnters = "{Enter*17}";

struct Case {
  const char* name;
  std::string script;
  std::optional<double> pace;  // --auto's seconds
  std::vector<Act> acts;
  std::string path;  // the keys of the path finally taken
  bool positionShots = false;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"back three times mid-run", "x200\n60\n60\n" + kSweeps.substr(0, 4), std::nullopt,
       {Pressed("base 5 di 11", PlayerControl::Back), Pressed("base 4 di 11", PlayerControl::Back),
        Pressed("base 3 di 11", PlayerControl::Back), Typed("base 2 di 11", kSweeps.substr(1)),
        Typed("AP", "100\n")},
       kLesson},
      {"the timeline back from the held end", kLesson, std::nullopt,
       {Pressed("fine", PlayerControl::GoTo, 19), Typed("base 9 di 11", "zzzzzzzzz"),
        Typed("AP", "100\n")},
       kLesson},
      {"restart, played by --auto 0", "x200\n60\n60\n", 0.0,
       {Pressed("AP", PlayerControl::Restart), Typed("AP", "100\n")},
       "x200\n60\n60\n" + kEnters + "100\n"},
      {"restart from the held end, played on", kLesson, 0.0,
       {Pressed("fine", PlayerControl::Restart)}, kLesson},
      {"back across an entry", "x200\n60\n60\n", std::nullopt,
       {Pressed("base 1 di 11", PlayerControl::Back), Typed("STEP", "\n"),
        Typed("base 1 di 11", kSweeps), Typed("AP", "100\n")},
       kLesson},
      {"back into the ellipsograph, its positions shot", kLesson, std::nullopt,
       {Pressed("fine", PlayerControl::GoTo, 36),
        Pressed("Ellissografo 5 di 11", PlayerControl::Play)},
       kLesson, true},
      {"back, then another key: a branch", kLesson, 0.0,
       {Pressed("fine", PlayerControl::GoTo, 8), Typed("STEP", "90\n"), Typed("AP", "100\n")},
       "x200\n60\n90\n{Enter*11}100\n"},
  };
  return cases;
}

TEST(GoingBack, WhatIsRecordedIsAStraightHeadlessRunOfThePathTaken) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    const auto played = Record(dir, "w", GifPacing::Fixed, c.positionShots);
    const Played run = Play(c.script, c.pace, c.acts, *played);
    EXPECT_EQ(run.status, kExitNormal);
    EXPECT_EQ(WriteKeyScript(run.path), WriteKeyScript(Script(c.path)));
    const auto straight = Record(dir, "h", GifPacing::Fixed, c.positionShots);
    ASSERT_EQ(RunHeadless(run.path, *straight, Language::Italian), kExitNormal);

    const Outputs w = Read(dir, "w"), h = Read(dir, "h");
    ASSERT_EQ(w.shots.size(), h.shots.size());
    for (std::size_t i = 0; i < w.shots.size(); ++i) {
      EXPECT_TRUE(w.shots[i] == h.shots[i]) << "shot " << i + 1;
    }
    EXPECT_EQ(w.state, h.state);
    EXPECT_EQ(w.numbers, h.numbers);
    EXPECT_EQ(played->frames(), straight->frames());
    EXPECT_TRUE(w.gif == h.gif) << "the GIFs differ";
  }
}

// Timed as the window shows them, the frames are the headless run's; those kept from before
// going back keep the delays they were shown for, and the frames after are timed as shown
// too (here next to nothing), none by their kind.
TEST(GoingBack, TheWindowsGifKeepsItsFramesTimedAsShown) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    const auto played = Record(dir, "w", GifPacing::RealTime, c.positionShots);
    const Played run = Play(c.script, c.pace, c.acts, *played);
    const auto straight = Record(dir, "h", GifPacing::Fixed, c.positionShots);
    ASSERT_EQ(RunHeadless(run.path, *straight, Language::Italian), kExitNormal);
    const std::optional<GifImage> w = ReadGif(dir.File("w.gif"));
    const std::optional<GifImage> h = ReadGif(dir.File("h.gif"));
    ASSERT_TRUE(w && h);
    ASSERT_EQ(w->frames.size(), h->frames.size());
    for (std::size_t i = 0; i < w->frames.size(); ++i) {
      const GifFrame &a = w->frames[i], &b = h->frames[i];
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.pixels == b.pixels)
          << "frame " << i;
      if (i + 1 < w->frames.size() && b.delay > 100) {
        EXPECT_LT(a.delay, 100) << "frame " << i << " is timed by its kind";
      }
    }
    EXPECT_EQ(w->frames.back().delay, 400);
  }
}

// A run that stops after going back (the window closed at the wait it went back to, or
// during the replay) leaves a whole record: the shots and GIF of the path up to there, as a
// headless run that stops at the same wait, and a state file that says the run was cut short.
TEST(GoingBack, ARunStoppedAfterGoingBackLeavesAWholeRecord) {
  const struct {
    const char* name;
    std::string script;
    std::vector<Act> acts;
  } cases[] = {
      {"stopped where it went back to", "x200\n60\n60\n" + kSweeps.substr(0, 6),
       {Pressed("base 7 di 11", PlayerControl::Back),
        Pressed("base 6 di 11", PlayerControl::Back)}},
      {"stopped at the entry gone back to from the held end", kLesson,
       {Pressed("fine", PlayerControl::GoTo, 8)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    const auto played = Record(dir, "w", GifPacing::Fixed, false);
    const Played run = Play(c.script, std::nullopt, c.acts, *played);
    EXPECT_TRUE(run.stuck);
    EXPECT_EQ(run.status, ExitStatus(EndKind::CutShort));
    const auto straight = Record(dir, "h", GifPacing::Fixed, false);
    RunHeadless(run.path, *straight, Language::Italian);
    const Outputs w = Read(dir, "w"), h = Read(dir, "h");
    ASSERT_EQ(w.shots.size(), h.shots.size());
    for (std::size_t i = 0; i < w.shots.size(); ++i) {
      EXPECT_TRUE(w.shots[i] == h.shots[i]) << "shot " << i + 1;
    }
    EXPECT_TRUE(w.gif == h.gif) << "the GIFs differ";
    EXPECT_TRUE(ReadGif(dir.File("w.gif")));
    EXPECT_EQ(w.numbers, h.numbers);
    EXPECT_NE(w.state.find("cut short"), std::string::npos) << w.state;
  }
}

}  // namespace
}  // namespace vuk
