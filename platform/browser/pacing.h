// When a page that runs without waiting must show a frame: before anything drawn is taken
// away unseen, the page as it stood before is shown for one animation frame. Showing the
// frame and waiting for it are the browser host's.
#pragma once

#include "display/page.h"

namespace vuk {

// Drawing without key waits runs in bursts far shorter than a frame. The rod of the
// ellipsograph is drawn, the path points over it, then it is erased: unpaced, no frame would
// ever show it. The pacer keeps the page of the previous `Drawn` and the page last shown, and
// asks for the previous page to be shown whenever a `Drawn` blackens a pixel that was lit
// there but never shown. So every position of a sweep is on screen for at least one frame,
// while erasing what the user has already seen (after a key) costs no frame. A stretch
// without key waits is paced so for kPacedMilliseconds (the slowest sweep the STEP prompt
// suggests, STEP = 1 with 629 positions, takes 10.5 s at 60 frames a second); after that it
// shows a frame at most every kLatePaceMilliseconds and otherwise runs at full speed.
class FramePacer {
 public:
  static constexpr double kPacedMilliseconds = 11000;
  static constexpr double kLatePaceMilliseconds = 250;

  // The page is on screen as it stands, and a stretch without waits starts (a key wait, the
  // start of a run).
  void Shown(const Page& page, double nowMs);

  // At a `Drawn` of the program: true when previous() must be shown for one frame now,
  // before the program goes on. Then call Advance with the same page.
  bool MustShowPrevious(const Page& page, double nowMs) const;
  // Takes `page` as the previous page; `framed` says previous() has just been shown.
  void Advance(const Page& page, bool framed, double nowMs);

  const Page& previous() const { return previous_; }

 private:
  Page previous_;  // the page at the last Drawn
  Page shown_;     // the page on screen
  double stretchStart_ = 0;
  double lastFrame_ = 0;
};

}  // namespace vuk
