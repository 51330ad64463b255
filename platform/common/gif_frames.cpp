#include "platform/common/gif_frames.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vuk {
namespace {

const std::uint8_t* Row(const Page& page, int y) {
  return &page.pixels[static_cast<std::size_t>(y) * kPageWidth];
}

// The first and the last byte where two rows differ, compared eight bytes at a time (in a
// little-endian word the first byte is the lowest); nothing when the rows are the same.
std::optional<std::pair<int, int>> DifferingSpan(const std::uint8_t* a, const std::uint8_t* b) {
  static_assert(std::endian::native == std::endian::little && kPageWidth % 8 == 0);
  const auto differing = [&](int x) {
    std::uint64_t wa, wb;
    std::memcpy(&wa, a + x, 8);
    std::memcpy(&wb, b + x, 8);
    return wa ^ wb;
  };
  if (std::memcmp(a, b, kPageWidth) == 0) return std::nullopt;  // most rows, and fast
  int x = 0;
  std::uint64_t d = 0;
  for (; (d = differing(x)) == 0; x += 8) {
  }
  const int first = x + std::countr_zero(d) / 8;
  for (x = kPageWidth - 8; (d = differing(x)) == 0; x -= 8) {
  }
  return std::pair{first, x + (63 - std::countl_zero(d)) / 8};
}

// The smallest rectangle holding every pixel where `a` and `b` differ; nothing when none does.
std::optional<GifRect> Changed(const Page& a, const Page& b) {
  int top = -1, bottom = -1, left = kPageWidth, right = -1;
  for (int y = 0; y < kPageHeight; ++y) {
    const auto span = DifferingSpan(Row(a, y), Row(b, y));
    if (!span) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, span->first);
    right = std::max(right, span->second);
  }
  if (top < 0) return std::nullopt;
  return GifRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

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

GifRect GifCanvas::Next(const Page& page) {
  const GifRect rect = first_ ? GifRect{0, 0, kPageWidth, kPageHeight}
                              : Changed(*picture_, page).value_or(GifRect{0, 0, 1, 1});
  first_ = false;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kPageWidth + rect.x;
    std::copy_n(&page.pixels[at], rect.w, &picture_->pixels[at]);
  }
  return rect;
}

}  // namespace vuk
