// Key presses for the entry's tests: the named keys the tests press, the control characters,
// and sequences written as texts and keys mixed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/named_keys.h"

namespace vuk {

constexpr Key kLeft = Named("Left"), kRight = Named("Right"), kUp = Named("Up"),
              kDown = Named("Down"), kHome = Named("Home"), kEnd = Named("End"),
              kPgUp = Named("PgUp"), kPgDn = Named("PgDn"), kIns = Named("Ins"),
              kDel = Named("Del"), kF1 = Named("F1"), kF10 = Named("F10"), kF11 = Named("F11"),
              kF12 = Named("F12"), kCtrlLeft = Named("Ctrl+Left"),
              kCtrlRight = Named("Ctrl+Right"), kCtrlEnd = Named("Ctrl+End"),
              kCtrlHome = Named("Ctrl+Home"), kAltA = Named("Alt+A"), kEnter = Named("Enter"),
              kBackspace = Named("Backspace"), kTab = Named("Tab"), kEsc = Named("Esc");

// Ctrl with a capital letter.
constexpr Key Ctrl(char letter) { return kCtrlLetters[static_cast<std::size_t>(letter - 'A')]; }

// A piece of a key sequence: the characters of a text ('\n' is Enter), or one key.
struct Press {
  std::vector<Key> keys;
  Press(const char* text) {
    for (const char* c = text; *c; ++c)
      keys.push_back(*c == '\n' ? kEnter : Key{static_cast<std::uint8_t>(*c), 0});
  }
  Press(std::string text) : Press(text.c_str()) {}
  Press(Key k) : keys{k} {}
};

inline std::vector<Key> Sequence(std::initializer_list<Press> presses) {
  std::vector<Key> keys;
  for (const Press& p : presses) keys.insert(keys.end(), p.keys.begin(), p.keys.end());
  return keys;
}

}  // namespace vuk
