// The one keyboard rule of every host: the keys of a key script pressed by the rule of the
// headless run, the keys a lesson types, the queue of keys typed ahead, and the keys typed
// on a real keyboard (a window's, a web page's), which wait until the script is played out
// so that a key typed during a replay never jumps ahead of the script's own.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "display/host.h"
#include "display/named_keys.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"

namespace vuk {

// The key --auto presses at a single-key wait: Enter.
constexpr Key kAutoKey = Named("Enter");

// At a normal end with `unused` keys of the key script not used (none: nothing), one line on
// standard error says how many.
void SayUnusedKeys(std::size_t unused);

class ScriptedKeyboard {
 public:
  explicit ScriptedKeyboard(std::vector<ScriptedKey> script,
                            std::optional<LessonTyping> lesson = std::nullopt)
      : script_(std::move(script)), lesson_(std::move(lesson)) {}

  // The key a wait takes: the key the lesson types into this entry, if any; else the oldest
  // queued key; else the script's next press (an {Ahead} group is pressed whole: its first
  // key is taken, the rest queued); else the lesson's answer to a single-key wait; nothing
  // when none of them has a key.
  // A single-key wait under --auto (or play) takes its key here too, before the host presses
  // kAutoKey itself, so that a script means its keys in order at the waits with --auto and
  // --auto presses a key only where the script has run out.
  std::optional<Key> KeyFor(KeyWait why);
  // Host::EntryBegins, for the lesson.
  void EntryBegins() {
    if (lesson_) lesson_->EntryBegins();
  }
  // The same for an entry begun in a replayed stretch (LessonTyping::EntryPassed).
  void EntryPassed() {
    if (lesson_) lesson_->EntryPassed();
  }
  // The lesson being typed, if any.
  const std::optional<LessonTyping>& lesson() const { return lesson_; }
  // The oldest queued key; never presses a key of the script.
  std::optional<Key> Poll();
  // Empties the queue and drops the typed keys still waiting; the script's keys not yet
  // pressed stay.
  void Discard() {
    scriptDiscarded_ += scriptQueued_;
    scriptQueued_ = 0;
    queue_.clear();
    typed_.clear();
  }
  // A key typed on the keyboard: queued at once when the script is played out, else it
  // waits (in the order typed) until the script's last press.
  void Press(Key key);

  bool ScriptPlayedOut() const { return next_ == script_.size(); }
  // The script's keys not yet pressed, and the keys still queued or waiting.
  std::size_t Unused() const { return script_.size() - next_ + queue_.size() + typed_.size(); }
  // Whether the last key given (by KeyFor or Poll) was the script's: not a
  // lesson's, nor one typed on the keyboard.
  bool LastFromScript() const { return lastFromScript_; }
  std::size_t ScriptSize() const { return script_.size(); }
  // The script's keys pressed ahead and thrown away by Discard: spent, though no wait took
  // them.
  std::size_t ScriptDiscarded() const { return scriptDiscarded_; }

 private:
  void ReleaseTyped();  // once the script is played out, the typed keys join the queue
  std::optional<Key> TakeQueued();


  std::vector<ScriptedKey> script_;
  std::size_t next_ = 0;  // the script's next press
  std::deque<Key> queue_;
  // The script's keys at the front of the queue: typed keys join it only once the script is
  // played out, behind every key of the script.
  std::size_t scriptQueued_ = 0;
  std::size_t scriptDiscarded_ = 0;
  bool lastFromScript_ = false;
  std::deque<Key> typed_;  // typed while the script still plays
  std::optional<LessonTyping> lesson_;
};

}  // namespace vuk
