#include "platform/common/keys/scripted_keyboard.h"

#include <cstdio>

namespace vuk {

std::optional<Key> ScriptedKeyboard::TakeQueued() {
  lastFromScript_ = scriptQueued_ > 0;
  if (queue_.empty()) return std::nullopt;
  if (scriptQueued_ > 0) --scriptQueued_;
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

std::optional<Key> ScriptedKeyboard::KeyFor(KeyWait why) {
  lastFromScript_ = false;
  if (lesson_ && why == KeyWait::Entry) {
    if (const std::optional<Key> key = lesson_->KeyFor(why)) return key;
  }
  ReleaseTyped();
  if (queue_.empty() && next_ < script_.size()) {
    const std::size_t from = next_;
    queue_.push_back(script_[next_++].key);
    while (next_ < script_.size() && script_[next_].ahead) queue_.push_back(script_[next_++].key);
    scriptQueued_ = next_ - from;
  }
  if (const std::optional<Key> key = TakeQueued()) return key;
  lastFromScript_ = false;
  if (lesson_ && why == KeyWait::SingleKey) return lesson_->KeyFor(why);
  return std::nullopt;
}

std::optional<Key> ScriptedKeyboard::Poll() {
  ReleaseTyped();
  return TakeQueued();
}

void ScriptedKeyboard::Press(Key key) {
  if (ScriptPlayedOut() && typed_.empty()) {
    queue_.push_back(key);
  } else {
    typed_.push_back(key);
  }
}

void ScriptedKeyboard::ReleaseTyped() {
  if (!ScriptPlayedOut()) return;
  queue_.insert(queue_.end(), typed_.begin(), typed_.end());
  typed_.clear();
}

void SayUnusedKeys(std::size_t unused) {
  if (unused == 0) return;
  std::fprintf(stderr, "vuk: the program ended with %zu key%s of the key script not used\n",
               unused, unused == 1 ? "" : "s");
}

}  // namespace vuk
