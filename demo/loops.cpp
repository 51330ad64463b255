#include "demo/loops.h"

#include <cmath>

namespace vuk {

int SweepPositions(Single limit, Single increment) {
  constexpr int kMostCounted = 1 << 20;
  Single t = ANG;
  for (int n = 1; n <= kMostCounted; ++n) {
    if (!(increment < Single(0) ? t >= limit : t <= limit)) return n - 1;
    const Ext next = t + increment;
    const float rounded = static_cast<float>(next.v);
    // Where storing T fails, the program stops at this position; where T cannot change, the
    // sweep ends with it.
    if (next.fault != Fault::None || !std::isfinite(rounded) || rounded == t.value()) return n;
    t = Single::Of(rounded);
  }
  return 0;
}

}  // namespace vuk
