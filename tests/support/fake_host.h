// A host for in-process tests: keys from a list, beeps counted, every single-key wait seen.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/host.h"
#include "display/page.h"

namespace vuk {

class FakeHost : public Host {
 public:
  // Keys handed out one per wait; `typedAhead` keys are queued already (PollKey sees them).
  std::deque<Key> keys;
  std::deque<Key> typedAhead;
  int beeps = 0;
  int singleKeyWaits = 0;
  int pauses = 0;
  int startingDisplayClears = 0;
  int entriesBegun = 0;
  // Every SweepAt, as {position, positions}.
  std::vector<std::pair<int, int>> sweepReports;
  // Called at every single-key wait, before the key is taken (to look at the page).
  std::function<void()> atSingleKeyWait;

  Key WaitKey(KeyWait why) override {
    if (why == KeyWait::SingleKey) {
      ++singleKeyWaits;
      if (atSingleKeyWait) atSingleKeyWait();
    }
    if (!typedAhead.empty()) return Take(typedAhead);
    if (keys.empty()) throw ProgramEnd{EndKind::KeysRanOut, {}};
    return Take(keys);
  }
  std::optional<Key> PollKey() override {
    if (typedAhead.empty()) return std::nullopt;
    return Take(typedAhead);
  }
  void DiscardKeys() override { typedAhead.clear(); }
  void Beep() override { ++beeps; }
  void Pause() override { ++pauses; }
  void ClearStartingDisplay() override { ++startingDisplayClears; }
  void EntryBegins() override { ++entriesBegun; }
  void SweepAt(int position, int positions) override {
    sweepReports.push_back({position, positions});
  }

  // Queues the characters of `text` as keys, '\n' as Enter.
  void Type(const std::string& text) {
    for (char c : text) keys.push_back(Key{static_cast<std::uint8_t>(c == '\n' ? 13 : c), 0});
  }

 private:
  static Key Take(std::deque<Key>& q) {
    Key k = q.front();
    q.pop_front();
    return k;
  }
};

}  // namespace vuk
