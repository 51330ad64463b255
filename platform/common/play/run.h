// One run of the program on a host, from a fresh display and shared state, and the exit
// status each kind of end gives. Every host, test, fuzzer and benchmark runs it through here.
#pragma once

#include "demo/lesson_texts.h"
#include "display/host.h"

namespace vuk {

// The exit statuses of the program.
constexpr int kExitNormal = 0;
constexpr int kExitError = 1;       // the error stop
constexpr int kExitUsage = 2;       // a bad command line, or no window could be opened
constexpr int kExitKeysRanOut = 3;  // headless: a wait found the key script played out
constexpr int kExitFailed = 4;      // a shot or the state file could not be written, or a fault
constexpr int kExitWindowLost = 5;  // the display server took the window away

int ExitStatus(EndKind kind);

// Runs the program once on `host`, with the lesson's texts in `language`, and gives how it
// ended. The page is left as it stood at the end. What the host throws other than ProgramEnd
// passes through.
ProgramEnd RunProgramOn(Host& host, Language language = Language::Italian);

}  // namespace vuk
