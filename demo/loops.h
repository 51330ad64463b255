// The two loop rules of the demonstration: the sweep over T and the redraw over a store.
#pragma once

#include "demo/state.h"
#include "demo/store_pixels.h"
#include "display/host.h"
#include "display/lines.h"
#include "display/page.h"

namespace vuk {

// The sweep rule: limit and increment fixed once as singles, T from ANG, the test by the
// sign of the increment, T advanced in single precision. A sweep whose T can no longer
// change (a zero or vanishing increment) ends after that position instead of running on.
// How many positions the sweep rule gives from ANG (0 when more than can be counted quickly);
// only the host is told, so the count never stops the program.
int SweepPositions(Single limit, Single increment);

template <class Body>
void Sweep(SweepKind sweep, Ext limitExpr, Ext incrementExpr, Body body, Where where = Where()) {
  const Single limit = Round(limitExpr, where);
  const Single increment = Round(incrementExpr, where);
  const int positions = SweepPositions(limit, increment);
  int position = 0;
  Let(T, where) = ANG;
  while (increment < Single(0) ? T >= limit : T <= limit) {
    TheDisplay().host->SweepAt(sweep, ++position, positions);
    body();
    const Single before = T;
    Let(T, where) = T + increment;
    if (T == before) break;
  }
}

// The redraw rule over a point store: I from 1 to the limit taken once, PlotPoint at
// (xs(I), ys(I)) for each, in the colour given. Every position of the two last sweeps
// redraws its whole store, which soon holds many more entries than the pixels they land on:
// the entries that I names within the store, a run of whole numbers from 1, are plotted in
// one go through the store's pixels (store_pixels.h), which sets each of those pixels once
// and converts only the entries it has not met. I is stored when that run ends, right before
// a point of it that stops the program; nothing reads I in between. From there on (the
// stopping point, or the end of the store, whose subscript stops the program) the loop runs
// as written.
template <int Size>
void RedrawStore(Single count, SingleArray<Size>& xs, SingleArray<Size>& ys,
                 int colour = kCurrentColour, Where where = Where()) {
  const Single limit = count;
  Let(I, where) = 1;
  constexpr int kLast = Size - 1;
  const int whole = !(limit >= Single(1)) ? 0 : limit >= Single(kLast) ? kLast
                                              : static_cast<int>(limit.value());
  const int plotted = PlotStore(xs, ys, whole, colour);
  I = Single::Of(static_cast<float>(1 + plotted));
  for (; I <= limit; Let(I, where) = I + 1) PlotPoint(xs(I, where), ys(I, where), colour, where);
}

}  // namespace vuk
