// The two loop rules of the demonstration: the sweep over T and the redraw over a store.
#pragma once

#include "demo/state.h"

namespace vuk {

// The sweep rule: limit and increment fixed once as singles, T from ANG, the test by the
// sign of the increment, T advanced in single precision. A sweep whose T can no longer
// change (a zero or vanishing increment) ends after that position instead of running on.
template <class Body>
void Sweep(Ext limitExpr, Ext incrementExpr, Body body, Where where = Where()) {
  const Single limit = Round(limitExpr, where);
  const Single increment = Round(incrementExpr, where);
  Let(T, where) = ANG;
  while (increment < Single(0) ? T >= limit : T <= limit) {
    body();
    const Single before = T;
    Let(T, where) = T + increment;
    if (T == before) break;
  }
}

// The redraw rule: I from 1 to the limit taken once, one point per index.
template <class Body>
void Redraw(Single count, Body body, Where where = Where()) {
  const Single limit = count;
  Let(I, where) = 1;
  while (I <= limit) {
    body();
    Let(I, where) = I + 1;
  }
}

}  // namespace vuk
