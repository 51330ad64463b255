// In-process runs of the whole demonstration for the demo tests: the entries typed as keys,
// one Enter at every single-key wait, and a look at the page and the state at each wait.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "demo/state.h"
#include "display/named_keys.h"
#include "display/page.h"
#include "platform/common/play/run.h"
#include "support/fake_host.h"

namespace vuk {

// The phase a single-key wait belongs to, told from the state: PG is set by the parameter
// entry and N1 counts the moving-centrode positions. An error stop's wait counts with the
// phase it stopped in.
enum class Phase { Introduction, FixedCentrode, MovingCentrode };

inline Phase PhaseNow() {
  if (PG == Single(0)) return Phase::Introduction;
  return N1 == Single(0) ? Phase::FixedCentrode : Phase::MovingCentrode;
}

struct DemoResult {
  ProgramEnd end;
  int waits[3] = {0, 0, 0};  // single-key waits by Phase
  int Waits(Phase p) const { return waits[static_cast<int>(p)]; }
};

// Runs the program with `entries` typed at its number entries and Enter pressed at every
// single-key wait, right after `atWait` has looked at the page (unless it typed keys ahead:
// the wait then takes the first of them); the lesson in `language`.
inline DemoResult RunDemo(FakeHost& host, const std::string& entries,
                          const std::function<void(Phase)>& atWait = {},
                          Language language = Language::Italian) {
  DemoResult result;
  host.Type(entries);
  host.atSingleKeyWait = [&] {
    const Phase phase = PhaseNow();
    ++result.waits[static_cast<int>(phase)];
    if (atWait) atWait(phase);
    if (host.typedAhead.empty()) host.keys.push_front(Named("Enter"));
  };
  result.end = RunProgramOn(host, language);
  host.atSingleKeyWait = nullptr;
  return result;
}

inline const Page& ThePage() { return TheDisplay().page; }

// The pixel a single coordinate lands on (the values here lie well inside the page).
inline int Px(Single s) { return static_cast<int>(std::nearbyint(s.value())); }

// A single typed so that it reads back as exactly the same single.
inline std::string Typed(Single s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(s.value()));
  return text;
}

// The suggested values: YA = 200, XB = 60, STEP = 5, and AP = 100.
inline const char* const kSuggested = "200\n60\n5\n100\n";

}  // namespace vuk
