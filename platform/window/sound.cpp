// The device is opened on demand and closed again once the tone is over, so that a silent
// program keeps no audio thread running.
#include "platform/window/sound.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vuk {
namespace {

constexpr int kSampleRate = 22050;
constexpr Sint16 kAmplitude = 6000;      // a quarter of full scale or so: audible, not loud
constexpr std::uint64_t kDrainMs = 60;   // what the device may still hold when the queue is empty
constexpr std::uint64_t kMostQueuedMs = 1000;  // a burst of beeps is not played for ever

// The drivers that play on the machine's own sound card (rather than through a sound server).
constexpr std::string_view kCardDrivers[] = {"alsa", "sndio", "dsp"};
// The drivers that are no sound at all ("disk" writes a file); SDL tries them only by name.
constexpr std::string_view kSilentDrivers[] = {"disk", "dummy"};

// SDL's audio drivers, as its list: without the card drivers on a machine that has no sound
// card (they cannot play there, and ALSA would print its configuration errors on standard
// error). SDL_AUDIODRIVER in the environment still chooses.
std::string AudioDrivers() {
  const bool soundCards = std::filesystem::exists("/dev/snd");
  const auto among = [](std::string_view name, const auto& list) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
  };
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view name = SDL_GetAudioDriver(i);
    if (among(name, kSilentDrivers) || (!soundCards && among(name, kCardDrivers))) continue;
    if (!drivers.empty()) drivers.push_back(',');
    drivers += name;
  }
  return drivers;
}

}  // namespace

void Beeper::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool Beeper::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  // With no audio driver or device SDL reports an error (ALSA's, say): that is "no sound".
  const std::string drivers = AudioDrivers();
  if (drivers.empty()) {
    unavailable_ = true;
    return false;
  }
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &format_, 0);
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
