// The closing overlay: the entered rod, both point stores plotted once more over the final
// picture, then the end of the program. It shows no text and waits for no key.
#include "demo/loops.h"
#include "demo/phases.h"
#include "demo/state.h"
#include "display/lines.h"
#include "display/termination.h"

namespace vuk {

void ShowClosingOverlay() {
  DrawInitialRod();
  // The last moving-centrode entry gives way to the screen x of B and the screen y of A of
  // the last rod of the ellipsograph.
  X1(N1) = XS;
  Y1(N1) = YS;
  RedrawStore(N1, X1, Y1);
  RedrawStore(N2, X2, Y2, 3);
  EndProgram();
}

}  // namespace vuk
