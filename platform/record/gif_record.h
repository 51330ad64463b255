// The run as an animated GIF (--gif): how long each frame is shown, by its kind or as the
// window showed it. The frames and their file are the GIF writer's; the run record says when
// (by the moments of platform/common/pictures/gif_frames.h).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "display/page.h"
#include "platform/record/gif_writer.h"

namespace vuk {

// How frames are timed: by their kind (headless), or each for the time until the next one,
// as the window showed them (the final picture keeps its fixed delay).
enum class GifPacing { Fixed, RealTime };

class GifRecord {
 public:
  // Starts the GIF at `path`; gives the reason when it cannot.
  std::optional<std::string> Open(const std::string& path, GifPacing pacing);
  bool open() const { return writer_.open(); }

  // A frame of the display's page (compared with the frame before where the display's
  // changes say it may differ); nothing when no GIF is being made.
  void Take(Display& display, FrameKind kind);
  // The final frame of the display's page, and the file finished; gives the failure of the
  // whole GIF.
  std::optional<std::string> Finish(Display& display);
  void Abandon() { writer_.Abandon(); }

  // Going back (platform/common/pictures/replayed_stretch.h): a replay begins; a frame of
  // its silent stretch, composed only; the GIF cut back to its first `keep` frames and, with
  // `again`, the frame composed last added after them as a frame of that kind. The frames
  // kept keep their delays (the window's as it showed them); the frames after are timed
  // from the one they go on from.
  void ReplayBegins() { writer_.ReplayBegins(); }
  // The frames from now on are timed by their kind (GifPacing::Fixed).
  void TimeByKind() { pacing_ = GifPacing::Fixed; }
  void Compose(Display& display);
  void CutBack(int keep, std::optional<FrameKind> again);

  int frames() const { return writer_.frames(); }

 private:
  using Clock = std::chrono::steady_clock;

  GifWriter writer_;
  std::string path_;  // empty: no GIF
  GifPacing pacing_ = GifPacing::Fixed;
  Clock::time_point first_;  // when the first frame was taken (or the one gone back to)
  long shown_ = 0;           // centiseconds given to the frames before the last one
  bool timedFromNext_ = false;  // the frames were cut back: the next one is timed from
};

}  // namespace vuk
