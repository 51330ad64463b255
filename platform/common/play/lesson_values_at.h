// The lesson's values as they stand at a moment of its run, for a host that changes one in
// place (what_if.h): which entries the run has begun and got past by then, the values the
// program stored for those, the rod's length once known, and the lesson a rerun starts from.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "demo/lesson_texts.h"
#include "platform/common/keys/entry.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/moments.h"

namespace vuk {

// Whether the run had begun `entry` by `moments[at]`, and whether it had got past it (a
// later phase reached; at the end, which may come from any phase, the entry begun).
bool EntryBegun(const std::vector<Moment>& moments, std::size_t at, Entry entry);
bool EntryPast(const std::vector<Moment>& moments, std::size_t at, Entry entry);

struct ValuesAt {
  // By Entry: the value the program stored, for an entry got past (the shortest decimal
  // that reads back as it); else the lesson's own text, when it is a lesson by its values;
  // else empty.
  std::array<std::string, 4> texts;
  std::array<bool, 4> past{};
  bool apReached = false;          // AP begun: it can be changed
  std::optional<float> rodLength;  // L, once STEP is past
  bool operator==(const ValuesAt&) const = default;
};

// The values at `moments[at]`, the shared state being the run's at that moment; `lesson` is
// the lesson by its values the run types, if it is one.
ValuesAt ReadValuesAt(const std::vector<Moment>& moments, std::size_t at,
                      const std::optional<LessonValues>& lesson);

// The lesson the keys of a run's path typed, its entries not typed yet those of `lesson`
// (the lesson by its values the run types, if any): what a change reruns.
LessonValues LessonKept(const std::vector<ScriptedKey>& keys,
                        const std::optional<LessonValues>& lesson, Language language);

}  // namespace vuk
