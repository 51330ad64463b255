// Key presses for the entry's tests: the keys without a character by their scan codes, the
// control characters, and sequences written as texts and keys mixed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "display/host.h"

namespace vuk {

constexpr Key kLeft{0, 75}, kRight{0, 77}, kUp{0, 72}, kDown{0, 80}, kHome{0, 71}, kEnd{0, 79},
    kPgUp{0, 73}, kPgDn{0, 81}, kIns{0, 82}, kDel{0, 83}, kF1{0, 59}, kF10{0, 68}, kF11{0, 133},
    kF12{0, 134}, kCtrlLeft{0, 115}, kCtrlRight{0, 116}, kCtrlEnd{0, 117}, kCtrlHome{0, 119},
    kAltA{0, 30}, kEnter{13, 0}, kBackspace{8, 0}, kTab{9, 0}, kEsc{27, 0};

constexpr Key Ctrl(char letter) { return Key{static_cast<std::uint8_t>(letter - 'A' + 1), 0}; }

// A piece of a key sequence: the characters of a text ('\n' is Enter), or one key.
struct Press {
  std::vector<Key> keys;
  Press(const char* text) {
    for (const char* c = text; *c; ++c)
      keys.push_back(Key{static_cast<std::uint8_t>(*c == '\n' ? 13 : *c), 0});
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
