// A value of the lesson changed in the window: the new lesson run by its values and the
// same moment in it (what_if.h), for the played host to open at, paused there; where the
// rerun refuses the value, the lesson as it was, at the same moment, and the refusal.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "demo/lesson_texts.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/player.h"
#include "platform/common/play/what_if.h"
#include "platform/window/value_panel.h"

namespace vuk {

struct ChangedLesson {
  WhatIfRefusal refusal = WhatIfRefusal::None;  // not None: the lesson below is the old one
  LessonValues lesson;                          // the lesson by its values now
  std::vector<ScriptedKey> keys;                // the keys it takes
  std::vector<Moment> moments;                  // its moments
  std::size_t moment = 0;                       // the same moment in it
};

// `asked` made of the lesson `player` plays (its kept keys, the rest typed by `typed`, the
// lesson by its values the run types, if any) at the moment it is at.
ChangedLesson ChangeLesson(const Player& player, const std::optional<LessonValues>& typed,
                           const ValueAsked& asked, Language language);

// `player` (fresh) made to open `change`'s lesson at its moment, paused there, at the speed
// `speed`; gives the values the played host types for the entries after the moment.
std::optional<LessonValues> OpenChanged(Player& player, const ChangedLesson& change, int speed,
                                        Language language);

}  // namespace vuk
