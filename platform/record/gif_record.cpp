#include "platform/record/gif_record.h"

#include <algorithm>

namespace vuk {

std::optional<std::string> GifRecord::Open(const std::string& path, GifPacing pacing) {
  pacing_ = pacing;
  path_ = path;
  return writer_.Open(path);
}

void GifRecord::Compose(Display& display) {
  if (!path_.empty()) writer_.Compose(display.page, &display.changes);
}

void GifRecord::CutBack(int keep, std::optional<FrameKind> again) {
  if (path_.empty()) return;
  writer_.CutBack(keep, again.has_value());
  if (again) {
    // The frame gone back to is shown from now.
    first_ = Clock::now();
    shown_ = 0;
    timedFromNext_ = false;
    if (pacing_ == GifPacing::Fixed) writer_.SetDelay(FixedDelay(*again));
  } else {
    timedFromNext_ = true;  // the frame before it keeps its delay
  }
}

void GifRecord::Take(Display& display, FrameKind kind) {
  if (!writer_.open()) return;
  const Clock::time_point now = Clock::now();
  if (pacing_ == GifPacing::RealTime) {
    if (writer_.frames() == 0 || timedFromNext_) {
      first_ = now;
      shown_ = 0;
      timedFromNext_ = false;
    } else {
      // The frame before is shown until now. Counted from the first frame, so that rounding
      // each delay to centiseconds does not add up.
      const long elapsed = static_cast<long>(
          (std::chrono::duration_cast<std::chrono::milliseconds>(now - first_).count() + 5) / 10);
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
