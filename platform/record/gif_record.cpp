/*
 * Times the frames of a GIF and passes them to the writer: a fixed delay goes in right after its
 * frame, a real-time one only when the next frame is taken.
 */
#include "platform/record/gif_record.h"

#include <algorithm>

namespace vuk {

std::optional<std::string> GifRecord::Open(const std::string& path, GifPacing pacing) {
  pacing_ = pacing;
  path_ = path;
  return writer_.Open(path);
}

std::optional<std::string> GifRecord::Restart() {
  if (path_.empty()) return std::nullopt;
  shown_ = 0;
  return Open(path_, GifPacing::Fixed);
}

void GifRecord::Take(Display& display, FrameKind kind) {
  if (!writer_.open()) return;
  const Clock::time_point now = Clock::now();
  if (pacing_ == GifPacing::RealTime) {
    if (writer_.frames() == 0) {
      first_ = now;
    } else {
      // The frame before is shown until now. Counted from the first frame, so that rounding
      // each delay to centiseconds does not add up.
      const long elapsed = static_cast<long>(
          (std::chrono::duration_cast<std::chrono::milliseconds>(now - first_).count() + 5) / 10);
      // Frames at 0, 104 and 208 ms give elapsed 10 and 21, so delays of 10 and 11 if the limits
      // allow. shown_ adds up the clamped delays, so time added to a short frame is taken off
      // later ones.
      const long delay = std::clamp(elapsed - shown_, long{kGifShortestDelay},
                                    long{kGifLongestDelay});
      writer_.SetDelay(static_cast<int>(delay));
      shown_ += delay;
    }
  }
  writer_.Add(display.page, &display.changes);
  if (pacing_ == GifPacing::Fixed || kind == FrameKind::Final) writer_.SetDelay(FixedDelay(kind));
}

std::optional<std::string> GifRecord::Finish(Display& display) {
  if (!writer_.open()) return std::nullopt;
  Take(display, FrameKind::Final);
  return writer_.Finish();
}

}  // namespace vuk
