// The frames of a GIF encoded on the threads of a shot pool: a batch of consecutive frames,
// each its rectangle's pixels and its delay, made into the GIF's bytes (graphic control
// extension, image descriptor, LZW data) on one of the threads, then handed on in the order
// the batches were given. Each frame's bytes are what one giflib stream writing every frame
// in turn gives: a frame's LZW data depends on nothing but its own pixels and the code size.
#pragma once

#include <gif_lib.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/common/pictures/gif_frames.h"
#include "platform/record/shot_pool.h"

namespace vuk {

// A giflib stream of its own, writing frames apart from the file: its screen has the GIF's
// sixteen colours (which give the code size; their values go nowhere), and each frame's
// bytes go to the buffer the frame names.
class FrameEncoder {
 public:
  FrameEncoder();
  FrameEncoder(const FrameEncoder&) = delete;
  FrameEncoder& operator=(const FrameEncoder&) = delete;
  ~FrameEncoder();

  // Why the stream could not be made; nothing when it was.
  const std::optional<std::string>& failure() const { return failure_; }

  // Appends to `out` the frame of `rect`, shown `delay` centiseconds, whose pixels are
  // `pixels` (rect.w x rect.h, row by row; giflib masks them in place). Gives the reason when
  // giflib cannot; the encoder is then not to be used again.
  std::optional<std::string> Encode(const GifRect& rect, int delay, GifByteType* pixels,
                                    std::vector<GifByteType>& out);

 private:
  static int Output(GifFileType* gif, const GifByteType* bytes, int length);

  GifFileType* gif_ = nullptr;
  std::vector<GifByteType>* out_ = nullptr;  // nothing: the bytes are dropped (the screen's)
  std::optional<std::string> failure_;
};

// Encoders kept for the batches to come, each used by one batch at a time.
class SpareEncoders {
 public:
  std::unique_ptr<FrameEncoder> Take();  // a kept one, or a new one
  void GiveBack(std::unique_ptr<FrameEncoder> encoder);

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<FrameEncoder>> encoders_;
};

// Consecutive frames, encoded together on a pool's thread.
class FrameBatch final : public PoolJob {
 public:
  // Receives the bytes of the batch's frames, in order, with where in them each frame ends,
  // or the reason they could not be made; called from the pool, one batch at a time, in the
  // order they were given.
  using Sink = std::function<void(std::vector<GifByteType>& bytes,
                                  const std::vector<std::size_t>& ends,
                                  const std::string& failure)>;

  FrameBatch(SpareEncoders& encoders, Sink sink) : encoders_(encoders), sink_(std::move(sink)) {}

  // The next frame: the rectangle `rect` of the picture the frames compose, copied.
  void Add(const GifRect& rect, const GifCanvas& picture);
  // How long the frame added last is shown, in centiseconds.
  void SetDelay(int centiseconds) { frames_.back().delay = centiseconds; }
  // The pixels of the frames added so far, and the frames.
  std::size_t pixels() const { return pixels_.size(); }
  int frames() const { return static_cast<int>(frames_.size()); }

  void Work() override;
  void Finish() override { sink_(bytes_, ends_, failure_); }

 private:
  struct Frame {
    GifRect rect;
    int delay;
    std::size_t at;  // its first pixel in pixels_
  };

  SpareEncoders& encoders_;
  Sink sink_;
  std::vector<Frame> frames_;
  std::vector<GifByteType> pixels_;
  std::vector<GifByteType> bytes_;
  std::vector<std::size_t> ends_;  // in bytes_: where each frame ends
  std::string failure_;
};

}  // namespace vuk
