// The two ways the program ends: EndProgram and StopWithError. Neither returns: each throws
// ProgramEnd, which ends the run on its host.
#pragma once

#include <string_view>

#include "display/arithmetic.h"

namespace vuk {

// Gives up the page; the run ends normally. Never returns: throws ProgramEnd{Normal}.
[[noreturn]] void EndProgram();

// The error report below the cursor ("<message> in module VUK      at address SSSS:OOOO"),
// "Hit any key to return to system" and one key, then the end. Never returns: throws
// ProgramEnd{Error, message}, or whatever the host's key wait throws.
[[noreturn]] void StopWithError(std::string_view message, Where where);

// Ctrl+C or Ctrl+Break during an entry: "*Break*" at the cursor, which the entry has put
// right behind the typed text, then the key wait as above. Never returns, likewise.
[[noreturn]] void StopOnBreak();

// The location of a statement in the error line: two groups of four hex digits, `segment`
// from the source file's base name, `offset` from its line.
struct ErrorAddress {
  unsigned segment;
  unsigned offset;
};
ErrorAddress AddressOf(Where where);

}  // namespace vuk
