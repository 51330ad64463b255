// The fixed-centrode sweep: one key per position, the rod and the normals to the guides at its
// ends, erased after the key, leaving a magenta point where the normals meet.
#include "demo/loops.h"
#include "demo/phases.h"
#include "demo/state.h"
#include "display/keyboard.h"
#include "display/lines.h"
#include "display/text.h"

namespace vuk {

void ShowFixedCentrode() {
  Locate(2, 60);
  PrintLine(Lesson().captions[0]);

  Sweep(SweepKind::FixedCentrode, 2 * PG + ANG, STEP / 100, [] {
    Let(AY) = COS(ANG + T) * L;
    Let(BX) = SIN(ANG + T) * L;
    Let(YS) = 480 - (AY + Y0);
    Let(XS) = BX + X0;
    DrawLine(X0, YS, XS, Y0, 4);  // the rod
    Let(XE) = XS;
    Let(YE) = YS;
    DrawLine(X0, YS, XS, YS, 6);  // the normal to the vertical guide at A
    DrawLine(XS, Y0, XS, YS, 6);  // the normal to the horizontal guide at B
    LASTKEY = WaitKey();
    DrawLine(X0, YS, XS, YS, 0);
    DrawLine(XS, Y0, XS, YS, 0);
    PlotPoint(XS, YS, 5);  // the instantaneous centre
    DrawLine(X0, YE, XE, Y0, 0);
    DrawAxes();
  });
}

}  // namespace vuk
