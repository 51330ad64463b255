// Number entry: the prompt, the line editor with its cursor mark and keys, the conversion of
// the accepted line and the "Redo from start" loop.
#pragma once

#include <string_view>

#include "display/arithmetic.h"

namespace vuk {

// The longest line an entry takes; the character that would be the 256th is refused.
constexpr int kMaxLineLength = 255;

// Prints the prompt and "? ", edits a line until Enter and returns it converted. A line that
// does not convert is asked for again. Ctrl+C or Ctrl+Break stops the program ("*Break*")
// and does not return; neither does a host whose key wait throws ProgramEnd.
Single InputNumber(std::string_view prompt);

}  // namespace vuk
