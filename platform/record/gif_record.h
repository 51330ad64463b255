// The run as an animated GIF (--gif): which moments become frames and how long each is
// shown. The frames and their file are the GIF writer's; the run record says when.
//
// A frame is taken at every key wait (each single-key wait, as its shot is, and each key of
// an entry, so that typing is seen), at every ellipsograph position with its rod on the page,
// and of the final picture, so a run has
//     frames = single-key waits + entry keys + ellipsograph positions + 1
// (the suggested run: 190 + 13 + 126 + 1 = 330).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "display/page.h"
#include "platform/record/gif_writer.h"

namespace vuk {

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

// How frames are timed: by their kind (headless), or each for the time until the next one,
// as the window showed them (the final picture keeps its fixed delay).
enum class GifPacing { Fixed, RealTime };

class GifRecord {
 public:
  // Starts the GIF at `path`; gives the reason when it cannot.
  std::optional<std::string> Open(const std::string& path, GifPacing pacing);
  bool open() const { return writer_.open(); }

  // A frame of `page`; nothing when no GIF is being made.
  void Take(const Page& page, FrameKind kind);
  // The final frame of `page`, and the file finished; gives the failure of the whole GIF.
  std::optional<std::string> Finish(const Page& page);
  void Abandon() { writer_.Abandon(); }
  // The GIF starts again at its path (a run replayed from its start), its frames timed by
  // their kind from now on; gives the reason when it cannot.
  std::optional<std::string> Restart();

  int frames() const { return writer_.frames(); }

 private:
  using Clock = std::chrono::steady_clock;

  GifWriter writer_;
  std::string path_;  // empty: no GIF
  GifPacing pacing_ = GifPacing::Fixed;
  Clock::time_point first_;  // when the first frame was taken
  long shown_ = 0;           // centiseconds given to the frames before the last one
};

}  // namespace vuk
