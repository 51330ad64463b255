// Whole runs of the program in process for the robustness tests: a host whose keys are bounded
// as a key script's are, and the checks every run must pass whatever was typed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <regex>
#include <string>

#include "demo/state.h"
#include "display/named_keys.h"
#include "display/page.h"
#include "platform/common/play/run.h"
#include "support/fake_host.h"
#include "support/page_text.h"

namespace vuk {

// Serves the entries' keys at the number entries and Enter at the single-key waits, at most
// `singleKeys` of them. When either supply is spent, the wait ends the run as a headless
// run's does when its script has run out.
class BoundedHost : public FakeHost {
 public:
  BoundedHost(const std::string& entries, long singleKeys) : singleKeysLeft_(singleKeys) {
    for (char c : entries) entryKeys_.push_back(Key{static_cast<std::uint8_t>(c == '\n' ? 13 : c), 0});
  }

  // The run ended because the single-key supply ran out.
  bool ranOutOfSingleKeys = false;

  Key WaitKey(KeyWait why) override {
    if (why == KeyWait::SingleKey) {
      ++singleKeyWaits;
      if (singleKeysLeft_ == 0) {
        ranOutOfSingleKeys = true;
        throw ProgramEnd{EndKind::KeysRanOut, {}};
      }
      --singleKeysLeft_;
      return Named("Enter");
    }
    if (entryKeys_.empty()) throw ProgramEnd{EndKind::KeysRanOut, {}};
    const Key key = entryKeys_.front();
    entryKeys_.pop_front();
    return key;
  }

 private:
  std::deque<Key> entryKeys_;
  long singleKeysLeft_;
};

// The positions a sweep runs by the sweep rule, worked out here in floats: T from ANG while
// it has not passed the limit, a sweep whose T stops changing ending after that position.
inline long SweepPositions(float limit, float increment) {
  long n = 0;
  for (float t = ANG.value(); increment < 0 ? t >= limit : t <= limit; ++n) {
    const float next = static_cast<float>(static_cast<long double>(t) + increment);
    if (next == t) return n + 1;
    t = next;
  }
  return n;
}

inline float Limit(long double turns) {  // turns × PG + ANG, as the sweeps fix it
  return static_cast<float>(turns * PG.value() + ANG.value());
}

// What every run must show, however it ends: only colours 0 to 15 on the page; counts that
// are whole numbers within the stores; an error stop with its message in the report line and
// "Hit any key to return to system" two rows below it (after *Break*, on the next row); after
// a normal end an accepted AP and the counts the sweep rule gives.
inline void ExpectSoundEnd(const ProgramEnd& end) {
  for (std::uint8_t p : TheDisplay().page.pixels) {
    if (p > 15) {
      ADD_FAILURE() << "a pixel of colour " << int{p};
      break;
    }
  }
  for (Single n : {N1, N2}) {
    EXPECT_EQ(n.value(), std::floor(n.value()));
    EXPECT_GE(n.value(), 0);
    EXPECT_LE(n.value(), 32768);  // 32768 only when its subscript stopped the program
  }
  const std::string hit = "Hit any key to return to system";
  if (end.kind == EndKind::Error && end.message == "*Break*") {
    // "*Break*" right behind the typed text (it may wrap onto the next row), then a new line.
    int row = 0;
    for (int r = 2; r <= kRows && row == 0; ++r)
      if (CellsText(TheDisplay().page, r, 1, static_cast<int>(hit.size())) == hit) row = r;
    ASSERT_NE(row, 0) << "no \"" << hit << "\" after *Break*";
    const std::string before = CellsText(TheDisplay().page, std::max(1, row - 2), 1, kColumns) +
                               CellsText(TheDisplay().page, row - 1, 1, kColumns);
    EXPECT_NE(before.find("*Break*"), std::string::npos) << before;
  } else if (end.kind == EndKind::Error) {
    // The report's text from column 1; drawing may show through the rest of its rows.
    const std::regex report(end.message + " in module VUK      at address [0-9A-F]{4}:[0-9A-F]{4}");
    const int length = static_cast<int>(end.message.size()) + 40;
    int row = 0;
    for (int r = 1; r <= kRows && row == 0; ++r)
      if (std::regex_match(CellsText(TheDisplay().page, r, 1, length), report)) row = r;
    ASSERT_NE(row, 0) << "no report line for \"" << end.message << "\"";
    ASSERT_LE(row + 2, kRows);
    EXPECT_EQ(CellsText(TheDisplay().page, row + 2, 1, static_cast<int>(hit.size())), hit);
  }
  if (end.kind == EndKind::Normal) {
    EXPECT_TRUE(AP >= Single(0) && AP <= L) << AP.value() << " for L " << L.value();
    const float s = static_cast<float>(STEP.value() / 100.0L);
    EXPECT_EQ(N1.value(), SweepPositions(Limit(1), s));
    EXPECT_EQ(N2.value(), SweepPositions(Limit(2), s));
  }
}

}  // namespace vuk
