// Waiting for the window's next event with the CPU idle, woken by the window system or by an
// event another thread has pushed.
#pragma once

#include <SDL.h>

struct _XDisplay;

namespace vuk {

// Under X11 this waits on the window's connection itself and takes events with SDL_PollEvent
// only, never blocking in SDL_WaitEvent(Timeout). While SDL 2.26 blocks there it arms a
// wake-up: the next event pushed, even one its own dispatch makes of the window's close or
// of the last key, sends a message to the window through a second X connection of SDL's. If
// the window goes before the server has read that request (the order between two connections
// is the server's choice), the server answers BadWindow, which ends the run as a window taken
// away (display_loss.h). Other video drivers keep SDL's own wait, which has no such hazard.
class EventWait {
 public:
  EventWait();
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;
  ~EventWait();

  // From now on waits on `window`'s connection, when it is an X11 one.
  void Watch(SDL_Window* window);
  // An eventfd that a thread writes to after SDL_PushEvent, so that a wait sees the event.
  int WakeFd() const { return wake_; }
  // The next event; false when `timeoutMs` (< 0: no limit) has passed without one.
  bool Next(SDL_Event& event, int timeoutMs);

 private:
  _XDisplay* x11_ = nullptr;  // the window's X connection, or none
  int wake_ = -1;
};

}  // namespace vuk
