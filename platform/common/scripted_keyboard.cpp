#include "platform/common/scripted_keyboard.h"

namespace vuk {

std::optional<Key> ScriptedKeyboard::AtWait() {
  if (queue_.empty() && next_ < script_.size()) {
    queue_.push_back(script_[next_++].key);
    while (next_ < script_.size() && script_[next_].ahead) queue_.push_back(script_[next_++].key);
  }
  return Poll();
}

std::optional<Key> ScriptedKeyboard::Poll() {
  if (queue_.empty()) return std::nullopt;
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

}  // namespace vuk
