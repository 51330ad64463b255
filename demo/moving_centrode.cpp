// The moving-centrode sweep: the rod held in its entered position while the guides turn about
// it, one key per position; each position adds a point to X1/Y1 and plots them all again.
#include "demo/loops.h"
#include "demo/phases.h"
#include "demo/state.h"
#include "display/keyboard.h"
#include "display/lines.h"
#include "display/text.h"

namespace vuk {

void ShowMovingCentrode() {
  Locate(2, 60);
  PrintLine(Lesson().captions[1]);
  DrawAxes();
  DrawInitialRod();

  Sweep(SweepKind::MovingCentrode, ANG + PG, STEP / 100, [] {
    Let(N1) = N1 + 1;
    Let(XR) = ((COS(T) * SIN(T)) * L) + ((SIN(ANG) * L) / 2);
    Let(YR) = ((Power(COS(T), 2) * L) - (L / 2)) + (YA - ((COS(ANG) * L) / 2));
    Let(YS) = 480 - (YR + Y0);
    Let(XS) = XR + X0;
    X1(N1) = XS;
    Y1(N1) = YS;
    RedrawStore(N1, X1, Y1);

    // C: the crossing of the guides as seen from the rod; the guides run from it to B and A.
    Let(XC) = (XB - ((SIN(ANG + T) * COS(T)) * L)) + 320;
    Let(YC) = 240 - (YA - ((COS(ANG + T) * COS(T)) * L));
    DrawLine(XC, YC, XB + 320, Y0);
    DrawLine(XC, YC, X0, 240 - YA);
    LASTKEY = WaitKey();
    DrawLine(XC, YC, XB + 320, Y0, 0);
    DrawLine(XC, YC, X0, 240 - YA, 0);
    DrawAxes();
    DrawInitialRod();
  });

  DrawAxes();
  DrawInitialRod();
}

}  // namespace vuk
