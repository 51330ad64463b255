// The beep: the tone is queued on an SDL audio device opened on demand and closed again once
// the tone is over, so that a silent program keeps no audio thread running.
#include "platform/window_sound.h"

#include <algorithm>
#include <vector>

namespace vuk {
namespace {

constexpr int kSampleRate = 22050;
constexpr Sint16 kAmplitude = 6000;      // a quarter of full scale or so: audible, not loud
constexpr std::uint64_t kDrainMs = 60;   // what the device may still hold when the queue is empty
constexpr std::uint64_t kMostQueuedMs = 1000;  // a burst of beeps is not played for ever

}  // namespace

void Beeper::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool Beeper::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  // With no audio driver or device SDL reports an error (ALSA's, say): that is "no sound".
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (device_ == 0) {
    unavailable_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Beeper::Beep() {
  const std::uint64_t now = SDL_GetTicks64();
  if (endsAt_ > now + kMostQueuedMs) return;
  if (!Open()) return;
  const int samples = kSampleRate * kToneMs / 1000;
  const int halfPeriod = kSampleRate / (2 * kToneHz);
  std::vector<Sint16> tone(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    tone[static_cast<std::size_t>(i)] = (i / halfPeriod) % 2 == 0 ? kAmplitude : -kAmplitude;
  }
  if (SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16))) != 0) {
    return;
  }
  endsAt_ = std::max(endsAt_, now) + kToneMs;
}

int Beeper::MillisecondsLeft() const {
  if (device_ == 0) return -1;
  const std::uint64_t now = SDL_GetTicks64();
  const std::uint64_t silentAt = endsAt_ + kDrainMs;
  return silentAt > now ? static_cast<int>(silentAt - now) : 0;
}

void Beeper::Idle() {
  if (device_ == 0 || MillisecondsLeft() > 0 || SDL_GetQueuedAudioSize(device_) != 0) return;
  Close();
}

}  // namespace vuk
