// The browser's keyboard events turned into the program's keys: the event's `key` text and
// its modifiers in, a code page 437 character or a scan code out.
#pragma once

#include <optional>
#include <string_view>

#include "display/host.h"

namespace vuk {

struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
};

// The key of one keydown event, or nothing when the page leaves the event to the browser:
// modifier keys alone, dead keys, Meta combinations, Ctrl with keys other than arrows, Home
// and End (so Ctrl+plus and Ctrl+0 still zoom), Ctrl with a letter other than C, Alt with a
// letter, the function keys the browser uses (F1, F3, F5, F6, F10, F11, F12), characters
// without a code page 437 byte.
std::optional<Key> KeyOfEvent(std::string_view key, KeyModifiers modifiers);

}  // namespace vuk
