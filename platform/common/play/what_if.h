// "What if": one of the lesson's values changed in place at any moment. The lesson is run
// again as a lesson by its values, that entry's value replaced (Enter at every single-key
// wait, the other values as they were typed), and shown at the same moment: the same phase,
// position k of n becoming position max(1, round(k * n' / n)) of the new n', an entry staying
// that entry, the end the end. A value the program would refuse is refused with its own
// answer, and AP can be changed only once the lesson has reached AP.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "demo/lesson_texts.h"
#include "platform/common/keys/entry.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/moments.h"

namespace vuk {

// Why a change is not made. The first three are the program's own answers to the line
// typed into the entry ("Redo from start", after "Overflow" or "Type mismatch" for those).
enum class WhatIfRefusal {
  None,
  RedoFromStart,  // not a number
  Overflow,       // beyond a single
  TypeMismatch,
  ApOutOfRange,  // AP not within 0 and L: the program asks for it again, without a word
  ApNotReached,  // AP is changed only once the lesson has reached its entry
  NoValue,       // nothing typed
};

// The program's own lines for a refusal of the first three kinds ("Overflow", "Redo from
// start"); nothing for the others, which the host words in its own language.
std::vector<std::string> ProgramAnswer(WhatIfRefusal refusal);

struct WhatIfRun {
  WhatIfRefusal refusal = WhatIfRefusal::None;  // not None: nothing below is set
  LessonValues lesson;                          // the new lesson
  std::vector<Moment> moments;                  // its moments
  std::vector<ScriptedKey> keys;                // the keys it takes (as KeysOfLesson's)
  std::size_t moment = 0;                       // the same moment in it
  // Where the new lesson stops short at an entry it cannot type, why (its AP above the new
  // rod's length: "the lesson's AP "100" was refused: the program asks for AP again").
  std::string stuck;
};

// The shortest decimal that the entry reads back as `value` ("200", "0.1").
std::string TypedText(float value);

// Every moment of the lesson `lesson` (single-key waits answered with Enter), by a silent
// run; the page and the shared state are left as at its last moment. `stuck` (if given) is
// told why a lesson that stops at an entry stops there.
std::vector<Moment> MomentsOfLesson(const LessonValues& lesson, Language language,
                                    std::string* stuck = nullptr);

// Runs the lesson silently up to its moment number `moment` (from 0, as MomentsOfLesson
// counts them): the page and the shared state are left as they stand at that moment.
void ShowLessonMoment(const LessonValues& lesson, std::size_t moment, Language language);

// The moment of `now` that is the same as `before[at]`, by the rule above. A phase the new
// lesson never reaches (an error stop before it, an entry it is stuck at) is its last
// moment.
std::size_t SameMoment(const std::vector<Moment>& before, std::size_t at,
                       const std::vector<Moment>& now);

// Why `entry`'s value cannot be `text` at `moments[at]`, known without a run: the line as
// the entry would read it, AP before its entry, and AP against the rod's length `rodLength`
// (the lesson's L, once known; without it AP's range is not looked at).
WhatIfRefusal RefusalOf(const std::vector<Moment>& moments, std::size_t at, Entry entry,
                        std::string_view text, std::optional<float> rodLength);

// The keys the lesson `lesson` takes as MomentsOfLesson runs it (the values typed, Enter at
// every single-key wait), as a key script presses them.
std::vector<ScriptedKey> KeysOfLesson(const LessonValues& lesson, Language language);

// A lesson opened at a moment (vuk --at in the window, the page's ?at=): the keys a player
// learns (`script`'s, or those of `lesson`, a lesson by its values, as KeysOfLesson gives
// them) and the index among their moments of the one `at` names; or the sentence that says
// why there is none ("base-127: the fixed centrode has 126 positions").
struct Opening {
  std::vector<ScriptedKey> keys;
  std::size_t moment = 0;
};
std::variant<Opening, std::string> OpenAt(std::string_view at,
                                          const std::vector<ScriptedKey>& script,
                                          const std::optional<LessonValues>& lesson,
                                          Language language);

// `entry`'s value of `lesson` changed to `text` at `moments[at]` (the lesson's moments, as
// MomentsOfLesson gives them): the new lesson, its moments and the same moment, the page and
// the shared state left as they stand there; or the refusal, with the page as it was. A host
// that shows the moment by a run of its own asks for no `shown` page (one run less).
WhatIfRun ChangeValue(const LessonValues& lesson, const std::vector<Moment>& moments,
                      std::size_t at, Entry entry, std::string_view text, Language language,
                      bool shown = true);

// The values a run of `keys` typed, as a lesson by its values: the keys' own lesson when
// they are one (each value typed and Enter, Enter at every single-key wait), else each entry
// the run got past as the shortest decimal that reads back as the value the program stored.
// Entries not reached are left empty.
LessonValues LessonOfRun(const std::vector<ScriptedKey>& keys, Language language);

}  // namespace vuk
