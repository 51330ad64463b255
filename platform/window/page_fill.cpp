#include "platform/window/page_fill.h"

#include <algorithm>
#include <cmath>

#include "display/page.h"

namespace vuk {

// Screen pixel s has its centre at s + 0.5; in the prescaled page (`page` * `prescale` texels
// over `screen` pixels) that is texel position u = (s + 0.5) * texels / screen, between the
// centres of texels floor(u - 0.5) and the next, each the copy of page pixel texel / prescale.
std::vector<PageFill::Tap> PageFill::Taps(int screen, int page, int prescale) {
  std::vector<Tap> taps(static_cast<std::size_t>(screen));
  const long double texels = static_cast<long double>(page) * prescale;
  for (int s = 0; s < screen; ++s) {
    const long double u = (s + 0.5L) * texels / screen - 0.5L;
    const long double below = std::floor(u);
    const int t0 = std::clamp(static_cast<int>(below), 0, page * prescale - 1);
    const int t1 = std::clamp(static_cast<int>(below) + 1, 0, page * prescale - 1);
    taps[static_cast<std::size_t>(s)] = Tap{
        t0 / prescale, t1 / prescale, static_cast<int>(std::lround((u - below) * 256))};
  }
  return taps;
}

void PageFill::Resize(int w, int h, int prescale) {
  w_ = w;
  h_ = h;
  columns_ = Taps(w, kPageWidth, prescale);
  rows_ = Taps(h, kPageHeight, prescale);
  pixels_.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
}

namespace {

// The colour `weight`/256 of the way from `a` to `b`, channel by channel.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
  if (a == b || weight == 0) return a;
  if (weight == 256) return b;
  std::uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    mixed |= static_cast<std::uint32_t>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
  }
  return mixed;
}

}  // namespace

// The screen pixels [first, end) whose taps reach page pixels [first, end): the taps grow
// with the screen pixel, so both ends are found by bisection.
PageFill::Span PageFill::Reaching(const std::vector<Tap>& taps, Span page) {
  const auto first = std::partition_point(
      taps.begin(), taps.end(), [&](const Tap& t) { return t.second < page.first; });
  const auto end =
      std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < page.end; });
  return Span{static_cast<int>(first - taps.begin()), static_cast<int>(end - taps.begin())};
}

PageFill::Rows PageFill::Update(const std::uint8_t* page, const std::vector<Span>* changed,
                                const std::array<std::uint32_t, 16>& colours) {
  Rows rows{h_, 0};
  for (int y = 0; y < h_; ++y) {
    const Tap& tap = rows_[static_cast<std::size_t>(y)];
    // The screen row mixes page rows tap.first and tap.second: what changed in either.
    Span span{0, w_};
    if (changed != nullptr) {
      const Span& a = (*changed)[static_cast<std::size_t>(tap.first)];
      const Span& b = (*changed)[static_cast<std::size_t>(tap.second)];
      const bool inA = a.first < a.end, inB = b.first < b.end;
      if (!inA && !inB) continue;
      const int first = std::min(inA ? a.first : kPageWidth, inB ? b.first : kPageWidth);
      span = Reaching(columns_, Span{first, std::max(inA ? a.end : 0, inB ? b.end : 0)});
    }
    rows.first = std::min(rows.first, y);
    rows.end = y + 1;
    const std::uint8_t* above = page + static_cast<std::size_t>(tap.first) * kPageWidth;
    const std::uint8_t* below = page + static_cast<std::size_t>(tap.second) * kPageWidth;
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(y) * w_];
    for (int x = span.first; x < span.end; ++x) {
      const Tap& c = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t top =
          Mix(colours[above[c.first] & 15], colours[above[c.second] & 15], c.weight);
      const std::uint32_t bottom =
          Mix(colours[below[c.first] & 15], colours[below[c.second] & 15], c.weight);
      out[x] = Mix(top, bottom, tap.weight);
    }
  }
  if (rows.first >= rows.end) rows = {};
  return rows;
}

}  // namespace vuk
