#include "platform/common/play/pacing.h"

namespace vuk {

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
              (framesPerSecond > 0 ? framesPerSecond : 60)) {}

void FramePacer::Restart() {
  frames_ = 0;
  pending_ = 0;
}

bool FramePacer::Drawn(Clock::time_point now) {
  changed_ = true;
  if (!erasing_) unseen_ = true;
  erasing_ = false;
  return now >= NextFrame();
}

bool FramePacer::Erasing() {
  erasing_ = true;
  if (!unseen_ || ++pending_ < PerFrame()) return false;
  pending_ = 0;
  ++frames_;
  return true;
}

void FramePacer::Shown(Clock::time_point now) {
  changed_ = false;
  unseen_ = false;
  lastShown_ = now;
}

void FramePacer::ShownAtFrame(Clock::time_point now) {
  const Clock::time_point due = NextFrame();
  Shown(now >= due && now - due < period_ ? due : now);
}

long FramePacer::PerFrame() const {
  if (frames_ < kFramesAtOnePerFrame) return 1;
  const long doublings = 1 + (frames_ - kFramesAtOnePerFrame) / kFramesPerDoubling;
  return doublings >= 20 ? kMostPerFrame : 1L << doublings;
}

}  // namespace vuk
