// The text display the program is started from, when standard output is a terminal: cleared
// with its cursor at the top left at the start and at the end. Nothing else of it is used.
#pragma once

namespace vuk {

// True when standard output is a terminal that understands the clearing sequence.
bool StartedFromTerminal();

// Clears that terminal and homes its cursor; writes nothing when it is not one.
void ClearStartingTerminal();

}  // namespace vuk
