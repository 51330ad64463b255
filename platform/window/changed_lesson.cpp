#include "platform/window/changed_lesson.h"

#include <utility>

#include "platform/common/play/lesson_values_at.h"
#include "platform/window/open_at.h"

namespace vuk {

ChangedLesson ChangeLesson(const Player& player, const std::optional<LessonValues>& typed,
                           const ValueAsked& asked, Language language) {
  ChangedLesson changed;
  const LessonValues values = LessonKept(player.kept(), typed, language);
  // The same moment is found from the player's own moments: they are the lesson's (the same
  // phases and positions), whoever typed it.
  WhatIfRun run = ChangeValue(values, player.moments(), player.current(), asked.entry,
                              asked.text, language, /*shown=*/false);
  if (run.refusal != WhatIfRefusal::None) {
    changed.refusal = run.refusal;
    changed.lesson = values;
    changed.keys = KeysOfLesson(values, language);
    changed.moments = MomentsOfLesson(values, language);
    changed.moment = SameMoment(player.moments(), player.current(), changed.moments);
    return changed;
  }
  changed.lesson = std::move(run.lesson);
  changed.keys = std::move(run.keys);
  changed.moments = std::move(run.moments);
  changed.moment = run.moment;
  return changed;
}

std::optional<LessonValues> OpenChanged(Player& player, const ChangedLesson& change, int speed,
                                        Language language) {
  std::optional<LessonValues> typed = change.lesson;
  player.SetSpeed(speed);
  OpenPlayerAt(player, typed, change.keys, change.moment, language);
  return typed;
}

}  // namespace vuk
