// Where the page goes in the window: the filled or whole-number view, the letterbox, and the
// scale a new window starts with; pure arithmetic on sizes.
#pragma once

namespace vuk {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The page on an output: where it goes, and the whole-number scale it is first enlarged by
// (nearest neighbour) before a linear filter takes it the rest of the way to `rect`, up or
// down. When `rect` is `prescale` times the page, nothing is filtered: the pixels are exact
// squares.
struct PageView {
  ViewRect rect;
  int prescale = 1;
  bool operator==(const PageView&) const = default;
};

// The page filling an output of `outputW` x `outputH` device pixels at the largest size that
// keeps its shape (never below its own size), centred; the rest of the output is the black
// border. Unless the size is a whole multiple of the page, its prescale is the whole number
// above its scale and at least 3, so that the smooth reduction keeps single pixels bright.
PageView FilledView(int outputW, int outputH);

// The page at the largest whole-number scale that fits (at least 1), at most `fixedScale`
// when that is not 0, centred in black.
PageView SharpView(int outputW, int outputH, int fixedScale = 0);

// The largest whole-number scale at which a window, its frame included, fits comfortably in
// a usable screen area of `usableW` x `usableH`; at least 1.
int DefaultScale(int usableW, int usableH);

// The scale asked for with --scale, reduced to the largest whole number at which the page
// itself fits a usable screen area of `usableW` x `usableH` (at least 1).
int FittingScale(int requested, int usableW, int usableH);

}  // namespace vuk
