// Tests of the lesson player's moments and replay: the moment list over a fake run's calls,
// every moment of short runs shown by a fresh silent run equal to the page a straight run
// had there, and the kept keys and moments after going back and giving other keys.
#include "platform/common/play/player.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "display/page.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"

namespace vuk {
namespace {

std::vector<ScriptedKey> Script(std::string_view text) {
  return std::get<std::vector<ScriptedKey>>(ParseKeyScript(text));
}

TEST(MomentCounter, ListsEveryWaitEntryKeyEllipsographPositionAndTheEnd) {
  MomentCounter counter;
  std::vector<Moment> moments;
  moments.push_back(counter.AtWait(KeyWait::SingleKey));  // the introduction
  counter.KeyTaken();
  counter.EntryBegins();
  moments.push_back(counter.AtWait(KeyWait::Entry));
  counter.KeyTaken();
  moments.push_back(counter.AtWait(KeyWait::Entry));
  counter.KeyTaken();
  counter.SweepAt(SweepKind::FixedCentrode, 1, 2);
  EXPECT_FALSE(counter.Erasing()) << "only the ellipsograph's erasures are moments";
  moments.push_back(counter.AtWait(KeyWait::SingleKey));
  counter.KeyTaken();
  counter.SweepAt(SweepKind::MovingCentrode, 1, 3);
  counter.SweepAt(SweepKind::Ellipsograph, 1, 2);
  moments.push_back(*counter.Erasing());
  EXPECT_FALSE(counter.Erasing()) << "a position is one moment, at its rod's erasure";
  counter.SweepAt(SweepKind::Ellipsograph, 2, 2);
  moments.push_back(*counter.Erasing());
  moments.push_back(counter.Ended());

  struct Expected {
    MomentKind kind;
    Phase phase;
    int position;
    std::size_t keysTaken;
    const char* text;
  };
  const Expected expected[] = {
      {MomentKind::SingleKeyWait, Phase::Introduction, 0, 0, "introduzione"},
      {MomentKind::EntryKey, Phase::YA, 0, 1, "YA"},
      {MomentKind::EntryKey, Phase::YA, 0, 2, "YA"},
      {MomentKind::SingleKeyWait, Phase::FixedCentrode, 1, 3, "base 1 di 2"},
      {MomentKind::EllipsographPosition, Phase::Ellipsograph, 1, 4, "Ellissografo 1 di 2"},
      {MomentKind::EllipsographPosition, Phase::Ellipsograph, 2, 4, "Ellissografo 2 di 2"},
      {MomentKind::End, Phase::End, 0, 4, "fine"},
  };
  ASSERT_EQ(moments.size(), std::size(expected));
  EXPECT_EQ(counter.count(), std::size(expected));
  for (std::size_t i = 0; i < moments.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moments[i].kind, expected[i].kind);
    EXPECT_EQ(PhaseOf(moments[i]), expected[i].phase);
    EXPECT_EQ(moments[i].point.position, expected[i].position);
    EXPECT_EQ(moments[i].keysTaken, expected[i].keysTaken);
    EXPECT_EQ(MomentText(moments[i], Language::Italian), expected[i].text);
  }
  EXPECT_EQ(MomentText(moments[3], Language::English), "fixed centrode 1 of 2");
}

// A straight run of a key script by the headless run's rule: the page at each moment.
class StraightHost final : public Host {
 public:
  explicit StraightHost(std::string_view script) : keyboard_(Script(script)) {}

