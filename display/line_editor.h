// The entry line and what each key does to it: the text, the position, the insert flag.
#pragma once

#include <array>
#include <string_view>

#include "display/entry.h"
#include "display/host.h"

namespace vuk {

// The line being typed. Every entry starts with an empty line and the insert flag off.
struct EntryLine {
  std::array<char, kMaxLineLength> text{};
  int length = 0;
  int position = 0;  // 0 to length
  bool insert = false;

  std::string_view view() const { return std::string_view(text.data(), length); }
};

// What the entry has to do after a key, beyond showing the line as it now is.
enum class KeyResult {
  Edited,         // the line, the position or the insert flag may have changed (or nothing)
  Refused,        // beep; the line is as it was
  Accepted,       // Enter
  Break,          // Ctrl+C or Ctrl+Break: the program stops
  ToggleKeyLine,  // Ctrl+T: show or hide the function-key line
};

KeyResult ApplyKey(EntryLine& line, Key key);

}  // namespace vuk
