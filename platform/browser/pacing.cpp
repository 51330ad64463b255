// The pacing rule of the browser host: a frame of the previous page before any pixel drawn
// since the last frame goes black, for the first seconds of a stretch. No browser call here.
#include "platform/browser/pacing.h"

#include <cstddef>

namespace vuk {
namespace {

// Whether a pixel lit in `before` but not on screen (`shown`) is black in `after`.
bool BlackensUnseen(const Page& shown, const Page& before, const Page& after) {
  for (std::size_t i = 0; i < after.pixels.size(); ++i) {
    if (after.pixels[i] == 0 && before.pixels[i] != 0 && before.pixels[i] != shown.pixels[i]) {
      return true;
    }
  }
  return false;
}

}  // namespace

void FramePacer::Shown(const Page& page, double nowMs) {
  previous_ = page;
  shown_ = page;
  stretchStart_ = nowMs;
  lastFrame_ = nowMs;
}

bool FramePacer::MustShowPrevious(const Page& page, double nowMs) const {
  const bool paced = nowMs - stretchStart_ < kPacedMilliseconds ||
                     nowMs - lastFrame_ >= kLatePaceMilliseconds;
  return paced && BlackensUnseen(shown_, previous_, page);
}

void FramePacer::Advance(const Page& page, bool framed, double nowMs) {
  if (framed) {
    shown_ = previous_;
    lastFrame_ = nowMs;
  }
  previous_ = page;
}

}  // namespace vuk
