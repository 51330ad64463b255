// Tests of the played host over a fake screen: a key script, a pace of play, keys typed and
// the player's controls at given moments, and what comes of them: the keys of the path taken,
// the moments shown in order, and the page at the end equal to a straight run of that path.
#include "platform/common/play/played_host.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "display/page.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"
#include "support/fake_screen.h"

namespace vuk {
namespace {

// The page a straight run of `keys` by the headless run's rule ends on.
Page StraightEnd(const std::vector<ScriptedKey>& keys) {
  struct Straight final : Host {
    explicit Straight(const std::vector<ScriptedKey>& keys) : keyboard(keys) {}
    Key WaitKey(KeyWait why) override {
      if (const std::optional<Key> key = keyboard.KeyFor(why)) return *key;
      throw ProgramEnd{EndKind::KeysRanOut, {}};
    }
    std::optional<Key> PollKey() override { return keyboard.Poll(); }
    void DiscardKeys() override { keyboard.Discard(); }
    void Beep() override {}
    void Pause() override {}
    void ClearStartingDisplay() override {}
    ScriptedKeyboard keyboard;
  } host(keys);
  RunProgramOn(host);
  return TheDisplay().page;
}

// "0-3,2-5": the moments shown, runs of one after another as ranges.
std::string Ranges(const std::vector<std::size_t>& moments) {
  std::string text;
  for (std::size_t i = 0; i < moments.size();) {
    std::size_t j = i;
    while (j + 1 < moments.size() && moments[j + 1] == moments[j] + 1) ++j;
    if (!text.empty()) text += ',';
    text += std::to_string(moments[i]);
    if (j > i) text += '-' + std::to_string(moments[j]);
    i = j + 1;
  }
  return text;
}

const std::string kSweeps(17, 'k');  // a key at each position of the two waiting sweeps
const std::string kLesson = "x200\n60\n60\n" + kSweeps + "100\n";
const std::string kEnters = "{Enter*17}";  // play's own key at each sweep position

TEST(PlayedHost, KeysControlsAndPaceGiveThePathAndMomentsOfTheOnePlayerRule) {
  struct Case {
    const char* name;
    std::string script;
    std::optional<double> pace;  // --auto's seconds
    std::vector<Act> acts;
    std::string path;   // the keys of the path the lesson finally took
    std::string shown;  // the moments shown, as Ranges
    int branches = 0;   // the times the lesson said it changes from here
  };
  const Case cases[] = {
      {"a script, straight", kLesson, std::nullopt, {}, kLesson, "0-42"},
      // the script's keys first at every wait, play's own only where it has run out
      {"--auto 0 with a script", "x200\n60\n60\n", 0.0, {Typed("AP", "100\n")},
       "x200\n60\n60\n" + kEnters + "100\n", "0-42"},
      {"a negative STEP with --auto", "x200\n60\n-60\n", 0.0, {Typed("AP", "100\n")},
       "x200\n60\n-60\n100\n", "0-15"},
      {"a pace of play", "x200\n60\n60\n", 0.002, {Typed("AP", "100\n")},
       "x200\n60\n60\n" + kEnters + "100\n", "0-42"},
      // back from the first sweep wait to the STEP entry's Enter, typed again
      {"back across an entry", "x200\n60\n60\n", std::nullopt,
       {Pressed("base 1 di 11", PlayerControl::Back), Typed("STEP", "\n"),
        Typed("base 1 di 11", kSweeps), Typed("AP", "100\n")},
       kLesson, "0-11,10-42"},
      {"a key typed during a replay", kLesson.substr(0, 14), std::nullopt,
       {Pressed("base 4 di 11", PlayerControl::Back), Typed("replay", "k"),
        Typed("base 4 di 11", kSweeps.substr(3)), Typed("AP", "100\n")},
       kLesson, "0-14,13-42"},
      // any key at a single-key wait reached by going back goes on along the kept path
      {"kept at single-key waits", kLesson, std::nullopt,
       {Pressed("fine", PlayerControl::GoTo, 19), Typed("base 9 di 11", "zzzzzzzzz"), Typed("AP", "100\n")},
       kLesson, "0-43,19-42"},
      // a line typed as it was at an entry keeps the rest, another one drops it
      {"kept at an entry", kLesson, std::nullopt,
       {Pressed("fine", PlayerControl::GoTo, 8), Typed("STEP", "60\n"), Typed("base 1 di 11", kSweeps), Typed("AP", "100\n")},
       kLesson, "0-43,8-42"},
      {"branched at an entry", kLesson, 0.0,
       {Pressed("fine", PlayerControl::GoTo, 8), Typed("STEP", "90\n"), Typed("AP", "100\n")},
       "x200\n60\n90\n{Enter*11}100\n", "0-43,8-32", 1},
      {"restart, pause and play", "x200\n60\n60\n", 0.0,
       {Pressed("AP", PlayerControl::Restart), Pressed("introduzione", PlayerControl::Play),
        Pressed("introduzione", PlayerControl::Play), Typed("AP", "100\n")},
       "x200\n60\n60\n" + kEnters + "100\n", "0-28,0-42"},
      // (at the next position: a press comes while one is shown, obeyed at the next)
      {"pause, forward, play", kLesson, 0.0,
       {Pressed("Ellissografo 3 di 11", PlayerControl::Play),
        Pressed("Ellissografo 4 di 11", PlayerControl::Forward),
        Pressed("Ellissografo 5 di 11", PlayerControl::Play)},
       kLesson, "0-42"},
      // the thumb dragged back and forth over the ellipsograph: each moment shown and held,
      // paused or playing, until play goes on
      {"a drag, paused", kLesson, std::nullopt,
       {Dragged("fine", 40), Dragged("Ellissografo 9 di 11", 36),
        Dragged("Ellissografo 5 di 11", 39), LetGo("Ellissografo 8 di 11"),
        Pressed("Ellissografo 8 di 11", PlayerControl::Play)},
       kLesson, "0-43,40,36,39-42"},
      {"a drag, playing", kLesson, 0.0,
       {Dragged("fine", 40), Dragged("Ellissografo 9 di 11", 36),
        Dragged("Ellissografo 5 di 11", 39), LetGo("Ellissografo 8 di 11"),
        Pressed("Ellissografo 8 di 11", PlayerControl::Play)},
       kLesson, "0-43,40,36,39-42"},
      {"a drag over single-key waits, playing", kLesson, 0.0,
       {Dragged("fine", 15), Dragged("base 5 di 11", 13), LetGo("base 3 di 11")}, kLesson,
       "0-43,15,13-42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen screen(c.acts);
    PlayedHost host(screen, Player(c.pace), Script(c.script));
    screen.Attach(host.player());
    HeldRun run(host, screen);
    RunPlayed(host, host, run);
    EXPECT_FALSE(screen.actsLeft()) << "every act was given";
    const std::vector<ScriptedKey> path = host.player().KeysSoFar();
    EXPECT_EQ(WriteKeyScript(path), WriteKeyScript(Script(c.path)));
    EXPECT_EQ(Ranges(screen.shown), c.shown);
    EXPECT_EQ(screen.branches, c.branches);
    EXPECT_TRUE(TheDisplay().page.pixels == StraightEnd(path).pixels);
  }
}

// A lesson by its values (--lesson in the window) types its entries again in a run the player
// replays, where they come after the moment gone back to: a restart does not stop at YA. An
// entry already begun there (passed silently, or the one gone back into) is the kept keys'
// and the user's, as with a key script.
TEST(PlayedHost, ALessonTypesItsEntriesAgainAfterGoingBackBeforeThem) {
  const LessonValues lesson = std::get<LessonValues>(ParseLesson("200,60,60,100"));
  const struct {
    const char* name;
    std::vector<Act> acts;
    std::string shown;
  } cases[] = {
      {"restart",
       {Typed("introduzione", "x"), Typed("base 1 di 11", "kkk"),
        Pressed("base 4 di 11", PlayerControl::Restart), Typed("introduzione", "x"),
        Typed("base 1 di 11", kSweeps)},
       "0-14,0-42"},
      {"back after the entries",
       {Typed("introduzione", "x"), Typed("base 1 di 11", "kkk"),
        Pressed("base 4 di 11", PlayerControl::Back), Pressed("base 3 di 11", PlayerControl::Back),
        Typed("base 2 di 11", kSweeps.substr(1))},
       "0-14,13,12-42"},
      {"back into the STEP entry, typed by the user",
       {Typed("introduzione", "x"), Pressed("base 1 di 11", PlayerControl::Back),
        Typed("STEP", "\n"), Typed("base 1 di 11", kSweeps)},
       "0-11,10-42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen screen(c.acts);
    PlayedHost host(screen, Player(), {}, LessonTyping(lesson, false));
    screen.Attach(host.player());
    HeldRun run(host, screen);
    RunPlayed(host, host, run);
    EXPECT_FALSE(screen.actsLeft()) << "every act was given";
    EXPECT_FALSE(screen.stuck) << "stopped at "
                               << MomentText(host.player().At(), Language::Italian);
    EXPECT_EQ(WriteKeyScript(host.player().KeysSoFar()), WriteKeyScript(Script(kLesson)));
    EXPECT_EQ(Ranges(screen.shown), c.shown);
  }
}

}  // namespace
}  // namespace vuk
