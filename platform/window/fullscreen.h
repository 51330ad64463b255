// Full screen on request (F11, a double click on the page): the window goes to the whole
// screen it is on and back to the size and place it had, with a window manager or without
// one.
#pragma once

#include <SDL.h>

namespace vuk {

bool IsFullscreen(SDL_Window* window);

class FullscreenSwitch {
 public:
  // Into full screen, or out of it back to the window's size and place before (a window
  // opened full screen goes to the page at the largest whole scale that fits the screen).
  void Toggle(SDL_Window* window);

 private:
  SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace vuk
