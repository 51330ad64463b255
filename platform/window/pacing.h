// How long a drawing that the program erases again stays on screen: one display frame each
// while a run of them is short, several per frame once it is long. The clock is the host's.
#pragma once

namespace vuk {

// Counts the erasures of drawings not yet shown, from one key wait to the next, and says
// which of them are held on screen for a frame first. The first kFramesAtOnePerFrame get a
// frame each; after that the number per frame doubles every kFramesPerDoubling frames, so a
// sweep of n positions takes n frames up to that point and grows only logarithmically after.
class SweepPacer {
 public:
  static constexpr int kFramesAtOnePerFrame = 240;  // 4 s at 60 Hz
  static constexpr int kFramesPerDoubling = 30;     // half a second at 60 Hz
  static constexpr long kMostPerFrame = 1L << 20;

  // A key wait: the next erasure starts a new run.
  void Restart() {
    frames_ = 0;
    pending_ = 0;
  }

  // A drawing not yet shown is about to be erased: true if the page must be shown first.
  bool FrameDue() {
    if (++pending_ < PerFrame()) return false;
    pending_ = 0;
    ++frames_;
    return true;
  }

  // How many erasures share the current frame.
  long PerFrame() const {
    if (frames_ < kFramesAtOnePerFrame) return 1;
    const long doublings = 1 + (frames_ - kFramesAtOnePerFrame) / kFramesPerDoubling;
    return doublings >= 20 ? kMostPerFrame : 1L << doublings;
  }

 private:
  long frames_ = 0;   // frames shown in this run
  long pending_ = 0;  // erasures since the last frame shown
};

}  // namespace vuk