  Key WaitKey(KeyWait why) override {
    counter_.AtWait(why);
    pages.push_back(TheDisplay().page);
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override { counter_.Pausing(); }
  void Erasing() override {
    if (counter_.Erasing()) pages.push_back(TheDisplay().page);
  }
  void ClearStartingDisplay() override {}
  void EntryBegins() override { counter_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    counter_.SweepAt(sweep, position, positions);
  }

  std::vector<Page> pages;

 private:
  ScriptedKeyboard keyboard_;
  MomentCounter counter_;
};

std::vector<Page> StraightPages(std::string_view script) {
  StraightHost host(script);
  if (RunProgramOn(host).kind != EndKind::KeysRanOut) host.pages.push_back(TheDisplay().page);
  return host.pages;
}

// A key at each of the 11 + 6 positions of the two waiting sweeps at STEP 60.
const std::string kSweepKeys(17, 'k');

TEST(Replay, EveryMomentOfAShortRunIsThePageOfTheStraightRun) {
  struct Case {
    const char* name;
    std::string script;
  };
  const Case cases[] = {
      {"whole lesson", "x200\n60\n60\n" + kSweepKeys + "100\n"},
      // the last sweep key typed ahead with another, which the ellipsograph's look takes,
      // and AP asked again after a value too large
      {"typed ahead, AP again", "x200\n60\n60\n" + kSweepKeys.substr(1) +
                                    "{Ahead}kq{/Ahead}9999\n100\n"},
      {"error stop", "x0\n0\n"},
      {"keys run out", "x200\n6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Page> straight = StraightPages(c.script);
    Player player;
    Learn(player, Script(c.script));
    ASSERT_EQ(player.moments().size(), straight.size());
    for (std::size_t m = straight.size(); m-- > 0;) {  // backwards: each a fresh run
      ShowMoment(player, m);
      ASSERT_EQ(player.current(), m);
      ASSERT_TRUE(TheDisplay().page.pixels == straight[m].pixels) << "moment " << m;
    }
  }
}

TEST(Player, OtherKeysAfterGoingBackDropTheLaterMomentsAndForwardFollowsTheKeptOnes) {
  const std::string script = "x200\n60\n60\n" + kSweepKeys + "100\n";
  Player player;
  Learn(player, Script(script));
  const std::size_t all = player.moments().size();
  const std::vector<ScriptedKey> keys = player.kept();

  // back to the STEP entry's first key: forward gives the kept key, the path stays
  std::size_t stepEntry = 0;
  while (PhaseOf(player.moments()[stepEntry]) != Phase::STEP) ++stepEntry;
  ShowMoment(player, stepEntry);
  EXPECT_EQ(MomentText(player.At(), Language::Italian), "STEP");
  player.Forward();  // in the same run: Forward never starts it again
  EXPECT_EQ(player.KeyNow(), Key{'6'});
  EXPECT_EQ(player.moments().size(), all);
  EXPECT_EQ(player.kept(), keys);

  // another STEP typed there drops what came after
  ShowMoment(player, stepEntry);
  player.Took(Key{'3'}, false);
  EXPECT_EQ(player.moments().size(), stepEntry + 1);
  EXPECT_EQ(player.kept().size(), player.moments()[stepEntry].keysTaken + 1);
  EXPECT_EQ(player.kept().back(), (ScriptedKey{Key{'3'}, false}));

  // going back before the ellipsograph is a fresh run; restart keeps the keys
  Learn(player, Script(script));
  EXPECT_TRUE(player.Back()) << "from the end, one moment back starts the run again";
  EXPECT_TRUE(player.Restart());
  EXPECT_EQ(player.kept(), keys);
}

// Controls taken together (a turn of the wheel, many backs queued) cost one fresh run: each
// Back after the first goes on from the moment the one before asked for, and the run that
// starts goes to the last of them.
TEST(Player, ABurstOfBacksIsOneFreshRunToTheLastOfThem) {
  const std::string script = "x200\n60\n5\n" + std::string(126 + 63, ' ') + "100\n";
  const struct {
    int backs;
    bool restartAfter;
  } cases[] = {{1, false}, {3, false}, {300, false}, {5, true}};
  for (const auto& c : cases) {
    Player player;
    Learn(player, Script(script));
    const std::size_t end = player.current();
    ASSERT_GT(end, 300u);
    for (int i = 0; i < c.backs; ++i) {
      EXPECT_TRUE(player.Back()) << "back " << i;
    }
    if (c.restartAfter) {
      EXPECT_TRUE(player.Restart());
    }
    const std::size_t want = c.restartAfter ? 0 : end - static_cast<std::size_t>(c.backs);
    EXPECT_EQ(player.target(), want) << c.backs << " backs";
    ShowMoment(player, player.target());
    EXPECT_EQ(player.current(), want) << c.backs << " backs";
    // the run has started: a Back now goes from where it stands
    if (want > 0) {
      EXPECT_TRUE(player.Back());
      EXPECT_EQ(player.target(), want - 1);
    }
  }
}

// After going back, the keyboard's key at a single-key wait goes on along the kept path
// (the kept key is taken, the later moments stay); a different key in an entry changes the
// path, once said.
TEST(Player, AKeyAfterGoingBackKeepsTheRestUnlessAnEntryChanges) {
  const std::string script = "x200\n60\n60\n" + kSweepKeys + "100\n";
  Player player;
  Learn(player, Script(script));
  const std::size_t all = player.moments().size();
  std::size_t wait = 0;
  while (PhaseOf(player.moments()[wait]) != Phase::FixedCentrode) ++wait;
  ShowMoment(player, wait + 2);
  ScriptedKeyboard keyboard({});
  keyboard.Press(Key{'z'});
  EXPECT_EQ(player.NextKey(keyboard, KeyWait::SingleKey), Key{'k'}) << "not the kept key";
  EXPECT_EQ(player.moments().size(), all);
  EXPECT_FALSE(player.TakeBranched());

  std::size_t step = 0;
  while (PhaseOf(player.moments()[step]) != Phase::STEP) ++step;
  ShowMoment(player, step);
  keyboard.Press(Key{'3'});
  EXPECT_EQ(player.NextKey(keyboard, KeyWait::Entry), Key{'3'});
  EXPECT_EQ(player.moments().size(), step + 1);
  EXPECT_TRUE(player.TakeBranched());
  EXPECT_FALSE(player.TakeBranched()) << "said more than once";
}

// A window's timeline spans a lesson's whole run from the start: the moments foreseen for a
// lesson by its values are those of its keys typed (Enter at every single-key wait); a value
// left to the user ends them at its entry; a script's end ends them; the page stays.
TEST(Player, TheMomentsForeseenAreThoseTheRunMeets) {
  const auto values = [](const char* text) { return std::get<LessonValues>(ParseLesson(text)); };
  const auto points = [](const std::vector<Moment>& moments) {
    std::vector<std::pair<MomentKind, LessonPoint>> said;
    for (const Moment& m : moments) said.emplace_back(m.kind, m.point);
    return said;
  };
  const auto learned = [&](const std::string& script) {
    Player player;
    Learn(player, Script(script));
    return points(player.moments());
  };
  const std::string sweeps(kSweepKeys.size(), '\n');
  const struct {
    const char* what;
    std::string script;
    std::optional<LessonValues> lesson;
    std::string typed;  // the same run by its keys
  } cases[] = {
      {"a whole lesson", "", values("200,60,60,100"), "\n200\n60\n60\n" + sweeps + "100\n"},
      {"STEP left to the user", "", values("200,60,,100"), "\n200\n60\n"},
      {"a script", "x200\n6", std::nullopt, "x200\n6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TheDisplay().page.pixels.fill(9);
    const std::vector<Moment> foreseen = ForeseeMoments(Script(c.script), c.lesson);
    EXPECT_EQ(TheDisplay().page.pixels[12345], 9) << "the page was changed";
    EXPECT_EQ(points(foreseen), learned(c.typed));
  }
}

TEST(Player, TheSpeedPacesTheEllipsographsShownPositions) {
  // Over eight positions: the frames each stays on screen (0: not shown).
  const struct {
    int speed;
    std::vector<int> frames;
  } cases[] = {
      {0, {4, 4, 4, 4, 4, 4, 4, 4}},  // x0.25
      {1, {2, 2, 2, 2, 2, 2, 2, 2}},  // x0.5
      {3, {0, 1, 0, 1, 0, 1, 0, 1}},  // x2
      {4, {0, 0, 0, 1, 0, 0, 0, 1}},  // x4
  };
  for (const auto& c : cases) {
    Player player;
    player.SetSpeed(c.speed);
    player.StartRun();
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(player.FramesForPosition());
    EXPECT_EQ(frames, c.frames) << "speed " << kSpeeds[c.speed];
  }
  Player player;
  player.SetSpeed(99);
  EXPECT_EQ(player.speed(), 4) << "the fastest there is";
}

}  // namespace
}  // namespace vuk
