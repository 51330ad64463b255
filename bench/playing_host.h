// The host that plays a whole run for the benchmarks: 'x' at the introduction's key wait, a
// blank at every other single-key wait, the entries one character a wait.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "display/host.h"
#include "platform/common/keys/key_script.h"

namespace vuk {

// It keeps what it pressed as a key script, for the real program to play the same run.
class PlayingHost final : public Host {
 public:
  // `entries`: YA, XB, STEP and AP, each ended by a newline.
  explicit PlayingHost(std::string entries) : entries_(std::move(entries)) {}

  Key WaitKey(KeyWait why) override {
    char press;
    if (why == KeyWait::SingleKey) {
      press = script_.empty() ? 'x' : ' ';
      ++singleKeyWaits_;
    } else if (next_ < entries_.size()) {
      press = entries_[next_++];
    } else {
      throw ProgramEnd{EndKind::KeysRanOut, {}};
    }
    script_.push_back(press);
    std::optional<Key>& key = keys_[static_cast<unsigned char>(press)];
    if (!key) key = std::get<std::vector<ScriptedKey>>(ParseKeyScript(std::string(1, press))).front().key;
    return *key;
  }
  std::optional<Key> PollKey() override { return std::nullopt; }
  void DiscardKeys() override {}
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}
  void DrawingLine(int x1, int y1, int x2, int y2) override {
    if (onLine) onLine(x1, y1, x2, y2);
  }

  // Told of every line the run draws, its ends as pixels before clipping, if set.
  void (*onLine)(int x1, int y1, int x2, int y2) = nullptr;

  const std::string& script() const { return script_; }
  int singleKeyWaits() const { return singleKeyWaits_; }

 private:
  std::string entries_;
  std::size_t next_ = 0;
  std::string script_;
  int singleKeyWaits_ = 0;
  std::array<std::optional<Key>, 256> keys_;  // each character's key, parsed once
};

}  // namespace vuk
