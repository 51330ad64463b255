// The text display the program is started from, when standard output is a terminal: cleared
// with its cursor at the top left at the start and at the end; the warnings said while the
// window is open are said again after each clearing, so that they stay in view.
#pragma once

#include <string>

namespace vuk {

// True when standard output is a terminal that understands the clearing sequence.
bool StartedFromTerminal();

// Clears that terminal and homes its cursor, then says the warnings again when standard
// error is a terminal too; writes nothing when standard output is no terminal.
void ClearStartingTerminal();

// Says `line` (its "vuk: " and its line break included) on standard error now, and again
// after each clearing of the terminal.
void Warn(const std::string& line);

}  // namespace vuk
