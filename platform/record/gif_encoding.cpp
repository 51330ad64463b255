#include "platform/record/gif_encoding.h"

#include <utility>

namespace vuk {
namespace {

constexpr int kColours = 16;
constexpr int kColourResolution = 8;  // bits per primary in the colour table

}  // namespace

FrameEncoder::FrameEncoder() {
  int error = 0;
  gif_ = EGifOpen(this, Output, &error);
  if (gif_ == nullptr) {
    failure_ = GifErrorString(error);
    return;
  }
  ColorMapObject* colours = GifMakeMapObject(kColours, nullptr);
  if (colours == nullptr) {
    failure_ = "out of memory";
    return;
  }
  if (EGifPutScreenDesc(gif_, kPageWidth, kPageHeight, kColourResolution, 0, colours) != GIF_OK) {
    failure_ = GifErrorString(gif_->Error);
  }
  GifFreeMapObject(colours);  // the screen took a copy
}

FrameEncoder::~FrameEncoder() {
  if (gif_ == nullptr) return;
  out_ = nullptr;  // the trailer goes nowhere
  int ignored = 0;
  EGifCloseFile(gif_, &ignored);
}

int FrameEncoder::Output(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* self = static_cast<FrameEncoder*>(gif->UserData);
  if (self->out_ != nullptr) self->out_->insert(self->out_->end(), bytes, bytes + length);
  // giflib takes a count other than `length` for a write error, so dropped bytes are reported as
  // written too.
  return length;
}

std::optional<std::string> FrameEncoder::Encode(const GifRect& rect, int delay,
                                                GifByteType* pixels,
                                                std::vector<GifByteType>& out) {
  if (failure_) return failure_;
  out_ = &out;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // each frame is drawn over the ones before
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  // One line of all the rectangle's pixels: the LZW data runs on across the rows anyway.
  const bool ok =
      EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
          GIF_OK &&
      EGifPutImageDesc(gif_, rect.x, rect.y, rect.w, rect.h, false, nullptr) == GIF_OK &&
      EGifPutLine(gif_, pixels, rect.w * rect.h) == GIF_OK;
  out_ = nullptr;
  if (!ok) failure_ = GifErrorString(gif_->Error);
  return ok ? std::nullopt : failure_;
}

std::unique_ptr<FrameEncoder> SpareEncoders::Take() {
  {
    // The lock ends with this block, so other threads need not wait while a new encoder is made.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!encoders_.empty()) {
      std::unique_ptr<FrameEncoder> encoder = std::move(encoders_.back());
      encoders_.pop_back();
      return encoder;
    }
  }
  return std::make_unique<FrameEncoder>();
}

void SpareEncoders::GiveBack(std::unique_ptr<FrameEncoder> encoder) {
  // A failed encoder is destroyed here instead of being kept, since its Encode would only repeat
  // the failure.
  if (encoder->failure()) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  encoders_.push_back(std::move(encoder));
}

void FrameBatch::Add(const GifRect& rect, const GifCanvas& picture) {
  // The offset is read before the pixels go in: after a first frame of 10 x 4, the second starts
  // at 40. Unlike a pointer, it stays good when pixels_ grows and moves.
  frames_.push_back({rect, 0, pixels_.size()});
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    const std::uint8_t* row = picture.At(rect.x, y);
    pixels_.insert(pixels_.end(), row, row + rect.w);
  }
}

void FrameBatch::Work() {
  try {
    std::unique_ptr<FrameEncoder> encoder = encoders_.Take();
    for (const Frame& f : frames_) {
      if (auto problem = encoder->Encode(f.rect, f.delay, &pixels_[f.at], bytes_)) {
        failure_ = *problem;
        break;
      }
      ends_.push_back(bytes_.size());
    }
    encoders_.GiveBack(std::move(encoder));
  } catch (const std::bad_alloc&) {
    failure_ = "out of memory";
  }
  std::vector<GifByteType>().swap(pixels_);  // done with
}

}  // namespace vuk
