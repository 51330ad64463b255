// The redraw of a point store written out statement by statement, as the program's loop
// stands: what the incremental redraw (demo/loops.h RedrawStore) must match, for the tests
// and the redraw fuzzer.
#pragma once

#include "demo/state.h"
#include "display/arithmetic.h"
#include "display/lines.h"

namespace vuk {

// I = 1; while I <= limit: PlotPoint at (xs(I), ys(I)); I = I + 1. Every statement names
// `where`, as those of RedrawStore do, so that a stop reports the same place in both.
inline void PlainRedraw(Single count, PointStore& xs, PointStore& ys, int colour, Where where) {
  const Single limit = count;
  Let(I, where) = 1;
  while (I <= limit) {
    PlotPoint(xs(I, where), ys(I, where), colour, where);
    Let(I, where) = I + 1;
  }
}

}  // namespace vuk
