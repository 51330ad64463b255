// The 640 x 480 page of colour numbers, its fixed palette and the display state shared by
// every service (text cursor, current colour, the host).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "display/host.h"

namespace vuk {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;
constexpr int kColumns = 80;
constexpr int kRows = 30;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kScrollRows = 29;  // rows 1 to 29 scroll; row 30 never does

struct Rgb {
  std::uint8_t r, g, b;
};

// 6-bit intensities (0, 21, 42, 63) scaled to 8 bits (0, 85, 170, 255).
extern const std::array<Rgb, 16> kPalette;

struct Page {
  std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};

  std::uint8_t& at(int x, int y) { return pixels[y * kPageWidth + x]; }
  std::uint8_t at(int x, int y) const { return pixels[y * kPageWidth + x]; }
};

// Where the page may have changed since a looker (the GIF's frames) last took it: for each
// row the span of columns written since. Lines and points note only the pixels they give a
// new colour; texts, scrolls and clears note everything they write. Nothing is noted until a
// looker asks for it (Watch), so that a run without one pays a test per line or point.
class PageChanges {
 public:
  struct Span {
    int left, right;  // columns; left > right: nothing noted in the row
  };

  bool watched() const { return watched_; }
  // From now on changes are noted; what was noted so far is dropped.
  void Watch() {
    for (int y = top_; y <= bottom_; ++y) rows_[y] = kNone;
    top_ = kPageHeight;
    bottom_ = -1;
    watched_ = true;
  }

  // The pixel at `offset` in the page got a new colour. Only while watched (the caller tests).
  void Note(int offset) {
    const int y = offset / kPageWidth;
    const int x = offset - y * kPageWidth;
    NoteSpan(y, x, x);
    NoteRows(y, y);
  }
  // Pixels from `left` to `right` of row `y` got a new colour; the row is to be given to
  // NoteRows as well. Only while watched.
  void NoteSpan(int y, int left, int right) {
    Row& r = rows_[y];
    r.left = static_cast<std::int16_t>(std::min<int>(r.left, left));
    r.right = static_cast<std::int16_t>(std::max<int>(r.right, right));
  }
  // Rows from `top` to `bottom` may hold spans noted. Only while watched.
  void NoteRows(int top, int bottom) {
    top_ = std::min(top_, top);
    bottom_ = std::max(bottom_, bottom);
  }
  // Every pixel from (left, top) to (right, bottom) may have changed; nothing unless watched.
  void NoteBox(int left, int top, int right, int bottom) {
    if (!watched_) return;
    for (int y = top; y <= bottom; ++y) NoteSpan(y, left, right);
    NoteRows(top, bottom);
  }
  void NoteAll() { NoteBox(0, 0, kPageWidth - 1, kPageHeight - 1); }

  // The rows with something noted lie from top() to bottom() (none when top() > bottom()).
  int top() const { return top_; }
  int bottom() const { return bottom_; }
  Span span(int y) const { return {rows_[y].left, rows_[y].right}; }

 private:
  struct Row {
    std::int16_t left, right;
  };
  static constexpr Row kNone{kPageWidth, -1};

  std::array<Row, kPageHeight> rows_ = [] {
    std::array<Row, kPageHeight> rows;
    rows.fill(kNone);
    return rows;
  }();
  int top_ = kPageHeight;
  int bottom_ = -1;
  bool watched_ = false;
};

// Everything the screen services own. `column` 81 is the pending-wrap state.
struct Display {
  Page page;
  PageChanges changes;
  int row = 1;
  int column = 1;
  int colour = 15;
  bool graphics = false;  // false until SetScreenMode: the starting text display is current
  Host* host = nullptr;
};

// The one display of the program. Tests reset it with BindDisplay.
Display& TheDisplay();

// Starts afresh on `host`: the starting text display is current, the page is black.
void BindDisplay(Host& host);

}  // namespace vuk
