// The bare loops the drawing is measured against: the least a point or a pixel of a line can
// cost, written out with nothing around it. Shared by the micro benchmarks and the run floor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/page.h"

namespace vuk::bare {

// Inlined everywhere: a call per point would be most of what the loops measure.
#define VUK_BARE [[gnu::always_inline]] inline

// The range check, rounding halves to even (the sum with 1.5 * 2^52 in double, the cheapest
// exact way), the low 16 bits.
VUK_BARE int Round(float f) {
  if (!(std::fabs(f) < 2147483648.0f)) std::abort();
  const double sum = static_cast<double>(f) + 6755399441055744.0;
  std::uint64_t bits;
  std::memcpy(&bits, &sum, sizeof bits);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
}

// Round, the page bounds, one byte.
VUK_BARE void Plot(std::uint8_t* pixels, float fx, float fy, std::uint8_t colour) {
  const int x = Round(fx), y = Round(fy);
  if (static_cast<unsigned>(x) < unsigned{kPageWidth} &&
      static_cast<unsigned>(y) < unsigned{kPageHeight})
    pixels[y * kPageWidth + x] = colour;
}

// The pixels of some lines as page offsets, found once by drawing each line alone: the bare
// loop for lines stores a byte at each, line after line.
struct LinePixels {
  std::vector<int> offsets;
  std::vector<std::size_t> ends;  // the offsets of line i end at ends[i]

  std::size_t size() const { return offsets.size(); }
};

// Draws one line with `draw` on the blank page and adds the offsets it set; the page is
// blank again afterwards. Only the rows between the ends are looked at, unless the ends are
// so far apart that the 16-bit arithmetic may wrap.
template <class Draw>
void AddLine(LinePixels& set, Page& page, int x1, int y1, int x2, int y2, Draw draw) {
  draw();
  const bool wraps = std::abs(x2 - x1) > 32767 || std::abs(y2 - y1) > 32767;
  const int top = wraps ? 0 : std::max(0, std::min(y1, y2));
  const int bottom = wraps ? kPageHeight - 1 : std::min(kPageHeight - 1, std::max(y1, y2));
  for (int i = top * kPageWidth; i < (bottom + 1) * kPageWidth; ++i) {
    if (page.pixels[i] != 0) set.offsets.push_back(i);
    page.pixels[i] = 0;
  }
  set.ends.push_back(set.offsets.size());
}

VUK_BARE void Store(std::uint8_t* pixels, const int* begin, const int* end, std::uint8_t colour) {
  for (const int* o = begin; o != end; ++o) pixels[*o] = colour;
}

}  // namespace vuk::bare
