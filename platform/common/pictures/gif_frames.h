// What every GIF of a run shares, whoever writes its bytes: which moments of the run are
// frames and how long each kind is shown, and the rectangle each frame holds (the whole page
// first, then only what changed since the frame before, looked for where something was
// drawn).
//
// A frame is taken at every key wait (each single-key wait, as its shot is, and each key of
// an entry, so that typing is seen), at every ellipsograph position with its rod on the page,
// and of the final picture, so a run has
//     frames = single-key waits + entry keys + ellipsograph positions + 1
// (the suggested run: 190 + 13 + 126 + 1 = 330).
#pragma once

#include <memory>
#include <optional>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/play/lesson_status.h"

namespace vuk {

// GIF delays are whole centiseconds; below 2 most viewers show a frame far longer than asked.
constexpr int kGifShortestDelay = 2;
constexpr int kGifLongestDelay = 65535;

enum class FrameKind {
  Introduction,          // the introduction's key wait
  SweepKeyWait,          // the key wait of a position of the first two sweeps
  ErrorStop,             // the error stop's key wait
  EntryKey,              // a key of an entry
  EllipsographPosition,  // an ellipsograph position, its rod drawn
  Final,                 // the final picture
};

// How long each kind of frame is shown, in centiseconds, where no real time is taken.
struct FrameDelay {
  FrameKind kind;
  int centiseconds;
};
constexpr FrameDelay kFixedDelays[] = {
    {FrameKind::Introduction, 300},
    {FrameKind::SweepKeyWait, 25},
    {FrameKind::ErrorStop, 300},
    {FrameKind::EntryKey, 15},
    {FrameKind::EllipsographPosition, 2},  // a 60 Hz display frame, at GIF's shortest delay
    {FrameKind::Final, 400},
};
int FixedDelay(FrameKind kind);

// The moments of a run that are frames, followed from the host's calls.
class GifMoments {
 public:
  // A key wait at `stage` (the lesson status after its AtWait): the kind of its frame.
  static FrameKind OfWait(KeyWait why, Stage stage);
  // Host::SweepAt, told whether the lesson is now in the ellipsograph.
  void SweepAt(bool inEllipsograph) { rodComing_ = inEllipsograph; }
  // Host::Erasing: whether the page as it stands is a frame. The first erasure of an
  // ellipsograph position is its rod's: the page before it, with the rod drawn, is the frame.
  bool Erasing() {
    const bool take = rodComing_;
    rodComing_ = false;
    return take;
  }

 private:
  bool rodComing_ = false;  // an ellipsograph position whose frame is not taken yet
};

struct GifRect {
  int x, y, w, h;
};

// The smallest rectangle around every pixel where `now` differs from `before`; nothing when
// none does. With `changes` watched, only the spans it noted are compared (it must hold every
// pixel written since `before` was taken), so a page nothing touched costs no comparison;
// without changes, or with them not watched, the whole page is.
std::optional<GifRect> ChangedRect(const Page& before, const Page& now,
                                   const PageChanges* changes);

// The picture the frames so far compose: each new page gives the rectangle its frame holds.
class GifCanvas {
 public:
  GifCanvas() : picture_(std::make_unique<Page>()) {}
  // The rectangle of the frame of `page` (the whole page for the first frame, then the
  // smallest one holding every changed pixel, one pixel when none changed); the composed
  // picture is brought up to `page`. With `changes` (the page's), it is looked for where they
  // say the page may differ, and from then on they note what changes after this frame.
  GifRect Next(const Page& page, PageChanges* changes = nullptr);
  // The composed picture's row `y` from column `x`.
  const std::uint8_t* At(int x, int y) const {
    return &picture_->pixels[static_cast<std::size_t>(y) * kPageWidth + x];
  }

 private:
  std::unique_ptr<Page> picture_;
  bool first_ = true;
};

}  // namespace vuk
