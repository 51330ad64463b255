#include "display/lines.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "display/page.h"
#include "display/termination.h"

namespace vuk {

Display& lines_detail::display = TheDisplay();

void lines_detail::StopOnPixelOverflow(Where where) { StopWithError("Overflow", where); }

namespace {

using lines_detail::ColourOf;
using lines_detail::display;
using lines_detail::Wrap16;

constexpr int kRightmost = kPageWidth - 1;
constexpr int kBottommost = kPageHeight - 1;

// ---- Clipping ----

enum : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

struct Pixel {
  int x, y;  // always within -32768..32767
};

unsigned OutsideFlags(Pixel p) {
  return (p.x < 0 ? kLeft : 0u) | (p.x > kRightmost ? kRight : 0u) | (p.y < 0 ? kTop : 0u) |
         (p.y > kBottommost ? kBottom : 0u);
}

// The edges in the order a point is moved onto them: the first one it lies beyond.
struct Edge {
  unsigned flag;
  bool vertical;  // x = at; otherwise y = at
  int at;
};
constexpr Edge kEdges[] = {
    {kLeft, true, 0}, {kRight, true, kRightmost}, {kTop, false, 0}, {kBottom, false, kBottommost}};

int BitLength(std::uint32_t v) { return std::bit_width(v); }

// The clipping's division (a 32-bit dividend by a 16-bit divisor, quotient truncated toward
// zero). A dividend whose bit length exceeds the divisor's by more than 14 could give a
// quotient beyond 16 bits: "Overflow". Otherwise the quotient is below 2^15 in magnitude.
// The divisor is never zero: a point is moved only when the other one is not beyond the
// same edge.
std::int64_t ClipDivide(std::int64_t dividend, std::int64_t divisor, Where where) {
  const auto magnitude = [](std::int64_t v) { return static_cast<std::uint32_t>(v < 0 ? -v : v); };
  if (dividend != 0 && BitLength(magnitude(dividend)) - BitLength(magnitude(divisor)) > 14)
    lines_detail::StopOnPixelOverflow(where);
  return dividend / divisor;
}

// The crossing of the edge `edge` of one axis (a) by the line from the moved point (a1, b1)
// towards (a2, b2): b1 + q*(edge - a1) + R. The differences wrap to 16 bits as 16-bit
// registers do. The products are formed in full (each factor is within 16 bits, so they stay
// below 2^31) and only the sum is wrapped to 16 bits, which is what wrapping each 16-bit step
// gives as well. Without wraparound nothing here leaves 16 bits.
int Crossing(int edge, int a1, int b1, int a2, int b2, Where where) {
  const std::int64_t da = Wrap16(a2 - a1);
  const std::int64_t db = Wrap16(b2 - b1);
  const std::int64_t d = Wrap16(edge - a1);
  const std::int64_t q = ClipDivide(db, da, where);
  const std::int64_t r = db - q * da;
  const std::int64_t t = ClipDivide(2 * r * d, da, where);
  const std::int64_t R = (t + (t > 0) - (t < 0)) / 2;  // t / 2, halves away from zero
  return Wrap16(b1 + q * d + R);
}

// Without wraparound each point needs at most two moves (one per axis), because a crossing
// lies between the two end points. A line whose end points are more than 32767 apart can
// wrap and move on and on; after this many moves it is dropped.
constexpr int kMaxMoves = 8;

// Clips the line to the page; false if nothing of it is left to draw. Kept out of line so
// that a line on the page, the common case, pays nothing for it.
__attribute__((noinline)) bool Clip(Pixel& p1, Pixel& p2, Where where) {
  for (int moves = 0;; ++moves) {
    const unsigned f1 = OutsideFlags(p1), f2 = OutsideFlags(p2);
    if ((f1 | f2) == 0) return true;
    if ((f1 & f2) != 0 || moves == kMaxMoves) return false;
    Pixel& p = f1 != 0 ? p1 : p2;
    const Pixel& other = f1 != 0 ? p2 : p1;
    const unsigned flags = f1 != 0 ? f1 : f2;
    for (const Edge& e : kEdges) {
      if ((flags & e.flag) == 0) continue;
      p = e.vertical ? Pixel{e.at, Crossing(e.at, p.x, p.y, other.x, other.y, where)}
                     : Pixel{Crossing(e.at, p.y, p.x, other.y, other.x, where), e.at};
      break;
    }
  }
}

// ---- Raster ----

// The pixels a line gives a new colour, noted in the page's changes a row at a time: the
// row at hand is kept here (in registers) until the line leaves it, since noting each pixel
// in memory would make every pixel wait for the one before. A line's rows come in order, so
// its first and last changed rows bound them all.
class LineNotes {
 public:
  // A steep line has a pixel a row: each is noted at once.
  explicit LineNotes(bool steep) : steep_(steep) {}

