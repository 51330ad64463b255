// The spans are compared eight bytes at a time where they are long enough (in a little-endian
// word the first byte is the lowest), then byte by byte.
#include "platform/common/pictures/gif_frames.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vuk {
namespace {

static_assert(std::endian::native == std::endian::little);

std::uint64_t Differing(const std::uint8_t* a, const std::uint8_t* b, int x) {
  std::uint64_t wa, wb;
  std::memcpy(&wa, a + x, 8);
  std::memcpy(&wb, b + x, 8);
  return wa ^ wb;
}

// The first and the last column from `left` to `right` where rows `a` and `b` differ;
// nothing when they agree there.
std::optional<std::pair<int, int>> DifferingSpan(const std::uint8_t* a, const std::uint8_t* b,
                                                 int left, int right) {
  if (right - left < 8) {  // most spans are a pixel or two wide: no call for them
    int first = left;
    while (first <= right && a[first] == b[first]) ++first;
    if (first > right) return std::nullopt;
    int last = right;
    while (a[last] == b[last]) --last;
    return std::pair{first, last};
  }
  if (std::memcmp(a + left, b + left, static_cast<std::size_t>(right - left + 1)) == 0) {
    return std::nullopt;  // most long spans, and fast
  }
  int first = left;
  for (std::uint64_t d; first + 8 <= right + 1; first += 8) {
    if ((d = Differing(a, b, first)) != 0) {
      first += std::countr_zero(d) / 8;
      break;
    }
  }
  while (a[first] == b[first]) ++first;
  int last = right;
  for (std::uint64_t d; last - 7 >= first; last -= 8) {
    if ((d = Differing(a, b, last - 7)) != 0) {
      last = last - 7 + (63 - std::countl_zero(d)) / 8;
      break;
    }
  }
  while (a[last] == b[last]) --last;
  return std::pair{first, last};
}

}  // namespace

std::optional<GifRect> ChangedRect(const Page& before, const Page& now,
                                   const PageChanges* changes) {
  const bool noted = changes != nullptr && changes->watched();
  const int from = noted ? changes->top() : 0;
  const int to = noted ? changes->bottom() : kPageHeight - 1;
  int top = -1, bottom = -1, left = kPageWidth, right = -1;
  for (int y = from; y <= to; ++y) {
    const PageChanges::Span span = noted ? changes->span(y) : PageChanges::Span{0, kPageWidth - 1};
    if (span.left > span.right) continue;
    const std::size_t row = static_cast<std::size_t>(y) * kPageWidth;
    const auto differing =
        DifferingSpan(&before.pixels[row], &now.pixels[row], span.left, span.right);
    if (!differing) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, differing->first);
    right = std::max(right, differing->second);
  }
  if (top < 0) return std::nullopt;
  return GifRect{left, top, right - left + 1, bottom - top + 1};
}

int FixedDelay(FrameKind kind) {
  for (const FrameDelay& d : kFixedDelays) {
    if (d.kind == kind) return d.centiseconds;
  }
  return kGifShortestDelay;
}

FrameKind GifMoments::OfWait(KeyWait why, Stage stage) {
  if (why != KeyWait::SingleKey) return FrameKind::EntryKey;
  if (stage == Stage::Introduction) return FrameKind::Introduction;
  if (stage == Stage::ErrorStop) return FrameKind::ErrorStop;
  return FrameKind::SweepKeyWait;
}

GifRect GifCanvas::Next(const Page& page, PageChanges* changes) {
  const GifRect rect =
      first_ ? GifRect{0, 0, kPageWidth, kPageHeight}
             : ChangedRect(*picture_, page, changes).value_or(GifRect{0, 0, 1, 1});
  first_ = false;
  if (changes != nullptr) changes->Watch();
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kPageWidth + rect.x;
    std::copy_n(&page.pixels[at], rect.w, &picture_->pixels[at]);
  }
  return rect;
}

}  // namespace vuk
