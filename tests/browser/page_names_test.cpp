// The names by which values cross to the page's scripts: each value of each kind has its own,
// the controls the page hands back are found by theirs, and the page's tables are keyed by
// the same names (a name the page lacks would say nothing, or press nothing, unnoticed).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/browser/page_names.h"

namespace vuk {
namespace {

template <typename Value>
std::vector<std::string> NamesOf(std::initializer_list<Value> values) {
  std::vector<std::string> names;
  for (const Value value : values) names.emplace_back(PageName(value));
  return names;
}

const std::vector<std::string> kFaults =
    NamesOf({ScriptFault::InvalidUtf8, ScriptFault::NulCharacter, ScriptFault::NoCp437Byte,
             ScriptFault::UnclosedBrace, ScriptFault::UnknownName, ScriptFault::NestedAhead,
             ScriptFault::StrayAheadEnd, ScriptFault::UnclosedAhead, ScriptFault::BadRepeat,
             ScriptFault::TooManyKeys});
const std::vector<std::string> kEntries = NamesOf({Entry::YA, Entry::XB, Entry::STEP, Entry::AP});
const std::vector<std::string> kSweeps =
    NamesOf({SweepKind::FixedCentrode, SweepKind::MovingCentrode, SweepKind::Ellipsograph});
const std::vector<std::string> kStages =
    NamesOf({Stage::Starting, Stage::Introduction, Stage::Entry, Stage::Sweep, Stage::ErrorStop,
             Stage::End});
const std::vector<std::string> kKinds =
    NamesOf({MomentKind::SingleKeyWait, MomentKind::EntryKey, MomentKind::EllipsographPosition,
             MomentKind::End});
constexpr PlayerControl kControls[] = {PlayerControl::Play, PlayerControl::Speed,
                                       PlayerControl::Back, PlayerControl::Forward,
                                       PlayerControl::GoTo, PlayerControl::Restart};

std::string PageScript(const std::string& name) {
  std::ifstream file(std::string(VUK_SOURCE_DIR) + "/platform/browser/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// How often `name` stands as a key of an object literal (`name:`) in `script`.
int KeyCount(const std::string& script, const std::string& name) {
  const std::regex key("[{\\s]" + name + ":");
  return static_cast<int>(std::distance(std::sregex_iterator(script.begin(), script.end(), key),
                                        std::sregex_iterator()));
}

TEST(PageNames, EachValueOfAKindHasANameOfItsOwn) {
  for (const auto* names : {&kFaults, &kEntries, &kSweeps, &kStages, &kKinds}) {
    const std::set<std::string> distinct(names->begin(), names->end());
    EXPECT_EQ(distinct.size(), names->size());
    EXPECT_EQ(distinct.count(""), 0u);
  }
}

TEST(PageNames, TheControlsThePageNamesAreFoundByTheirNames) {
  const std::string player = PageScript("player.js");
  for (const PlayerControl control : kControls) {
    const std::string name = PageName(control);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(PlayerControlNamed(name), control) << name;
    EXPECT_NE(player.find('"' + name + '"'), std::string::npos) << "player.js sends " << name;
  }
  for (const char* none : {"", "Play", "pause", "goto", "restart "}) {
    EXPECT_EQ(PlayerControlNamed(none), PlayerControl::None) << '"' << none << '"';
  }
}

// The scene told is chosen by the stage's name (any other, as when starting, is "starting").
TEST(PageNames, TheSceneIsChosenByTheStagesName) {
  const std::string telling = PageScript("page_telling.js");
  for (const std::string& name : kStages) {
    if (name == PageName(Stage::Starting)) continue;
    EXPECT_NE(telling.find("stage === \"" + name + '"'), std::string::npos) << name;
  }
  EXPECT_NE(telling.find("sweep === \"" + std::string(PageName(SweepKind::Ellipsograph)) + '"'),
            std::string::npos);
}

// page_words.js keys the words of every language once, taking them from the language files.
TEST(PageNames, ThePagesWordsAreKeyedByTheSameNames) {
  const std::string words = PageScript("page_words.js");
  for (const auto* names : {&kFaults, &kEntries, &kSweeps}) {
    for (const std::string& name : *names) EXPECT_EQ(KeyCount(words, name), 1) << name;
  }
}

}  // namespace
}  // namespace vuk
