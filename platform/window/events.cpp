#include "platform/window/events.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace vuk {

EventWait::EventWait() : wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

EventWait::~EventWait() {
  if (wake_ >= 0) close(wake_);
}

void EventWait::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (wake_ >= 0 && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11) {
    x11_ = info.info.x11.display;
  }
}

bool EventWait::Next(SDL_Event& event, int timeoutMs) {
  if (x11_ == nullptr) {
    return (timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs)) != 0;
  }
  const std::uint64_t end = SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(timeoutMs, 0));
  for (;;) {
    if (SDL_PollEvent(&event) != 0) return true;
    // Flushes the requests and reads what has come; events Xlib read while SDL waited for a
    // reply are queued there, not on the socket.
    if (XPending(x11_) > 0) continue;
    int wait = -1;
    if (timeoutMs >= 0) {
      const std::uint64_t now = SDL_GetTicks64();
      if (now >= end) return false;
      wait = static_cast<int>(end - now);
    }
    pollfd ready[] = {{ConnectionNumber(x11_), POLLIN, 0}, {wake_, POLLIN, 0}};
    if (poll(ready, 2, wait) > 0 && (ready[1].revents & POLLIN) != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = read(wake_, &count, sizeof count);  // resets it
    }
  }
}

}  // namespace vuk
