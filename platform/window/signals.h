// SIGINT, SIGTERM and SIGHUP while the window is open: taken by a watcher thread and handed to the
// event loop as an SDL event, so the run ends at its next event and cleans up.
#pragma once

#include <SDL.h>

#include <pthread.h>

#include <atomic>
#include <thread>

namespace vuk {

class SignalWatch {
 public:
  // Blocks SIGINT, SIGTERM and SIGHUP in this thread and in every thread started after it (SDL's
  // included). Must be made before SDL is initialised.
  SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  // Stops the watcher and unblocks the signals again: one that comes from then on has its
  // usual effect.
  ~SignalWatch();

  // Starts the watcher; each signal is then pushed as an event of type `eventType` with the
  // signal number in `user.code`, and the eventfd `wakeFd` is written to for a wait that does
  // not block in SDL. Call after SDL_Init.
  void Start(Uint32 eventType, int wakeFd);
  // Stops the watcher (before SDL shuts down); the signals stay blocked until destruction.
  void Stop();

 private:
  sigset_t watched_{};
  sigset_t previous_{};
  std::thread watcher_;
  std::atomic<bool> stopping_{false};
};

}  // namespace vuk
