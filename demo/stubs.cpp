// TODO(demo): the phases still to come.
#include <stdexcept>

#include "demo/phases.h"
#include "display/termination.h"

namespace vuk {
void ShowIntroduction() { throw std::logic_error("ShowIntroduction: not built yet"); }
void EnterParameters() {}
void ShowFixedCentrode() {}
void ShowMovingCentrode() {}
void ShowEllipsograph() {}
void ShowClosingOverlay() { EndProgram(); }
}  // namespace vuk
