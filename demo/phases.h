// The six phases of the demonstration and the two drawing routines they share. `main` runs
// the phases once each, in order; the last one ends the program.
#pragma once

namespace vuk {

void ShowIntroduction();
void EnterParameters();
void ShowFixedCentrode();
void ShowMovingCentrode();
void ShowEllipsograph();
// Never returns: ends with EndProgram, which throws ProgramEnd.
[[noreturn]] void ShowClosingOverlay();

// The program sequence: the six phases in order. Ends by throwing ProgramEnd.
[[noreturn]] void RunProgram();

// The two axes through (320, 240) in the current colour.
void DrawAxes();
// The rod in its entered position, in red.
void DrawInitialRod();

}  // namespace vuk