  // The pixel at `i`, in row `y`, got a new colour.
  void Changed(std::ptrdiff_t i, int y) {
    const int x = static_cast<int>(i - std::ptrdiff_t{y} * kPageWidth);
    if (steep_) {
      display.changes.NoteSpan(y, x, x);
      if (first_ < 0) first_ = y;
      last_ = y;
      return;
    }
    if (y != row_) {
      Flush();
      if (first_ < 0) first_ = y;
      row_ = y;
      left_ = right_ = x;
    } else {
      left_ = std::min(left_, x);
      right_ = std::max(right_, x);
    }
  }
  void Done() {
    Flush();
    if (row_ >= 0) last_ = row_;
    if (first_ >= 0) display.changes.NoteRows(std::min(first_, last_), std::max(first_, last_));
  }

 private:
  void Flush() {
    if (row_ >= 0) display.changes.NoteSpan(row_, left_, right_);
  }
  bool steep_;
  int first_ = -1, last_ = -1;  // the first and last rows changed
  int row_ = -1, left_ = 0, right_ = 0;  // the row at hand, of a line that is not steep
};

// The raster rule from the left end point a (a.x <= b.x), both points on the page. Along the
// major axis one pixel per step; the minor coordinate at step k is floor((4*k*minor +
// 3*major) / (4*major)), kept as quotient and remainder so that no step divides: the
// remainder starts at 3*major and gains 4*minor per step, and since minor <= major it passes
// 4*major at most once a step. A column (dx = 0) is the case minor = 0. With `kNoting` each
// pixel given a new colour is noted in the page's changes.
template <bool kNoting>
inline void Raster(Pixel a, Pixel b, std::uint8_t colour) {
  std::uint8_t* const pixels = display.page.pixels.data();
  const int dx = b.x - a.x;
  const int dy = b.y - a.y;
  const int ady = dy < 0 ? -dy : dy;
  const std::ptrdiff_t rowStep = dy < 0 ? -kPageWidth : kPageWidth;
  const bool shallow = ady < dx;
  const int major = shallow ? dx : ady, minor = shallow ? ady : dx;
  const std::ptrdiff_t majorStep = shallow ? 1 : rowStep, minorStep = shallow ? rowStep : 1;
  const int denominator = 4 * major, increment = 4 * minor;
  int remainder = 3 * major;  // quotient 0 at k = 0
  // An index, not a pointer: after the last pixel it may step off the page.
  std::ptrdiff_t i = a.y * kPageWidth + a.x;
  // While noting, the row of i too.
  [[maybe_unused]] LineNotes notes(!shallow);
  [[maybe_unused]] int y = a.y;
  [[maybe_unused]] const int majorDy = shallow ? 0 : (dy < 0 ? -1 : 1);
  [[maybe_unused]] const int minorDy = shallow ? (dy < 0 ? -1 : 1) : 0;
  for (int k = major; k >= 0; --k) {
    if constexpr (kNoting) {
      if (pixels[i] != colour) {
        pixels[i] = colour;
        notes.Changed(i, y);
      }
      y += majorDy;
    } else {
      pixels[i] = colour;
    }
    i += majorStep;
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      i += minorStep;
      if constexpr (kNoting) y += minorDy;
    }
  }
  if constexpr (kNoting) notes.Done();
}

// A row or a column, both ends on the page and a.x <= b.x, as Raster<true> draws it, without
// its stepping: the guides are drawn again and again and change few of their pixels, if any.
// A row is looked at eight pixels at a time, for the first and the last pixel not yet in the
// colour; only what lies between them is set.
void NotingRow(Pixel a, Pixel b, std::uint8_t colour) {
  std::uint8_t* const row = display.page.pixels.data() + std::ptrdiff_t{a.y} * kPageWidth;
  const std::uint64_t all = colour * std::uint64_t{0x0101010101010101};
  const auto other = [&](int x) {
    std::uint64_t w;
    std::memcpy(&w, row + x, 8);
    return w ^ all;
  };
  int first = a.x;
  for (std::uint64_t d; first + 8 <= b.x + 1; first += 8) {
    if ((d = other(first)) != 0) {
      first += std::countr_zero(d) / 8;
      break;
    }
  }
  while (first <= b.x && row[first] == colour) ++first;
  if (first > b.x) return;  // nothing changes
  int last = b.x;
  for (std::uint64_t d; last - 7 >= first; last -= 8) {
    if ((d = other(last - 7)) != 0) {
      last = last - 7 + (63 - std::countl_zero(d)) / 8;
      break;
    }
  }
  while (row[last] == colour) --last;
  std::memset(row + first, colour, static_cast<std::size_t>(last - first + 1));
  display.changes.NoteSpan(a.y, first, last);
  display.changes.NoteRows(a.y, a.y);
}

void NotingColumn(Pixel a, Pixel b, std::uint8_t colour) {
  std::uint8_t* const pixels = display.page.pixels.data();
  const int step = b.y < a.y ? -1 : 1;
  int first = -1, last = -1;
  for (int y = a.y;; y += step) {
    std::uint8_t& pixel = pixels[std::ptrdiff_t{y} * kPageWidth + a.x];
    if (pixel != colour) {
      pixel = colour;
      display.changes.NoteSpan(y, a.x, a.x);
      if (first < 0) first = y;
      last = y;
    }
    if (y == b.y) break;
  }
  if (first >= 0) display.changes.NoteRows(std::min(first, last), std::max(first, last));
}

// A line on the page while its changes are watched. Kept out of line, as Clip is, so that
// the line of a run without a GIF pays nothing for it.
__attribute__((noinline)) void NotingLine(Pixel a, Pixel b, std::uint8_t colour) {
  if (b.x < a.x) std::swap(a, b);
  if (a.y == b.y) NotingRow(a, b, colour);
  else if (a.x == b.x) NotingColumn(a, b, colour);
  else Raster<true>(a, b, colour);
}

inline bool OnPage(Pixel p) {
  return static_cast<unsigned>(p.x) < unsigned{kPageWidth} &&
         static_cast<unsigned>(p.y) < unsigned{kPageHeight};
}

}  // namespace

void lines_detail::DrawPixelLine(int x1, int y1, int x2, int y2, int colour, Where where) {
  display.host->DrawingLine(x1, y1, x2, y2);
  Pixel p1{x1, y1}, p2{x2, y2};
  if ((OnPage(p1) && OnPage(p2)) || Clip(p1, p2, where)) {
    if (ColourOf(colour) == 0) display.host->Erasing();
    if (display.changes.watched()) [[unlikely]] NotingLine(p1, p2, ColourOf(colour));
    else if (p2.x < p1.x) Raster<false>(p2, p1, ColourOf(colour));
    else Raster<false>(p1, p2, ColourOf(colour));
  }
  display.host->Drawn();
}

void PlotPoint(Ext x, Ext y, int colour, Where where) {
  const Single sx = Round(x, where);
  const Single sy = Round(y, where);
  PlotPoint(sx, sy, colour, where);
}

}  // namespace vuk
