// The two loop rules of the demonstration: the sweep over T and the redraw over a store.
#pragma once

#include "demo/state.h"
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
void Sweep(Ext limitExpr, Ext incrementExpr, Body body, Where where = Where()) {
  const Single limit = Round(limitExpr, where);
  const Single increment = Round(incrementExpr, where);
  const int positions = SweepPositions(limit, increment);
  int position = 0;
  Let(T, where) = ANG;
  while (increment < Single(0) ? T >= limit : T <= limit) {
    TheDisplay().host->SweepAt(++position, positions);
    body();
    const Single before = T;
    Let(T, where) = T + increment;
    if (T == before) break;
  }
}

// The redraw rule over a point store: I from 1 to the limit taken once, PlotPoint at
// (xs(I), ys(I)) for each, in the colour given. This loop plots every point of every position
// of the sweeps, so the entries that I names within the store, a run of whole numbers from 1,
// are handed to PlotPoints in one go. I is stored when that run ends, or when one of its
// points stops the program (PlotPoints counts how far it got): nothing reads I in between.
// From the end of the store on the subscript of I stops the program as it would anyway.
template <int Size>
void RedrawStore(Single count, SingleArray<Size>& xs, SingleArray<Size>& ys,
                 int colour = kCurrentColour, Where where = Where()) {
  const Single limit = count;
  Let(I, where) = 1;
  constexpr int kLast = Size - 1;
  const int whole = !(limit >= Single(1)) ? 0 : limit >= Single(kLast) ? kLast
                                              : static_cast<int>(limit.value());
  int plotted = 0;
  try {
    PlotPoints(&xs.at(1), &ys.at(1), whole, colour, plotted, where);
  } catch (const ProgramEnd&) {
    I = Single::Of(static_cast<float>(1 + plotted));
    throw;
  }
  I = Single::Of(static_cast<float>(1 + whole));
  for (; I <= limit; Let(I, where) = I + 1) PlotPoint(xs(I, where), ys(I, where), colour, where);
}

}  // namespace vuk
