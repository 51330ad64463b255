/*
 * Converts store entries to page offsets once and replays the distinct ones on each redraw.
 * PlotStore first calls Forget with the lowest changed entry, then Plot resumes converting after
 * the last entry still known. A short list is searched directly; a longer one gets a bitmap that
 * must always agree with it.
 */
#include "demo/store_pixels.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "display/lines.h"
#include "display/page.h"

namespace vuk {

bool StorePixels::Known(int offset) const {
  if (marked_.empty()) return std::find(offsets_.begin(), offsets_.end(), offset) != offsets_.end();
  return (marked_[offset / 64] >> (offset % 64)) & 1u;
}

void StorePixels::Add(int offset, int entry) {
  offsets_.push_back(offset);
  entries_.push_back(entry);
  if (!marked_.empty()) marked_[offset / 64] |= std::uint64_t{1} << (offset % 64);
}

void StorePixels::MarkAll() {
  marked_.resize((kPageWidth * kPageHeight + 63) / 64);
  for (int o : offsets_) marked_[o / 64] |= std::uint64_t{1} << (o % 64);
}

// Entries are ascending first hits, so cutting the tail suffices: with entries 1, 3, 5, 8 and from
// = 5, the pixels of 1 and 3 stay.
void StorePixels::Forget(int from) {
  if (from > converted_ + 1) return;  // past what was converted, the stopping entry included
  const auto kept = std::lower_bound(entries_.begin(), entries_.end(), from) - entries_.begin();
  // Bits are cleared before the resize, while the dropped offsets can still be read.
  if (!marked_.empty())
    for (auto k = static_cast<std::size_t>(kept); k < offsets_.size(); ++k)
      marked_[offsets_[k] / 64] &= ~(std::uint64_t{1} << (offsets_[k] % 64));
  offsets_.resize(static_cast<std::size_t>(kept));
  entries_.resize(static_cast<std::size_t>(kept));
  converted_ = std::max(0, from - 1);
  stops_ = false;
}

int StorePixels::Plot(const Single* xs, const Single* ys, int n, int colour) {
  for (; converted_ < n && !stops_; ++converted_) {
    const int entry = converted_ + 1;
    const int offset = PointOffset(xs[entry], ys[entry]);
    // Leaves converted_ at the entry before the stop, so RedrawStore resumes exactly there and
    // PlotPoint raises the error.
    if (offset == kTooLarge) {
      stops_ = true;
      break;
    }
    if (offset == kOffPage) continue;
    if (marked_.empty() && entry > kFewEntries) MarkAll();
    if (Known(offset)) continue;
    Add(offset, entry);
  }
  // n may be below converted_ when a redraw asks for fewer entries than before.
  const int plotted = std::min(n, converted_);
  const auto count = std::upper_bound(entries_.begin(), entries_.end(), plotted) - entries_.begin();
  PlotOffsets(offsets_.data(), static_cast<std::size_t>(count), colour);
  return plotted;
}

namespace {
StorePlot watcher = nullptr;
}  // namespace

void WatchStorePlots(StorePlot w) { watcher = w; }

int PlotWatched(StorePixels& pixels, const Single* xs, const Single* ys, int n, int colour) {
  return watcher != nullptr ? watcher(pixels, xs, ys, n, colour)
                            : pixels.Plot(xs, ys, n, colour);
}

StorePixels& StorePixelsOf(const void* xs, const void* ys) {
  struct Record {
    const void* xs;
    const void* ys;
    StorePixels pixels;
  };
  static std::vector<std::unique_ptr<Record>> records;
  for (const auto& r : records)
    if (r->xs == xs && r->ys == ys) return r->pixels;
  // Held by pointer so that growth of the vector never moves a record: PlotStore passes the
  // address of its pixels as the reader's identity.
  records.push_back(std::make_unique<Record>(Record{xs, ys, StorePixels()}));
  return records.back()->pixels;
}

}  // namespace vuk
