// The two ways the program ends: EndProgram and StopWithError. Neither returns: EndProgram
// throws ProgramEnd, which ends the run on its host; the error stop throws ErrorStop, which
// whoever runs the program finishes (FinishErrorStop) into a ProgramEnd.
#pragma once

#include <string>
#include <string_view>

#include "display/arithmetic.h"
#include "display/host.h"

namespace vuk {

// Gives up the page; the run ends normally. Never returns: throws ProgramEnd{Normal}.
[[noreturn]] void EndProgram();

// An error stop on its way to the top of the run: the report it prints and its message.
// The report and the key wait after it are made there, by FinishErrorStop, once the stack of
// the statement that failed has been left: the web page suspends the program at each of its
// waits, and a wait inside the arithmetic and the drawing would make every one of their
// routines a place to suspend. Nothing is drawn between the throw and the finish (the core
// holds nothing that draws as it is left), so the page is the same either way.
// It is the error end (kind Error, its message) with the report still to be made, so that a
// piece of the program called alone ends as an error stop whoever catches it.
struct ErrorStop : ProgramEnd {
  std::string report;   // "<message> in module VUK      at address SSSS:OOOO", or "*Break*"
  bool ownLine = true;  // the report on a line of its own below the cursor, or at the cursor
};

// The error report below the cursor ("<message> in module VUK      at address SSSS:OOOO"),
// "Hit any key to return to system" and one key, then the end. Never returns: throws
// ErrorStop, which FinishErrorStop completes (catch it before ProgramEnd).
[[noreturn]] void StopWithError(std::string_view message, Where where);

// Ctrl+C or Ctrl+Break during an entry: "*Break*" at the cursor, which the entry has put
// right behind the typed text, then the key wait as above. Never returns, likewise.
[[noreturn]] void StopOnBreak();

// The error stop's report, "Hit any key to return to system" and one key. Never returns:
// throws ProgramEnd{Error, message}, or whatever the host's key wait throws (a ProgramEnd
// of a normal kind, a closed window, becomes the error end). Whoever runs a piece of the
// program calls it where it catches ErrorStop.
[[noreturn]] void FinishErrorStop(const ErrorStop& stop);

// The location of a statement in the error line: two groups of four hex digits, `segment`
// from the source file's base name, `offset` from its line.
struct ErrorAddress {
  unsigned segment;
  unsigned offset;
};
ErrorAddress AddressOf(Where where);

}  // namespace vuk
