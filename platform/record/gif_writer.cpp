// A frame waits in its batch until its delay is known, and the batch until it holds enough
// pixels to be worth a thread; the pool's batches write the bytes they made, in order.
#include "platform/record/gif_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
  self->made_ += static_cast<std::uint64_t>(length);
  return length;
}

void GifWriter::Fail(const std::string& reason) {
  if (failure_.empty()) failure_ = "cannot write " + path_ + ": " + reason;
  failed_ = true;
}

void GifWriter::Put(std::vector<GifByteType>& bytes, const std::vector<std::size_t>& ends,
                    const std::string& failure) {
  if (failed_) return;
  if (!failure.empty()) {
    Fail(failure);
    return;
  }
  try {
    for (const std::size_t end : ends) ends_.push_back(made_ + end);
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    made_ += bytes.size();
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
  }
  Flush();
}

std::optional<std::string> GifWriter::Open(const std::string& path) {
  Abandon();  // a writer opened again starts afresh
  frames_ = 0;
  ends_.clear();
  made_ = 0;
  finished_ = false;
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
  headerEnd_ = made_;
  return failure_.empty() ? std::nullopt : std::optional<std::string>(failure_);
}

void GifWriter::Compose(const Page& page, PageChanges* changes) {
  if (!open() && !finished_) return;
  composed_ = canvas_.Next(page, changes);
}

void GifWriter::CutBack(int keep, bool again) {
  if (failed_ || (!open() && !finished_) || keep >= frames_) return;
  if (delayOwed_) SetDelay(kGifShortestDelay);
  if (batch_ != nullptr) {
    // A batch of frames all cut goes unencoded.
    if (keep <= frames_ - batch_->frames()) {
      batch_.reset();
    } else {
      pool_.Add(std::move(batch_), true);
    }
  }
  pool_.Drain(true);
  if (failed_) return;
  const std::uint64_t size = keep == 0 ? headerEnd_ : ends_[static_cast<std::size_t>(keep) - 1];
  if (finished_) {
    Reopen(size);
  } else if (auto problem = file_.Truncate(static_cast<std::size_t>(size))) {
    Fail(*problem);
  }
  if (failed_) return;
  ends_.resize(static_cast<std::size_t>(keep));
  made_ = size;
  frames_ = keep;
  if (!again) return;
  batch_ = std::make_unique<FrameBatch>(
      encoders_, [this](std::vector<GifByteType>& bytes, const std::vector<std::size_t>& ends,
                        const std::string& failure) { Put(bytes, ends, failure); });
  batch_->Add(composed_, canvas_);
  delayOwed_ = true;
  ++frames_;
}

void GifWriter::Reopen(std::uint64_t size) {
  std::vector<std::uint64_t> ends = std::move(ends_);
  GifCanvas canvas = std::move(canvas_);
  const int frames = frames_;
  if (Open(path_)) return;  // its failure kept
  ends_ = std::move(ends);
  canvas_ = std::move(canvas);
  frames_ = frames;
  // The finished file, in the folder the temporary is made in; its header is the one just
  // written again.
  const int in = ::openat(file_.folder(), file_.name().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) {
    Fail(std::strerror(errno));
    return;
  }
  std::vector<GifByteType> chunk(1 << 16);
  for (std::uint64_t at = headerEnd_; at < size && !failed_;) {
    const auto want =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - at));
    const ssize_t got = ::pread(in, chunk.data(), want, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      Fail(got == 0 ? "the file was cut short meanwhile" : std::strerror(errno));
      break;
    }
    if (auto problem = file_.Write(chunk.data(), static_cast<std::size_t>(got))) {
      failure_ = *problem;
      failed_ = true;
    }
    at += static_cast<std::uint64_t>(got);
  }
  ::close(in);
}

void GifWriter::Add(const Page& page, PageChanges* changes) {
  if (!open() || failed_) return;
  if (delayOwed_) SetDelay(kGifShortestDelay);
  const GifRect rect = canvas_.Next(page, changes);
  if (batch_ == nullptr) {
    batch_ = std::make_unique<FrameBatch>(
        encoders_, [this](std::vector<GifByteType>& bytes, const std::vector<std::size_t>& ends,
                          const std::string& failure) { Put(bytes, ends, failure); });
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
  finished_ = true;
  return std::nullopt;
}

void GifWriter::Abandon() {
  failed_ = true;  // what the pool still finishes is not written
  finished_ = false;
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
