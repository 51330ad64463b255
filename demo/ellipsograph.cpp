// The ellipsograph: the entry of AP on row 4 (again until 0 <= AP <= L), then a sweep without
// waits that stores one point of the path of P per position and draws it with the moving rod.
#include "demo/loops.h"
#include "demo/phases.h"
#include "demo/state.h"
#include "display/entry.h"
#include "display/keyboard.h"
#include "display/lines.h"
#include "display/text.h"

namespace vuk {

void ShowEllipsograph() {
  Locate(2, 60);
  PrintLine(Lesson().captions[2]);  // its blanks cover the longer caption before it
  LASTKEY = PollKey();

  Let(APMAX) = INT(L) + (-5);  // only shown: the test below is against L
  do {
    Locate(4, 1);
    PrintLine("AP  <010,");
    Locate(4, 9);
    PrintNumber(APMAX);  // its sign place covers the comma
    Locate(4, 13);
    PrintLine("> =");
    Locate(4, 16);
    Let(AP) = InputNumber("");
  } while (AP < 0 || AP > L);

  Let(CP) = COS(ANG) * AP;

  Sweep(SweepKind::Ellipsograph, 2 * PG + ANG, STEP / 100, [] {
    Let(N2) = N2 + 1;
    Let(XP) = (L - CP) * SIN(T);
    Let(YP) = COS(T) * CP;
    Let(YS) = 480 - (YP + Y0);
    Let(XS) = XP + X0;
    X2(N2) = XS;
    Y2(N2) = YS;

    Let(AY) = COS(ANG + T) * L;
    Let(BX) = SIN(ANG + T) * L;
    Let(YS) = 480 - (AY + Y0);
    Let(XS) = BX + X0;
    DrawLine(X0, YS, XS, Y0, 4);  // the rod of this position
    Let(XE) = XS;
    Let(YE) = YS;
    RedrawStore(N2, X2, Y2, 3);
    DrawLine(X0, YE, XE, Y0, 0);
    DrawAxes();
    DrawInitialRod();
  });
}

}  // namespace vuk
