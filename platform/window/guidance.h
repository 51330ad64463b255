// What the window's side panel says of the lesson: the title's words, one paragraph each
// (where the lesson is, what it waits for, what θ is once the sweeps begin, the true path's
// sentence when it is shown, "a key closes the window" at the end of --hold), and every
// number of the moment, one a line.
// Read in full screen, where no title is seen.
#pragma once

#include "platform/common/play/lesson_status.h"
#include "platform/window/panel.h"

namespace vuk {

// The panel's blocks of the lesson: "lesson" on the left, "numbers" on the right.
void ShowGuidance(Panel& panel, const LessonPoint& point, bool truePath, Language language);

}  // namespace vuk
