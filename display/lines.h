// Lines and points on the page: rounding of single coordinates to pixels, the clipping in
// 16-bit integer arithmetic, and the raster rule of DrawLine. The page itself is page.h's.
#pragma once

#include <cmath>
#include <cstdint>

#include "display/arithmetic.h"
#include "display/page.h"

namespace vuk {

constexpr int kCurrentColour = -1;

// Integer coordinates, as the program gives its constants. The colour is 0-15 or
// kCurrentColour; any other number draws in 15.
void DrawLine(int x1, int y1, int x2, int y2, int colour = kCurrentColour, Where where = Where());
// Coordinates as expressions: each is rounded to single when handed over, then to a pixel.
void DrawLine(Ext x1, Ext y1, Ext x2, Ext y2, int colour = kCurrentColour, Where where = Where());

// Inline, below: the redraw loops plot every stored point with it, again and again.
inline void PlotPoint(Single x, Single y, int colour = kCurrentColour, Where where = Where());
void PlotPoint(Ext x, Ext y, int colour = kCurrentColour, Where where = Where());

// A single as a pixel coordinate: rounded half to even, low 16 bits kept as a signed number;
// a rounded value outside the 32-bit range stops the program with "Overflow".
inline int PixelCoordinate(Single s, Where where = Where());

namespace lines_detail {

// TheDisplay(), reached without a call (its address never changes; BindDisplay only resets
// what is in it).
extern Display& display;

// StopWithError("Overflow"); never returns.
[[noreturn]] void StopOnPixelOverflow(Where where);

constexpr int Wrap16(std::int64_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

// Below 2^23 adding and taking away 2^23 rounds to the nearest integer, halves to even (the
// default rounding mode); from 2^23 on every single is whole. nearbyint does the same
// through a library call, too slow here.
inline int PixelOf(float f, Where where) {
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) StopOnPixelOverflow(where);  // NaN too
  constexpr float kWhole = 8388608.0f;
  float a = std::fabs(f);
  if (a < kWhole) a = (a + kWhole) - kWhole;
  return Wrap16(static_cast<std::int32_t>(std::copysign(a, f)));
}

// Any number above 15 (taken as unsigned, so a stray negative one too) draws in 15: the page
// holds nothing but 0 to 15.
inline std::uint8_t ColourOf(int colour) {
  if (colour == kCurrentColour) return static_cast<std::uint8_t>(display.colour);
  return static_cast<std::uint8_t>(static_cast<unsigned>(colour) > 15u ? 15u : colour);
}

}  // namespace lines_detail

inline int PixelCoordinate(Single s, Where where) { return lines_detail::PixelOf(s.value(), where); }

// Off the page nothing happens. No host call: a line always follows the points.
inline void PlotPoint(Single x, Single y, int colour, Where where) {
  const int px = lines_detail::PixelOf(x.value(), where);
  const int py = lines_detail::PixelOf(y.value(), where);
  if (static_cast<unsigned>(px) < unsigned{kPageWidth} &&
      static_cast<unsigned>(py) < unsigned{kPageHeight})
    lines_detail::display.page.pixels[py * kPageWidth + px] = lines_detail::ColourOf(colour);
}

}  // namespace vuk
