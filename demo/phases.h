// The six phases of the demonstration, the program sequence that runs them once each in
// order, and the two drawing routines they share; the texts they print are the lesson's.
#pragma once

#include "demo/lesson_texts.h"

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
