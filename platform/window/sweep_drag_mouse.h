// The window's hand on a sweep's drawn end: a press on the end the sweep draws moving (B of
// the red rod on the horizontal guide, or in the rulletta the crossing of the white guides)
// takes it, and dragging it goes to the position whose end is nearest, as the timeline
// would (platform/common/play/sweep_drag.h). The window draws nothing for it: the program's
// own rod is what the hand takes.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/common/play/motion_overlay.h"
#include "platform/common/play/player.h"
#include "platform/window/view.h"

namespace vuk {

// The page point (x right, y down, in page pixels: motion_overlay.h's) of the output point
// (x, y) with the page shown at `page`.
PagePoint PagePointOf(const ViewRect& page, int x, int y);

// Whether `at` is within reach of the drawn end at the moment the player stands at.
bool OnDrawnEnd(const Player& player, PagePoint at);

// The moment a drag of the drawn end to `at` goes to, from the one last asked for; nothing
// when the drag goes nowhere new.
std::optional<std::size_t> DraggedEndMoment(const Player& player, PagePoint at);

}  // namespace vuk
