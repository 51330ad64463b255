// The keys of a key script pressed by the rule of the headless run, and the queue of keys
// typed ahead; the headless host and the window (which plays a script first) share it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "display/host.h"
#include "platform/common/key_script.h"

namespace vuk {

class ScriptedKeyboard {
 public:
  explicit ScriptedKeyboard(std::vector<ScriptedKey> script) : script_(std::move(script)) {}

  // The key a wait takes: the oldest queued key; else the script's next press (an {Ahead}
  // group is pressed whole: its first key is taken, the rest queued); nothing when the
  // queue is empty and the script is played out.
  std::optional<Key> AtWait();
  // The oldest queued key; never presses a key of the script.
  std::optional<Key> Poll();
  // Empties the queue; the script's keys not yet pressed stay.
  void Discard() { queue_.clear(); }
  // A key pressed outside the script (a window's keyboard) joins the queue.
  void Queue(Key key) { queue_.push_back(key); }

  bool ScriptPlayedOut() const { return next_ == script_.size(); }
  // The script's keys not yet pressed, and the keys still queued.
  std::size_t Unused() const { return script_.size() - next_ + queue_.size(); }

 private:
  std::vector<ScriptedKey> script_;
  std::size_t next_ = 0;  // the script's next press
  std::deque<Key> queue_;
};

}  // namespace vuk
