// The page as the frames of an animated GIF made in memory, for a host without files or
// giflib (the web page): the same frames as the headless GIF writer's (the 16 colours as the
// one colour table, each frame only the rectangle that changed, drawn over the frames
// before, looping for ever), compressed by an LZW of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/page.h"
#include "platform/common/pictures/gif_frames.h"

namespace vuk {

class GifBytes {
 public:
  // At most `limit` bytes are kept: a frame that would pass it ends the GIF short.
  explicit GifBytes(std::size_t limit = kNoLimit);

  // Adds `page` as the next frame; its delay is given by SetDelay (2 centiseconds if not).
  // With `changes` (the page's own), only what they noted since the frame before is looked
  // at, as the GIF writer does (see GifCanvas::Next).
  void Add(const Page& page, PageChanges* changes = nullptr);
  // How long the frame added last is shown, in centiseconds (kept within the GIF's limits).
  void SetDelay(int centiseconds);
  // The whole file, the trailer after the frames so far.
  std::vector<std::uint8_t> Finish() const;

  // Going back (replayed_stretch.h). A replay of the run begins from a fresh page: the
  // canvas starts again, the frames so far stay.
  void ReplayBegins() { canvas_ = GifCanvas(); }
  // A frame of the replay not written: only the canvas follows it.
  void Compose(const Page& page, PageChanges* changes = nullptr);
  // The GIF cut back to its first `keep` frames (those a limit dropped stay dropped), then,
  // with `again`, the frame composed last added after them; its delay is SetDelay's.
  void CutBack(int keep, bool again);

  int frames() const { return frames_; }
  // Whether a frame was dropped for the limit.
  bool cut() const { return cut_; }

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

 private:
  void Append(const GifRect& rect);  // the frame of `rect` of the canvas, within the limit

  std::size_t limit_;
  std::vector<std::uint8_t> bytes_;
  std::size_t delayAt_ = 0;  // in bytes_: the delay of the frame added last
  std::vector<std::size_t> starts_;  // in bytes_: where each frame begins
  GifRect composed_{};               // the rectangle of the frame composed last
  GifCanvas canvas_;
  int frames_ = 0;
  bool cut_ = false;
};

// The LZW data of a GIF image of `w` x `h` pixels of colours 0 to 15, rows `stride` apart:
// the minimum code size and the sub-blocks with their terminator, appended to `out`. Its
// string table is shared: one thread at a time.
void AppendLzwImage(const std::uint8_t* pixels, int stride, int w, int h,
                    std::vector<std::uint8_t>& out);

}  // namespace vuk
