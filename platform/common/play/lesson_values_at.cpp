#include "platform/common/play/lesson_values_at.h"

#include <algorithm>

#include "platform/common/play/what_if.h"
// The shared state last: its variables' names would shadow the entries'.
#include "demo/state.h"

namespace vuk {
namespace {

constexpr int kEntries = 4;
constexpr int kAtTheEnd = 8;

// The phases in the order a run meets them (AP comes after the two centrodes).
int TimeRank(Phase phase) {
  switch (phase) {
    case Phase::Introduction: return 0;
    case Phase::YA: return 1;
    case Phase::XB: return 2;
    case Phase::STEP: return 3;
    case Phase::FixedCentrode: return 4;
    case Phase::MovingCentrode: return 5;
    case Phase::AP: return 6;
    case Phase::Ellipsograph: return 7;
    case Phase::End: break;
  }
  return kAtTheEnd;
}

Phase PhaseOfEntry(Entry entry) {
  return static_cast<Phase>(static_cast<int>(Phase::YA) + static_cast<int>(entry));
}

}  // namespace

bool EntryBegun(const std::vector<Moment>& moments, std::size_t at, Entry entry) {
  const Phase phase = PhaseOfEntry(entry);
  // The moment's own phase says it (no look back over a long run), but at the end.
  const int now = TimeRank(PhaseOf(moments.at(at)));
  if (now < kAtTheEnd) return now >= TimeRank(phase);
  return std::any_of(moments.begin(), moments.begin() + static_cast<long>(at) + 1,
                     [phase](const Moment& m) { return PhaseOf(m) == phase; });
}

bool EntryPast(const std::vector<Moment>& moments, std::size_t at, Entry entry) {
  const int now = TimeRank(PhaseOf(moments.at(at)));
  if (now < kAtTheEnd) return now > TimeRank(PhaseOfEntry(entry));
  return EntryBegun(moments, at, entry);
}

ValuesAt ReadValuesAt(const std::vector<Moment>& moments, std::size_t at,
                      const std::optional<LessonValues>& lesson) {
  ValuesAt values;
  if (moments.empty()) return values;
  const Single* stored[kEntries] = {&YA, &XB, &STEP, &AP};
  for (int e = 0; e < kEntries; ++e) {
    const auto i = static_cast<std::size_t>(e);
    values.past[i] = EntryPast(moments, at, static_cast<Entry>(e));
    if (values.past[i]) {
      values.texts[i] = TypedText(stored[e]->value());
    } else if (lesson && lesson->values[i]) {
      values.texts[i] = *lesson->values[i];
    }
  }
  values.apReached = EntryBegun(moments, at, Entry::AP);
  if (values.past[static_cast<int>(Entry::STEP)]) values.rodLength = L.value();
  return values;
}

LessonValues LessonKept(const std::vector<ScriptedKey>& keys,
                        const std::optional<LessonValues>& lesson, Language language) {
  LessonValues values = LessonOfRun(keys, language);
  if (!lesson) return values;
  for (std::size_t e = 0; e < values.values.size(); ++e) {
    if (!values.values[e]) values.values[e] = lesson->values[e];
  }
  return values;
}

}  // namespace vuk
