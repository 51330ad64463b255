// The bare loops the drawing is measured against: the least a point or a pixel of a line can
// cost, written out with nothing around it. Shared by the micro benchmarks and the run floor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The raster of a line whose ends are on the page, written out plainly: one pixel per step of
// the longer side, the shorter coordinate carried as a remainder that passes a denominator at
// most once a step (the least arithmetic that gives DrawLine's pixels without dividing).
VUK_BARE void Raster(std::uint8_t* pixels, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
  const int dx = x2 - x1, dy = y2 < y1 ? y1 - y2 : y2 - y1;
  const std::ptrdiff_t row = y2 < y1 ? -kPageWidth : kPageWidth;
  const bool shallow = dy < dx;
  const int major = shallow ? dx : dy, minor = shallow ? dy : dx;
  const std::ptrdiff_t majorStep = shallow ? 1 : row, minorStep = shallow ? row : 1;
  const int denominator = 4 * major, increment = 4 * minor;
  int remainder = 3 * major;
  std::ptrdiff_t i = std::ptrdiff_t{y1} * kPageWidth + x1;
  for (int k = major; k >= 0; --k) {
    pixels[i] = colour;
    i += majorStep;
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      i += minorStep;
    }
  }
}

// A line as the bare raster takes it: the ends of the part of it on the page.
struct PageLine {
  int x1, y1, x2, y2;
};

// The part on the page of the line from (x1, y1) to (x2, y2) that `draw` draws, found by
// drawing it alone on the blank page: its first and last pixel along the longer side (false
// if nothing of it is on the page); `pixels` gains its pixel count. The page is blank again
// afterwards. Only the rows between the ends are looked at, unless the ends are so far apart
// that the 16-bit arithmetic may wrap.
template <class Draw>
bool VisiblePart(Page& page, int x1, int y1, int x2, int y2, Draw draw, PageLine& part,
                 std::size_t& pixels) {
  const bool wraps = std::abs(x2 - x1) > 32767 || std::abs(y2 - y1) > 32767;
  const int first = wraps ? 0 : std::max(0, std::min(y1, y2));
  const int last = wraps ? kPageHeight - 1 : std::min(kPageHeight - 1, std::max(y1, y2));
  draw();
  int left = kPageWidth, right = -1, top = kPageHeight, bottom = -1;
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (page.pixels[y * kPageWidth + x] == 0) continue;
      ++pixels;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return false;
  // Along the shorter side the line runs from one corner of its box to the opposite one: the
  // pixel at the first step of the longer side tells which.
  const bool shallow = right - left >= bottom - top;
  if (shallow) {
    const bool down = page.pixels[top * kPageWidth + left] != 0;
    part = down ? PageLine{left, top, right, bottom} : PageLine{left, bottom, right, top};
  } else {
    const bool leansRight = page.pixels[top * kPageWidth + left] != 0;
    part = leansRight ? PageLine{left, top, right, bottom} : PageLine{right, top, left, bottom};
  }
  std::fill(page.pixels.begin() + first * kPageWidth, page.pixels.begin() + (last + 1) * kPageWidth,
            std::uint8_t{0});
  return true;
}

VUK_BARE void Store(std::uint8_t* pixels, const int* begin, const int* end, std::uint8_t colour) {
  for (const int* o = begin; o != end; ++o) pixels[*o] = colour;
}

}  // namespace vuk::bare
