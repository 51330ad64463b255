// A lesson by its values (--lesson YA,XB,STEP,AP, the web page's ?lesson=): each value typed
// as its entry asks for it, followed by Enter, and, where the host wants it, a key at every
// single-key wait; and what to say when the lesson cannot go on.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "display/host.h"
#include "platform/common/keys/entry.h"
#include "platform/common/keys/key_script.h"

namespace vuk {

struct LessonValues {
  // By Entry: the text typed for it, as given; nothing where the user types it.
  std::array<std::optional<std::string>, 4> values;
  bool operator==(const LessonValues&) const = default;
};

// "200,60,5,100", "200,60,,": four fields, each empty or the characters typed (any but a
// comma, each with a code page 437 byte of 20 hex or more). Gives the problem otherwise.
std::variant<LessonValues, std::string> ParseLesson(std::string_view text);
// The lesson as ParseLesson reads it.
std::string WriteLesson(const LessonValues& lesson);

// The typing of a lesson along a run: told when each entry begins, it gives the keys of the
// entry's value at that entry's waits, once (a value the program refuses is not typed
// again), and Enter at a single-key wait when it answers those.
class LessonTyping {
 public:
  LessonTyping(LessonValues lesson, bool answersSingleKeys)
      : lesson_(std::move(lesson)), answersSingleKeys_(answersSingleKeys) {}

  // Host::EntryBegins: the entries come as the program asks, YA, XB, STEP, then AP until
  // it fits.
  void EntryBegins();
  // An entry begun while the player replays the run up to a moment: the kept keys type it,
  // so the lesson counts it as typed and types nothing into it.
  void EntryPassed() {
    EntryBegins();
    pending_.clear();
  }
  // The key the lesson presses at this wait, if any.
  std::optional<Key> KeyFor(KeyWait why);
  // Whether the lesson gives the current entry no more keys because its value was typed and
  // the entry asks again (refused); otherwise the entry was left to the user.
  bool Refused() const;
  // The line for a wait of an entry that the lesson gives no key: "the lesson's AP "300" was
  // refused: the program asks for AP again" or "the lesson leaves STEP to be typed".
  std::string Stuck() const;

  const LessonValues& lesson() const { return lesson_; }

 private:
  LessonValues lesson_;
  bool answersSingleKeys_;
  int entry_ = -1;  // the current entry, by Entry
  std::array<bool, 4> typed_{};
  std::deque<Key> pending_;
};

// The lesson whose typing (single-key waits answered) takes exactly `keys` at the waits of a
// run, given as they came: each key with the wait that took it and the entries begun
// before it. Nothing when no lesson does (a key typed ahead, a value typed twice, an entry
// left empty, a single-key wait answered with another key than Enter).
struct TakenKey {
  Key key;
  KeyWait why = KeyWait::SingleKey;
  int entriesBegun = 0;  // EntryBegins calls before the wait that took the key
  bool ahead = false;    // taken by a look at the keyboard between waits
};
std::optional<LessonValues> LessonOfKeys(const std::vector<TakenKey>& keys);

}  // namespace vuk
