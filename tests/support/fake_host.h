// A host for in-process tests: keys from a list; beeps, waits, pauses, drawing and lines
// counted; every wait seen.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "support/key_print.h"

namespace vuk {

class FakeHost : public Host {
 public:
  // Keys handed out one per wait; `typedAhead` keys are queued already (PollKey sees them).
  std::deque<Key> keys;
  std::deque<Key> typedAhead;
  int beeps = 0;
  int singleKeyWaits = 0;
  int entryWaits = 0;
  int pauses = 0;
  int drawn = 0;
  std::vector<std::array<int, 4>> lines;  // the ends of every line, as DrawingLine gave them
  int startingDisplayClears = 0;
  int entriesBegun = 0;
  // Every SweepAt, as it came.
  struct SweepReport {
    SweepKind sweep;
    int position;
    int positions;
  };
  std::vector<SweepReport> sweepReports;
  // Called at every wait of its kind, before the key is taken (to look at the page).
  std::function<void()> atSingleKeyWait;
  std::function<void()> atEntryWait;
  // Called with every key an entry takes, once it has taken it.
  std::function<void(Key)> afterEntryKey;

  Key WaitKey(KeyWait why) override {
    if (why == KeyWait::SingleKey) {
      ++singleKeyWaits;
      if (atSingleKeyWait) atSingleKeyWait();
    } else {
      ++entryWaits;
      if (atEntryWait) atEntryWait();
    }
    const Key key = NextKey();
    if (why == KeyWait::Entry && afterEntryKey) afterEntryKey(key);
    return key;
  }
  std::optional<Key> PollKey() override {
    if (typedAhead.empty()) return std::nullopt;
    return Take(typedAhead);
  }
  void DiscardKeys() override { typedAhead.clear(); }
  void Beep() override { ++beeps; }
  void Pause() override { ++pauses; }
  void Drawn() override { ++drawn; }
  void DrawingLine(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
  void ClearStartingDisplay() override { ++startingDisplayClears; }
  void EntryBegins() override { ++entriesBegun; }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    sweepReports.push_back({sweep, position, positions});
  }

  // Queues the characters of `text` as keys, '\n' as Enter.
  void Type(const std::string& text) {
    for (char c : text) keys.push_back(Key{static_cast<std::uint8_t>(c == '\n' ? 13 : c), 0});
  }
  // Queues `pressed` as they are.
  void Press(const std::vector<Key>& pressed) {
    keys.insert(keys.end(), pressed.begin(), pressed.end());
  }

 private:
  Key NextKey() {
    if (!typedAhead.empty()) return Take(typedAhead);
    if (keys.empty()) throw ProgramEnd{EndKind::KeysRanOut, {}};
    return Take(keys);
  }
  static Key Take(std::deque<Key>& q) {
    Key k = q.front();
    q.pop_front();
    return k;
  }
};

}  // namespace vuk
