// The named keys: every name a key script may write in braces, with the key it presses. The
// line editor, the key script, the window, the browser and the tests all take their keys
// from this one table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "display/host.h"

namespace vuk {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Character keys carry no scan code; the others carry the usual PC keyboard scan codes.
// Where two names press the same key (Enter and Ctrl+M), the first is the key's name.
inline constexpr NamedKey kNamedKeys[] = {
    {"Enter", {13, 0}},        {"Esc", {27, 0}},          {"Tab", {9, 0}},
    {"Backspace", {8, 0}},     {"Del", {0, 83}},          {"Ins", {0, 82}},
    {"Left", {0, 75}},         {"Right", {0, 77}},        {"Up", {0, 72}},
    {"Down", {0, 80}},         {"Home", {0, 71}},         {"End", {0, 79}},
    {"PgUp", {0, 73}},         {"PgDn", {0, 81}},
    {"F1", {0, 59}},           {"F2", {0, 60}},           {"F3", {0, 61}},
    {"F4", {0, 62}},           {"F5", {0, 63}},           {"F6", {0, 64}},
    {"F7", {0, 65}},           {"F8", {0, 66}},           {"F9", {0, 67}},
    {"F10", {0, 68}},          {"F11", {0, 133}},         {"F12", {0, 134}},
    {"Ctrl+Left", {0, 115}},   {"Ctrl+Right", {0, 116}},  {"Ctrl+End", {0, 117}},
    {"Ctrl+Home", {0, 119}},   {"Ctrl+Break", kCtrlBreak},
    // Ctrl+letter is the control character of the letter's place in the alphabet.
    {"Ctrl+A", {1, 0}},   {"Ctrl+B", {2, 0}},   {"Ctrl+C", {3, 0}},   {"Ctrl+D", {4, 0}},
    {"Ctrl+E", {5, 0}},   {"Ctrl+F", {6, 0}},   {"Ctrl+G", {7, 0}},   {"Ctrl+H", {8, 0}},
    {"Ctrl+I", {9, 0}},   {"Ctrl+J", {10, 0}},  {"Ctrl+K", {11, 0}},  {"Ctrl+L", {12, 0}},
    {"Ctrl+M", {13, 0}},  {"Ctrl+N", {14, 0}},  {"Ctrl+O", {15, 0}},  {"Ctrl+P", {16, 0}},
    {"Ctrl+Q", {17, 0}},  {"Ctrl+R", {18, 0}},  {"Ctrl+S", {19, 0}},  {"Ctrl+T", {20, 0}},
    {"Ctrl+U", {21, 0}},  {"Ctrl+V", {22, 0}},  {"Ctrl+W", {23, 0}},  {"Ctrl+X", {24, 0}},
    {"Ctrl+Y", {25, 0}},  {"Ctrl+Z", {26, 0}},
    // The four control characters after Esc, as the keys that type them: a key script may
    // give them as characters (U+001C to U+001F), and a written script names them.
    {"Ctrl+\\", {28, 0}}, {"Ctrl+]", {29, 0}},  {"Ctrl+^", {30, 0}},  {"Ctrl+_", {31, 0}},
    // Alt+letter carries the scan code of the letter's key.
    {"Alt+A", {0, 30}},   {"Alt+B", {0, 48}},   {"Alt+C", {0, 46}},   {"Alt+D", {0, 32}},
    {"Alt+E", {0, 18}},   {"Alt+F", {0, 33}},   {"Alt+G", {0, 34}},   {"Alt+H", {0, 35}},
    {"Alt+I", {0, 23}},   {"Alt+J", {0, 36}},   {"Alt+K", {0, 37}},   {"Alt+L", {0, 38}},
    {"Alt+M", {0, 50}},   {"Alt+N", {0, 49}},   {"Alt+O", {0, 24}},   {"Alt+P", {0, 25}},
    {"Alt+Q", {0, 16}},   {"Alt+R", {0, 19}},   {"Alt+S", {0, 31}},   {"Alt+T", {0, 20}},
    {"Alt+U", {0, 22}},   {"Alt+V", {0, 47}},   {"Alt+W", {0, 17}},   {"Alt+X", {0, 45}},
    {"Alt+Y", {0, 21}},   {"Alt+Z", {0, 44}},
};

// The key of a name written in the code, spelt as in the table. Evaluated while compiling: a
// name the table lacks is a compile error.
consteval Key Named(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.key;
  }
  throw "no key has this name";
}

// Ctrl+A to Ctrl+Z, or Alt+A to Alt+Z, by the letter's place in the alphabet (A is 0).
consteval std::array<Key, 26> LetterChords(std::string_view prefix) {
  std::array<Key, 26> keys{};
  for (int i = 0; i < 26; ++i) {
    char name[8] = {};
    std::size_t length = prefix.copy(name, sizeof name - 1);
    name[length++] = static_cast<char>('A' + i);
    keys[i] = Named(std::string_view(name, length));
  }
  return keys;
}
inline constexpr std::array<Key, 26> kCtrlLetters = LetterChords("Ctrl+");
inline constexpr std::array<Key, 26> kAltLetters = LetterChords("Alt+");

// Whether two names are the same but for the case of their letters.
bool SameName(std::string_view a, std::string_view b);

// The key of a name in any mix of cases ("pgdn" is PgDn); nothing for a name the table lacks.
std::optional<Key> FindNamedKey(std::string_view name);

// The name of a key, if it has one.
std::optional<std::string_view> NameOfKey(Key key);

}  // namespace vuk
