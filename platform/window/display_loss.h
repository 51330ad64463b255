// The end of a run whose window the display server takes away: the X connection closed by
// the server (the client killed, the server gone) or a request for a window it no longer has.
#pragma once

#include <SDL.h>

namespace vuk {

// While it watches, Xlib's fatal errors end the process in one line on standard error,
// with status 5 (kExitWindowLost); Xlib's own handlers print
// several lines and end with status 1, the error stop's. Any other protocol error is a fault
// of the program (status 4). SIGPIPE is ignored meanwhile, so that a write to the closed
// connection is Xlib's error and not the process's death. Nothing is unwound: the run cannot
// go on, and the run record is left as it stands (the shots taken so far, no state file, an
// unfinished GIF removed).
class DisplayLossWatch {
 public:
  DisplayLossWatch() = default;
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;
  ~DisplayLossWatch();  // the handlers that were there before are put back

  // Starts watching, when `window` is on X11. Call once the window is open.
  void Start(SDL_Window* window);

 private:
  bool watching_ = false;
};

}  // namespace vuk
