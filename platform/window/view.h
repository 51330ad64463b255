// Where the page goes in the window: the whole-number scale, the letterbox, and the scale a
// new window starts with; pure arithmetic on sizes.
#pragma once

namespace vuk {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The page at the largest whole-number scale that fits an output of `outputW` x `outputH`
// device pixels (at least 1), centred; the rest of the output is the black border.
ViewRect PageRect(int outputW, int outputH);

// The largest whole-number scale at which a window, its frame included, fits comfortably in
// a usable screen area of `usableW` x `usableH`; at least 1.
int DefaultScale(int usableW, int usableH);

// The scale asked for with --scale, reduced to the largest whole number at which the page
// itself fits a usable screen area of `usableW` x `usableH` (at least 1).
int FittingScale(int requested, int usableW, int usableH);

}  // namespace vuk
