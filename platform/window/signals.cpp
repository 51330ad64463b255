// sigwait in a thread of its own, so that nothing runs in a signal handler and the event
// queue is only touched from ordinary code.
#include "platform/window/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace vuk {

SignalWatch::SignalWatch() {
  sigemptyset(&watched_);
  sigaddset(&watched_, SIGINT);
  sigaddset(&watched_, SIGTERM);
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

void SignalWatch::Reraise(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);  // not reached: the default action ends the process
}

}  // namespace vuk
