// The beep of the window: a short square-wave tone through SDL audio, like a PC speaker.
// Without an audio device it is silent and nothing fails.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace vuk {

class Beeper {
 public:
  static constexpr int kToneHz = 800;
  static constexpr int kToneMs = 200;

  Beeper() = default;
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;
  ~Beeper() { Close(); }

  // Starts a tone, after any tone still sounding. The device is opened on the first beep
  // (so a run that never beeps never touches audio).
  void Beep();

  // Milliseconds until the last tone has ended, or -1 when none sounds; the host waits at
  // most this long before calling Idle(), which lets the device go once it is silent.
  int MillisecondsLeft() const;
  void Idle();
  // Lets the device go at once (before SDL shuts down).
  void Close();

 private:
  bool Open();

  bool unavailable_ = false;  // audio failed once: stay silent for the rest of the run
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  std::uint64_t endsAt_ = 0;  // SDL_GetTicks64() when the queued tones are over
};

}  // namespace vuk
