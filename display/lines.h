// Lines and points on the page: rounding of single coordinates to pixels, the clipping in
// 16-bit integer arithmetic, and the raster rule of DrawLine.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "display/arithmetic.h"
#include "display/page.h"

namespace vuk {

constexpr int kCurrentColour = -1;

// Integer coordinates, as the program gives its constants. The colour is 0-15 or
// kCurrentColour; any other number draws in 15.
inline void DrawLine(int x1, int y1, int x2, int y2, int colour = kCurrentColour,
                     Where where = Where());
// Coordinates as expressions: each is rounded to single when handed over, then to a pixel.
// Inline, below, as far as the pixels: the expressions stay in registers up to there.
inline void DrawLine(Ext x1, Ext y1, Ext x2, Ext y2, int colour = kCurrentColour,
                     Where where = Where());

// Inline, below: a point is a few instructions, and the sweeps plot one at every position.
inline void PlotPoint(Single x, Single y, int colour = kCurrentColour, Where where = Where());
void PlotPoint(Ext x, Ext y, int colour = kCurrentColour, Where where = Where());

// Where PlotPoint puts (x, y), without putting it: the offset of its pixel in the page,
// kOffPage when the point falls off the page, or kTooLarge when a coordinate would stop
// PlotPoint with "Overflow".
constexpr int kOffPage = -1;
constexpr int kTooLarge = -2;
inline int PointOffset(Single x, Single y);
// The n points whose pixels PointOffset gave, in one colour: what PlotPoint does at each, with
// the page and the colour looked up once rather than at every point.
inline void PlotOffsets(const int* offsets, std::size_t n, int colour);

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

// Whether a single rounds to a whole number within the 32-bit range (NaN does not): every one
// below 2^31 in magnitude, and -2^31 itself.
inline bool FitsPixel(float f) { return std::fabs(f) < 2147483648.0f || f == -2147483648.0f; }

// Adding 1.5 * 2^52 to a double below 2^51 in magnitude rounds it to a whole number, halves
// to even (the default rounding mode), and leaves that number in two's complement in the low
// bits of the sum's mantissa: the low 16 bits are the pixel. Every single that FitsPixel is
// such a double, so one addition does the rounding, with no branch on the size of f and no
// call to nearbyint.
inline int LowPixelBits(float f) {
  const double sum = static_cast<double>(f) + 6755399441055744.0;
  std::uint64_t bits;
  std::memcpy(&bits, &sum, sizeof bits);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
}

inline int PixelOf(float f, Where where) {
  if (!(std::fabs(f) < 2147483648.0f)) [[unlikely]] {
    if (f == -2147483648.0f) return 0;
    StopOnPixelOverflow(where);  // NaN too
  }
  return LowPixelBits(f);
}

// The line between two pixels, each coordinate within -32768..32767: clipped, drawn.
void DrawPixelLine(int x1, int y1, int x2, int y2, int colour, Where where);

// Sets the pixel at `offset` in the page, noting it in the page's changes when they are
// watched and it gets a new colour.
inline void SetPixel(int offset, std::uint8_t colour) {
  std::uint8_t& pixel = display.page.pixels[offset];
  if (!display.changes.watched()) [[likely]] {
    pixel = colour;
  } else if (pixel != colour) {
    pixel = colour;
    display.changes.Note(offset);
  }
}

// Any number above 15 (taken as unsigned, so a stray negative one too) draws in 15: the page
// holds nothing but 0 to 15.
inline std::uint8_t ColourOf(int colour) {
  if (colour == kCurrentColour) return static_cast<std::uint8_t>(display.colour);
  return static_cast<std::uint8_t>(static_cast<unsigned>(colour) > 15u ? 15u : colour);
}

}  // namespace lines_detail

inline int PixelCoordinate(Single s, Where where) { return lines_detail::PixelOf(s.value(), where); }

inline void DrawLine(int x1, int y1, int x2, int y2, int colour, Where where) {
  using lines_detail::Wrap16;
  lines_detail::DrawPixelLine(Wrap16(x1), Wrap16(y1), Wrap16(x2), Wrap16(y2), colour, where);
}

inline void DrawLine(Ext x1, Ext y1, Ext x2, Ext y2, int colour, Where where) {
  using lines_detail::PixelOf;
  const Single s[] = {Round(x1, where), Round(y1, where), Round(x2, where), Round(y2, where)};
  const int px1 = PixelOf(s[0].value(), where), py1 = PixelOf(s[1].value(), where);
  const int px2 = PixelOf(s[2].value(), where), py2 = PixelOf(s[3].value(), where);
  lines_detail::DrawPixelLine(px1, py1, px2, py2, colour, where);
}

// Off the page nothing happens. No host call: a line always follows the points.
inline void PlotPoint(Single x, Single y, int colour, Where where) {
  const int px = lines_detail::PixelOf(x.value(), where);
  const int py = lines_detail::PixelOf(y.value(), where);
  if (static_cast<unsigned>(px) < unsigned{kPageWidth} &&
      static_cast<unsigned>(py) < unsigned{kPageHeight})
    lines_detail::SetPixel(py * kPageWidth + px, lines_detail::ColourOf(colour));
}

inline int PointOffset(Single x, Single y) {
  using lines_detail::FitsPixel;
  using lines_detail::LowPixelBits;
  if (!FitsPixel(x.value()) || !FitsPixel(y.value())) [[unlikely]] return kTooLarge;
  const int px = LowPixelBits(x.value()), py = LowPixelBits(y.value());
  if (static_cast<unsigned>(px) < unsigned{kPageWidth} &&
      static_cast<unsigned>(py) < unsigned{kPageHeight})
    return py * kPageWidth + px;
  return kOffPage;
}

// Each byte stored could, for all the compiler knows, change the display and with it the
// page's address or the current colour; PlotPoint would read them again at every point.
// Here they are read once, before the first.
inline void PlotOffsets(const int* offsets, std::size_t n, int colour) {
  const std::uint8_t c = lines_detail::ColourOf(colour);
  if (lines_detail::display.changes.watched()) [[unlikely]] {
    for (std::size_t k = 0; k < n; ++k) lines_detail::SetPixel(offsets[k], c);
    return;
  }
  std::uint8_t* const pixels = lines_detail::display.page.pixels.data();
  for (std::size_t k = 0; k < n; ++k) pixels[offsets[k]] = c;
}

}  // namespace vuk
