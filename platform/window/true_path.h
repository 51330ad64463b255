// The true path of P over the window's page: the path of the point at distance AP from A
// (the ellipse of half-axes AP across and L - AP upwards about the crossing of the guides),
// with its two half-axes, drawn by the renderer over the page's texture, never into the page.
#pragma once

#include <SDL.h>

namespace vuk {

// Draws it over the page shown in `page` (device pixels), in orange, a colour the page's
// sixteen do not have.
void DrawTruePath(SDL_Renderer* renderer, const SDL_Rect& page, float AP, float L);

}  // namespace vuk
