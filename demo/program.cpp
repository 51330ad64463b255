// The program sequence: the six phases, once each, in order.
#include "demo/phases.h"

namespace vuk {

void RunProgram() {
  ShowIntroduction();
  EnterParameters();
  ShowFixedCentrode();
  ShowMovingCentrode();
  ShowEllipsograph();
  ShowClosingOverlay();
}

}  // namespace vuk
