// The table from the browser's key names to the named keys, and characters through the code
// page 437 table. No string is built for a key press.
#include "platform/browser/keys.h"

#include "platform/common/cp437.h"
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
    {"F1", Named("F1"), kBrowsersOwn},
    {"F2", Named("F2"), kBrowsersOwn},
    {"F3", Named("F3"), kBrowsersOwn},
    {"F4", Named("F4"), kBrowsersOwn},
    {"F5", kBrowsersOwn, kBrowsersOwn},  // reload
    {"F6", Named("F6"), kBrowsersOwn},
    {"F7", Named("F7"), kBrowsersOwn},
    {"F8", Named("F8"), kBrowsersOwn},
    {"F9", Named("F9"), kBrowsersOwn},
    {"F10", Named("F10"), kBrowsersOwn},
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

// Ctrl with these letters is the browser's: the address bar (L) and reloading (R).
constexpr std::string_view kBrowsersCtrlLetters = "LR";

std::optional<Key> CharacterKey(char32_t code, KeyModifiers m) {
  const bool altGr = m.ctrl && m.alt;  // AltGr arrives as Ctrl+Alt on some systems
  if (!altGr && (m.ctrl || m.alt)) {
    int letter = -1;
    if (code >= 'a' && code <= 'z') letter = static_cast<int>(code - 'a');
    if (code >= 'A' && code <= 'Z') letter = static_cast<int>(code - 'A');
    if (letter < 0) return std::nullopt;
    if (m.ctrl) {
      // Ctrl+Shift+letter is the browser's too (the developer tools, a hard reload).
      if (m.shift || kBrowsersCtrlLetters.find(static_cast<char>('A' + letter)) !=
                         std::string_view::npos) {
        return std::nullopt;
      }
      return kCtrlLetters[letter];
    }
    return kAltLetters[letter];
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
