// The handles A, B and P over the window's page: on the entered rod, the one the lesson's
// values describe (A at (0, YA) on the vertical guide, B at (XB, 0) on the horizontal one, P
// at distance AP from A on the rod, from the AP entry on), one world unit one page pixel
// from the guides' crossing at page (320, 240). They are drawn faintly by the renderer over
// the page's texture, never into the page. Dragged, A gives YA and B gives XB in whole
// units, P gives AP in tenths, its place projected on the rod and kept within it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/common/play/lesson_values_at.h"
#include "platform/common/play/motion_overlay.h"
#include "platform/window/value_panel.h"

namespace vuk {

enum class HandleName { A, B, P };

struct RodHandles {
  PagePoint a, b, p;
  bool hasP = false;  // the lesson has reached AP
  float length = 0;   // L, the rod's
};

// The handles of the values shown, once the rod is known (STEP past); nothing before.
std::optional<RodHandles> HandlesOf(const ValuesAt& values);

// The page point under (x, y) of the output, the page shown in `page`.
PagePoint PageAt(const SDL_Rect& page, int x, int y);

// The handle within reach of the output's (x, y), the nearest, or nothing.
std::optional<HandleName> HandleAt(const RodHandles& handles, const SDL_Rect& page, int x, int y);

// The value a handle dragged to `at` (a page point) gives.
ValueAsked HandleValue(HandleName handle, const RodHandles& handles, PagePoint at);

// Draws them over the page shown in `page` (device pixels), `held` the brighter.
void DrawHandles(SDL_Renderer* renderer, const SDL_Rect& page, const RodHandles& handles,
                 std::optional<HandleName> held);

}  // namespace vuk
