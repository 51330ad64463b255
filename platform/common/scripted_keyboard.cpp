#include "platform/common/scripted_keyboard.h"

namespace vuk {
namespace {

std::optional<Key> TakeFront(std::deque<Key>& keys) {
  if (keys.empty()) return std::nullopt;
  const Key key = keys.front();
  keys.pop_front();
  return key;
}

}  // namespace

std::optional<Key> ScriptedKeyboard::AtWait() {
  ReleaseTyped();
  if (queue_.empty() && next_ < script_.size()) {
    queue_.push_back(script_[next_++].key);
    while (next_ < script_.size() && script_[next_].ahead) queue_.push_back(script_[next_++].key);
  }
  return TakeFront(queue_);
}

std::optional<Key> ScriptedKeyboard::AtAutoWait() {
  if (const std::optional<Key> key = Poll()) return key;
  return TakeFront(typed_);
}

std::optional<Key> ScriptedKeyboard::Poll() {
  ReleaseTyped();
  return TakeFront(queue_);
}

void ScriptedKeyboard::Press(Key key) {
  // Earlier typed keys may still be held after the script's last press; queueing this one directly
  // would put it before them.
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

}  // namespace vuk
