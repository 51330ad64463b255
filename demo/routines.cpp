// The two drawing routines that several phases share: the axes and the entered rod.
#include "demo/phases.h"
#include "demo/state.h"
#include "display/lines.h"

namespace vuk {

void DrawAxes() {
  DrawLine(320, 0, 320, 480);
  DrawLine(0, 240, 640, 240);
}

void DrawInitialRod() { DrawLine(X0, 240 - YA, X0 + XB, Y0, 4); }

}  // namespace vuk
