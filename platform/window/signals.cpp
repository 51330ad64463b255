// sigwait in a thread of its own, so that nothing runs in a signal handler and the event
// queue is only touched from ordinary code.
#include "platform/window/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstdint>

namespace vuk {

SignalWatch::SignalWatch() {
  sigemptyset(&watched_);
  sigaddset(&watched_, SIGINT);
  sigaddset(&watched_, SIGTERM);
  sigaddset(&watched_, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &watched_, &previous_);
}

void SignalWatch::Start(Uint32 eventType, int wakeFd) {
  watcher_ = std::thread([this, eventType, wakeFd] {
    for (;;) {
      int signal = 0;
      if (sigwait(&watched_, &signal) != 0) continue;
      if (stopping_.load()) return;
      SDL_Event event{};
      event.type = eventType;
      event.user.code = signal;
      SDL_PushEvent(&event);
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t wrote = write(wakeFd, &one, sizeof one);
    }
  });
}

void SignalWatch::Stop() {
  if (!watcher_.joinable()) return;
  stopping_.store(true);
  pthread_kill(watcher_.native_handle(), SIGTERM);  // wakes its sigwait
  watcher_.join();
}

SignalWatch::~SignalWatch() {
  Stop();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace vuk
