// The one keyboard rule of every host: the keys of a key script pressed by the rule of the
// headless run, the queue of keys typed ahead, and the keys typed on a real keyboard (a
// window's, a web page's), which wait until the script is played out so that a key typed
// during a replay never jumps ahead of the script's own.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "display/host.h"
#include "display/named_keys.h"
#include "platform/common/key_script.h"

namespace vuk {

// The key --auto presses at a single-key wait: Enter.
constexpr Key kAutoKey = Named("Enter");

class ScriptedKeyboard {
 public:
  explicit ScriptedKeyboard(std::vector<ScriptedKey> script) : script_(std::move(script)) {}

  // The key a wait takes: the oldest queued key; else the script's next press (an {Ahead}
  // group is pressed whole: its first key is taken, the rest queued); nothing when the
  // queue is empty and the script is played out.
  std::optional<Key> AtWait();
  // The key a single-key wait takes with --auto, before the host presses kAutoKey itself:
  // a key queued or typed, even one still waiting behind the script, and never a key of the
  // script, whose keys are left for the entries.
  std::optional<Key> AtAutoWait();
  // The oldest queued key; never presses a key of the script.
  std::optional<Key> Poll();
  // Empties the queue and drops the typed keys still waiting; the script's keys not yet
  // pressed stay.
  void Discard() {
    queue_.clear();
    typed_.clear();
  }
  // A key typed on the keyboard: queued at once when the script is played out, else it
  // waits (in the order typed) until the script's last press.
  void Press(Key key);

  bool ScriptPlayedOut() const { return next_ == script_.size(); }
  // The script's keys not yet pressed, and the keys still queued or waiting.
  std::size_t Unused() const { return script_.size() - next_ + queue_.size() + typed_.size(); }

 private:
  void ReleaseTyped();  // once the script is played out, the typed keys join the queue

  std::vector<ScriptedKey> script_;
  std::size_t next_ = 0;  // the script's next press
  std::deque<Key> queue_;
  std::deque<Key> typed_;  // typed while the script still plays
};

}  // namespace vuk
