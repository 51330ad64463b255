// The window's title in WM_NAME, the property older X readers take: SDL fills it with the
// title's UTF-8 bytes though it declares the type STRING, which is Latin-1; it is set here
// again in Latin-1 (the Italian titles are all in it). _NET_WM_NAME, in UTF-8, is SDL's.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace vuk {

// `utf8` in Latin-1: each character above U+00FF, or a broken sequence, as '?'.
std::string Latin1(std::string_view utf8);

// Sets WM_NAME of an X11 window to `title` in Latin-1; does nothing on another display.
void SetLegacyTitle(SDL_Window* window, const std::string& title);

}  // namespace vuk
