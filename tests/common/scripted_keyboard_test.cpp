// Tests of the one keyboard rule every host shares: the script's presses, the keys typed on a
// keyboard waiting until the script is played out, the --auto wait that takes the script's
// keys in order as every wait does, and what Discard drops.
#include "platform/common/keys/scripted_keyboard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vuk {
namespace {

// One call on the keyboard, written as two characters and a key: "+x" types x on the
// keyboard, "w=a" is a wait that takes a ("w=-": nothing), "a=" the same for an --auto wait,
// "p=" for a poll, "d" a discard.
std::string Play(ScriptedKeyboard& keyboard, const std::vector<std::string>& steps) {
  std::ostringstream taken;
  for (const std::string& step : steps) {
    std::optional<Key> key;
    switch (step[0]) {
      case '+':
        keyboard.Press(Key{static_cast<std::uint8_t>(step[1]), 0});
        continue;
      case 'd':
        keyboard.Discard();
        continue;
      case 'w':
        key = keyboard.KeyFor(KeyWait::SingleKey);
        break;
      case 'a':
        key = keyboard.KeyFor(KeyWait::SingleKey);  // --auto's wait takes its key so too
        break;
      case 'p':
        key = keyboard.Poll();
        break;
    }
    taken << step[0] << '=' << (key ? static_cast<char>(key->code) : '-') << ' ';
  }
  return taken.str();
}

TEST(ScriptedKeyboard, TypedKeysWaitUntilTheScriptIsPlayedOut) {
  const struct {
    const char* what;
    const char* script;
    std::vector<std::string> steps;
    const char* taken;
  } cases[] = {
      {"typed during the script: after its last key, in the order typed", "ab",
       {"+x", "+y", "w", "p", "w", "p", "w", "w"}, "w=a p=- w=b p=x w=y w=- "},
      {"an {Ahead} group pressed whole comes before the typed keys", "a{Ahead}bc{/Ahead}",
       {"+x", "w", "w", "+y", "p", "w", "w"}, "w=a w=b p=c w=x w=y "},
      {"no script: a typed key is queued at once", "", {"p", "+x", "p", "w"}, "p=- p=x w=- "},
      {"an --auto wait takes the script's keys in order, then the typed ones", "12",
       {"a", "+x", "a", "w", "+y", "w", "a"}, "a=1 a=2 w=x w=y a=- "},
      {"a discard drops the waiting typed keys and keeps the script's", "a",
       {"+x", "d", "w", "w"}, "w=a w=- "},
  };
  for (const auto& c : cases) {
    ScriptedKeyboard keyboard(std::get<std::vector<ScriptedKey>>(ParseKeyScript(c.script)));
    EXPECT_EQ(Play(keyboard, c.steps), c.taken) << c.what;
  }
}

TEST(ScriptedKeyboard, UnusedCountsTheScriptsKeysAndTheTypedOnes) {
  ScriptedKeyboard keyboard(std::get<std::vector<ScriptedKey>>(ParseKeyScript("ab")));
  keyboard.Press(Key{'x', 0});
  EXPECT_EQ(keyboard.Unused(), 3u);
  keyboard.KeyFor(KeyWait::SingleKey);
  EXPECT_EQ(keyboard.Unused(), 2u);
}

// A window's player keeps which keys came from the script, to count those its final path
// left unused: the script's (an {Ahead} group's too) are told from a lesson's and typed ones,
// and those thrown away by a discard are counted apart.
TEST(ScriptedKeyboard, TheScriptsKeysAreToldFromTheOthers) {
  const auto script = [](const char* text) {
    return std::get<std::vector<ScriptedKey>>(ParseKeyScript(text));
  };
  ScriptedKeyboard keyboard(script("a{Ahead}bc{/Ahead}"),
                            LessonTyping(std::get<LessonValues>(ParseLesson("200,,,")), false));
  std::string seen;
  const auto take = [&](std::optional<Key> key) {
    seen += key ? static_cast<char>(key->code) : '-';
    if (keyboard.LastFromScript()) seen += '*';
    seen += ' ';
  };
  keyboard.Press(Key{'x', 0});
  take(keyboard.KeyFor(KeyWait::SingleKey));
  keyboard.EntryBegins();
  take(keyboard.KeyFor(KeyWait::Entry));  // the lesson's YA
  take(keyboard.KeyFor(KeyWait::SingleKey));
  take(keyboard.Poll());
  take(keyboard.KeyFor(KeyWait::SingleKey));
  take(keyboard.Poll());
  EXPECT_EQ(seen, "a* 2 b* c* x - ");
  EXPECT_EQ(keyboard.ScriptDiscarded(), 0u);

  ScriptedKeyboard ahead(script("{Ahead}abc{/Ahead}d"));
  ahead.KeyFor(KeyWait::SingleKey);
  ahead.Press(Key{'x', 0});
  ahead.Discard();
  EXPECT_EQ(ahead.ScriptDiscarded(), 2u);  // b and c; the typed x is not the script's
  EXPECT_EQ(ahead.ScriptSize(), 4u);
  EXPECT_EQ(ahead.KeyFor(KeyWait::SingleKey), std::optional<Key>(Key{'d', 0}));
  EXPECT_TRUE(ahead.LastFromScript());
}

}  // namespace
}  // namespace vuk
