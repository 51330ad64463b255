// SIGINT, SIGTERM and SIGHUP in a headless run: the handler only notes the signal, and the run
// ends at its next wait or hook as a normal end would at that moment (its shots so far, the
// GIF so far completed, the state), then the process ends by the same signal. A second
// signal while that end is being written removes the temporaries and ends at once.
#pragma once

namespace vuk {

// Installs the handlers.
void CatchStopSignals();

// The stop signal that has come, or 0.
int StopSignalCaught();

// The signal's name for a message: "SIGINT".
const char* StopSignalName(int signal);

// Ends the process by `signal`, its action back to the default, as an interrupted program
// does (a shell sees status 128 + signal). Never returns.
[[noreturn]] void EndBySignal(int signal);

}  // namespace vuk
