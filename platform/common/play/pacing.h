// When a host with a screen shows the page while the program draws without waiting for a
// key: at its frame rate, and for a frame of its own before a drawing is erased unseen. This
// is the rule and its clock; the host shows the page and waits for the frames.
#pragma once

#include <chrono>

namespace vuk {

// The program draws in bursts far shorter than a frame: the rod of the ellipsograph is drawn,
// the path over it, then erased. Unpaced, no frame would ever show the rod. So when a line is
// about to erase (Host::Erasing) and something has been drawn since the page was last shown,
// the page as it stands gets a frame of its own. From one key wait to the next, the first
// kFramesAtOnePerFrame such frames go one to each erasure; after that the erasures per frame
// double every kFramesPerDoubling frames, so a sweep of n positions takes n frames up to
// that point and grows only logarithmically after. Between those frames a changed page is
// shown whenever a frame period has passed since it was last shown (Host::Drawn).
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr long kFramesAtOnePerFrame = 240;  // 4 s at 60 Hz
  static constexpr long kFramesPerDoubling = 30;     // half a second at 60 Hz
  static constexpr long kMostPerFrame = 1L << 20;

  explicit FramePacer(int framesPerSecond = 60);

  // At a key wait: the next erasure starts a new run.
  void Restart();

  // At Host::Drawn, `now`: true when the host must show the page now (and call Shown).
  bool Drawn(Clock::time_point now);

  // At Host::Erasing: true when the page as it stands must be on screen for a frame before
  // the line erases. The host then shows it so that it stays a frame: a window waits until
  // NextFrame(), shows it and calls ShownAtFrame; a browser shows it, waits until it has been
  // painted and calls Shown.
  bool Erasing();

  // The page as it stands went on screen at `now`.
  void Shown(Clock::time_point now);
  // The page as it stands need not be seen (a key script answered the wait at once): the
  // erasures that follow get no frame of their own for it, and the frame period still counts
  // from the page shown last.
  void Passed() { unseen_ = false; }
  // As Shown, for a page held back until NextFrame(): shown late by less than a frame, it
  // counts from when it was due, so that the frames keep to the display's rhythm (a wait
  // that overslept shortens the next one).
  void ShownAtFrame(Clock::time_point now);

  // When the page last shown has been on screen for a frame.
  Clock::time_point NextFrame() const { return lastShown_ + period_; }
  // Whether the page changed since it was last shown.
  bool changed() const { return changed_; }
  // How many erasures share one frame now.
  long PerFrame() const;

 private:
  Clock::duration period_;
  Clock::time_point lastShown_{};
  bool changed_ = false;   // the page changed since it was last shown
  bool unseen_ = false;    // and something was drawn (not erased) meanwhile
  bool erasing_ = false;   // the line being drawn is an erasing one
  long frames_ = 0;        // frames given to erasures in this run
  long pending_ = 0;       // erasures since the last of them
};

}  // namespace vuk
