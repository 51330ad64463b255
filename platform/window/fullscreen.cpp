#include "platform/window/fullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "display/page.h"
#include "platform/window/view.h"

namespace vuk {

namespace {

// The window at `r`: SDL's own request, and under X11 the window system's too, which SDL
// leaves to a window manager while the window is full screen or leaving it.
void Place(SDL_Window* window, const SDL_Rect& r) {
  SDL_SetWindowSize(window, r.w, r.h);
  SDL_SetWindowPosition(window, r.x, r.y);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, r.x, r.y,
                    static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  XFlush(info.info.x11.display);
}

}  // namespace

bool IsFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void FullscreenSwitch::Toggle(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  if (!IsFullscreen(window)) {
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager nobody makes the window as large as its screen: it is made
    // so here (with one, this is what it does anyway).
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(display, &screen) == 0) Place(window, screen);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  if (windowed_.w <= 0) {
    SDL_Rect usable{0, 0, kPageWidth, kPageHeight};
    SDL_GetDisplayUsableBounds(display, &usable);
    const int scale = DefaultScale(usable.w, usable.h);
    windowed_ = {usable.x + (usable.w - kPageWidth * scale) / 2,
                 usable.y + (usable.h - kPageHeight * scale) / 2, kPageWidth * scale,
                 kPageHeight * scale};
  }
  Place(window, windowed_);
}

}  // namespace vuk
