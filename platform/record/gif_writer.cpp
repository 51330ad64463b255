// A frame waits in its batch until its delay is known, and the batch until it holds enough
// pixels to be worth a thread; the pool's batches write the bytes they made, in order.
#include "platform/record/gif_writer.h"

#include <algorithm>

namespace vuk {
namespace {

constexpr int kColours = 16;
constexpr int kColourResolution = 8;  // bits per primary in the colour table
// A batch of frames goes to the pool once it holds this many pixels: enough that handing it
// over costs little beside its encoding, few enough that the threads share the frames.
constexpr std::size_t kBatchPixels = 65536;
constexpr int kMostBatchesHeld = 8;


}  // namespace

GifWriter::GifWriter(int threads) : pool_(threads, kMostBatchesHeld) {}

GifWriter::~GifWriter() { Abandon(); }

int GifWriter::Output(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  self->pending_.insert(self->pending_.end(), bytes, bytes + length);
  return length;
}

void GifWriter::Fail(const std::string& reason) {
  if (failure_.empty()) failure_ = "cannot write " + path_ + ": " + reason;
  failed_ = true;
}

void GifWriter::Put(std::vector<GifByteType>& bytes, const std::string& failure) {
  if (failed_) return;
  if (!failure.empty()) {
    Fail(failure);
    return;
  }
  try {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
  }
  Flush();
}

std::optional<std::string> GifWriter::Open(const std::string& path) {
  Abandon();  // a writer opened again starts afresh
  frames_ = 0;
  failure_.clear();
  failed_ = false;
  delayOwed_ = false;
  path_ = path;
  if (auto problem = file_.Create(path)) {
    failure_ = *problem;
    failed_ = true;
    return failure_;
  }
  int error = 0;
  gif_ = EGifOpen(this, Output, &error);
  if (gif_ == nullptr) {
    Fail(GifErrorString(error));
    Abandon();
    return failure_;
  }
  canvas_ = GifCanvas();
  EGifSetGifVersion(gif_, true);  // GIF89a: delays and the loop
  ColorMapObject* colours = GifMakeMapObject(kColours, nullptr);
  if (colours == nullptr) {
    Fail("out of memory");
    Abandon();
    return failure_;
  }
  for (int i = 0; i < kColours; ++i) {
    colours->Colors[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  }
  // The screen takes a copy of the table.
  const bool screen =
      EGifPutScreenDesc(gif_, kPageWidth, kPageHeight, kColourResolution, 0, colours) == GIF_OK;
  GifFreeMapObject(colours);
  // The application extension that makes viewers loop: loop count 0, for ever.
  static const GifByteType kLoopForever[] = {1, 0, 0};
  if (!screen || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) != GIF_OK ||
      EGifPutExtensionTrailer(gif_) != GIF_OK) {
    Fail(GifErrorString(gif_->Error));
    Abandon();
    return failure_;
  }
  Flush();
  return failure_.empty() ? std::nullopt : std::optional<std::string>(failure_);
}

void GifWriter::Add(const Page& page, PageChanges* changes) {
  if (!open() || failed_) return;
  if (delayOwed_) SetDelay(kGifShortestDelay);
  const GifRect rect = canvas_.Next(page, changes);
  if (batch_ == nullptr) {
    batch_ = std::make_unique<FrameBatch>(
        encoders_, [this](std::vector<GifByteType>& bytes, const std::string& failure) {
          Put(bytes, failure);
        });
  }
  batch_->Add(rect, canvas_);
  delayOwed_ = true;
  ++frames_;
}

void GifWriter::SetDelay(int centiseconds) {
  if (!delayOwed_) return;
  batch_->SetDelay(std::clamp(centiseconds, kGifShortestDelay, kGifLongestDelay));
  delayOwed_ = false;
  if (batch_->pixels() >= kBatchPixels) pool_.Add(std::move(batch_), true);
}

void GifWriter::Flush() {
  if (pending_.empty() || !file_.open()) return;
  if (failure_.empty()) {
    if (auto problem = file_.Write(pending_.data(), pending_.size())) {
      failure_ = *problem;
      failed_ = true;
    }
  }
  pending_.clear();
}

std::optional<std::string> GifWriter::Finish() {
  if (!open()) return failure_.empty() ? std::nullopt : std::optional<std::string>(failure_);
  if (delayOwed_) SetDelay(kGifShortestDelay);
  if (batch_ != nullptr) pool_.Add(std::move(batch_), true);
  pool_.Drain(true);
  int error = 0;
  if (EGifCloseFile(gif_, &error) != GIF_OK) Fail(GifErrorString(error));
  gif_ = nullptr;
  Flush();  // the trailer
  if (failure_.empty()) {
    if (auto problem = file_.Commit()) {
      failure_ = *problem;
      failed_ = true;
    }
  }
  if (!failure_.empty()) {
    Abandon();
    return failure_;
  }
  file_.SyncFolder();
  return std::nullopt;
}

void GifWriter::Abandon() {
  failed_ = true;  // what the pool still finishes is not written
  batch_.reset();
  delayOwed_ = false;
  pool_.Drain();
  if (gif_ != nullptr) {
    int ignored = 0;
    EGifCloseFile(gif_, &ignored);
    gif_ = nullptr;
  }
  pending_.clear();
  file_.Discard();
}

}  // namespace vuk
