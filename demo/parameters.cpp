// The parameter entry: the program's constants, the cleared page with its axes, the entries of
// YA, XB and STEP, the rod length and angle, and the length line. No entry is checked here.
#include "demo/phases.h"
#include "demo/state.h"
#include "display/entry.h"
#include "display/text.h"

namespace vuk {

void EnterParameters() {
  Let(PG) = 3.1415424;  // the program's pi, a little short of the true one
  Let(X0) = 320;
  Let(Y0) = 240;
  SetColour(15);
  ClearScreen();
  DrawAxes();

  Locate(1, 1);
  Let(YA) = InputNumber(Lesson().promptYA);
  Locate(2, 1);
  Let(XB) = InputNumber(Lesson().promptXB);
  Locate(5, 1);
  Let(STEP) = InputNumber(Lesson().promptSTEP);

  // YA = 0 stops here with "Division by zero" (or "Overflow" when XB is 0 too).
  Let(L) = SQR(Power(XB, 2) + Power(YA, 2));
  Let(ANG) = ATN(XB / YA);

  Locate(3, 1);
  PrintText(Lesson().length);
  PrintNumber(L);
}

}  // namespace vuk
