// Whether a segment runs through the page less a margin of 3 pixels (Liang-Barsky): such a
// line must never be dropped by the clipping. Shared by the line tests and the drawing fuzzer.
#pragma once

#include <algorithm>

#include "display/page.h"

namespace vuk {

inline bool CrossesInnerPage(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double lo = 0, hi = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - 3.0, kPageWidth - 4.0 - x1, y1 - 3.0, kPageHeight - 4.0 - y1};
  for (int i = 0; i < 4 && lo <= hi; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) hi = -1;
    } else if (p[i] < 0) {
      lo = std::max(lo, q[i] / p[i]);
    } else {
      hi = std::min(hi, q[i] / p[i]);
    }
  }
  return lo < hi;
}

}  // namespace vuk
