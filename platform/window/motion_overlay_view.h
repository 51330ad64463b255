// The meaning of the motion over the window's page, drawn by the renderer over the page's
// texture and never into the page: the velocities (the lines from the instantaneous centre to
// A, B and P, and each point's velocity as an arrow half its speed long), the rolling
// centrode, and the traces' points as discs for a screen seen from afar.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/common/play/motion_overlay.h"

namespace vuk {

// Draws the overlay's velocities and, with `rolling`, its rolling centrode, over the page
// shown in `page` (device pixels), in colours the page's sixteen do not have.
void DrawMotionOverlay(SDL_Renderer* renderer, const SDL_Rect& page, const MotionOverlay& overlay,
                       bool velocities, bool rolling);

// Draws each of `points` as a disc of its colour, a page pixel's radius and never less than
// 3 device pixels.
void DrawBoldTraces(SDL_Renderer* renderer, const SDL_Rect& page,
                    const std::vector<TracePoint>& points);

}  // namespace vuk
