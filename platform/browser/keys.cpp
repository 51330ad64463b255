// The table from the browser's key names to the named keys, and characters through the code
// page 437 table. No string is built for a key press.
#include "platform/browser/keys.h"

#include "platform/common/keys/cp437.h"
#include "display/named_keys.h"

namespace vuk {
namespace {

// A key without a character of its own, by the name of the event's `key`. kBrowsersOwn leaves
// that combination to the browser (Ctrl+Tab changes tabs, Ctrl+PgUp too, ...).
struct BrowserKey {
  std::string_view browser;  // the event's `key`
  std::optional<Key> plain;  // the key alone (or with Shift)
  std::optional<Key> ctrl;   // the key with Ctrl held
};

constexpr std::optional<Key> kBrowsersOwn = std::nullopt;

constexpr BrowserKey kBrowserKeys[] = {
    {"Enter", Named("Enter"), kBrowsersOwn},
    {"Escape", Named("Esc"), kBrowsersOwn},
    {"Tab", Named("Tab"), kBrowsersOwn},
    {"Backspace", Named("Backspace"), kBrowsersOwn},
    {"Delete", Named("Del"), kBrowsersOwn},
    {"Insert", Named("Ins"), kBrowsersOwn},
    {"ArrowLeft", Named("Left"), Named("Ctrl+Left")},
    {"ArrowRight", Named("Right"), Named("Ctrl+Right")},
    {"ArrowUp", Named("Up"), kBrowsersOwn},
    {"ArrowDown", Named("Down"), kBrowsersOwn},
    {"Home", Named("Home"), Named("Ctrl+Home")},
    {"End", Named("End"), Named("Ctrl+End")},
    {"PageUp", Named("PgUp"), kBrowsersOwn},
    {"PageDown", Named("PgDn"), kBrowsersOwn},
    // The function keys do nothing in the line editor and only go on at a single-key wait,
    // where any key does: those with a use in the browser stay the browser's.
    {"F1", kBrowsersOwn, kBrowsersOwn},  // help
    {"F2", Named("F2"), kBrowsersOwn},
    {"F3", kBrowsersOwn, kBrowsersOwn},  // find again
    {"F4", Named("F4"), kBrowsersOwn},
    {"F5", kBrowsersOwn, kBrowsersOwn},  // reload
    {"F6", kBrowsersOwn, kBrowsersOwn},  // the page's way out of the canvas, and back
    {"F7", Named("F7"), kBrowsersOwn},
    {"F8", Named("F8"), kBrowsersOwn},
    {"F9", Named("F9"), kBrowsersOwn},
    {"F10", kBrowsersOwn, kBrowsersOwn},  // the menu
    {"F11", kBrowsersOwn, kBrowsersOwn},  // full screen
    {"F12", kBrowsersOwn, kBrowsersOwn},  // the developer tools
    // Ctrl+Pause is reported as "Cancel" by some systems and as "Pause" with Ctrl by others.
    {"Cancel", Named("Ctrl+Break"), Named("Ctrl+Break")},
    {"Pause", kBrowsersOwn, Named("Ctrl+Break")},
};

// Alt with these keys is the browser's (Alt+Left goes back a page).
std::optional<Key> KeyWithoutCharacter(std::string_view key, KeyModifiers m) {
  if (m.alt) return std::nullopt;
  for (const BrowserKey& k : kBrowserKeys) {
    if (k.browser == key) return m.ctrl ? k.ctrl : k.plain;
  }
  return std::nullopt;
}

// Ctrl with a letter is the browser's (find, print, save, new tab...) but for these: the
// line editor's Ctrl letters are aliases of keys of their own (Ctrl+F of Ctrl+Right, Ctrl+N
// of End, Ctrl+U of Esc...), where the browser's use wins, and the rest only beep or go into
// the line as characters no number has. Ctrl+C stops the program, as Ctrl+Break does.
constexpr std::string_view kProgramsCtrlLetters = "C";

std::optional<Key> CharacterKey(char32_t code, KeyModifiers m) {
  const bool altGr = m.ctrl && m.alt;  // AltGr arrives as Ctrl+Alt on some systems
  if (!altGr && (m.ctrl || m.alt)) {
    int letter = -1;
    if (code >= 'a' && code <= 'z') letter = static_cast<int>(code - 'a');
    if (code >= 'A' && code <= 'Z') letter = static_cast<int>(code - 'A');
    // Alt with a letter opens the browser's menus (Alt+F, Alt+E) or its address bar
    // (Alt+D); the program's Alt keys only beep at an entry.
    if (letter < 0 || m.alt) return std::nullopt;
    // Ctrl+Shift+letter is the browser's too (the developer tools, a hard reload).
    if (m.shift || kProgramsCtrlLetters.find(static_cast<char>('A' + letter)) ==
                       std::string_view::npos) {
      return std::nullopt;
    }
    return kCtrlLetters[letter];
  }
  if (code < 0x20 || code == 0x7F) return std::nullopt;
  const auto byte = Cp437FromCodePoint(code);
  if (!byte) return std::nullopt;
  return Key{*byte, 0};
}

}  // namespace

std::optional<Key> KeyOfEvent(std::string_view key, KeyModifiers modifiers) {
  if (modifiers.meta || key.empty()) return std::nullopt;
  // A `key` of one character is that character; longer texts are names ("Enter", "Dead").
  const auto first = DecodeUtf8(key, 0);
  if (first && first->length == key.size()) return CharacterKey(first->code, modifiers);
  return KeyWithoutCharacter(key, modifiers);
}

}  // namespace vuk
