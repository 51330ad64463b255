// The table from the browser's key names to the key script's names (so every scan code is
// stated once, in the key script), and characters through the code page 437 table.
#include "platform/browser/keys.h"

#include <string>
#include <variant>
#include <vector>

#include "platform/common/cp437.h"
#include "platform/common/key_script.h"

namespace vuk {
namespace {

// A key without a character of its own, by the name of the event's `key`. An empty name
// leaves that combination to the browser (Ctrl+Tab changes tabs, Ctrl+PgUp too, ...).
struct BrowserKey {
  std::string_view browser;  // the event's `key`
  std::string_view plain;    // the key script's name for the key alone (or with Shift)
  std::string_view ctrl;     // ... for the key with Ctrl held
};

constexpr BrowserKey kBrowserKeys[] = {
    {"Enter", "Enter", ""},
    {"Escape", "Esc", ""},
    {"Tab", "Tab", ""},
    {"Backspace", "Backspace", ""},
    {"Delete", "Del", ""},
    {"Insert", "Ins", ""},
    {"ArrowLeft", "Left", "Ctrl+Left"},
    {"ArrowRight", "Right", "Ctrl+Right"},
    {"ArrowUp", "Up", ""},
    {"ArrowDown", "Down", ""},
    {"Home", "Home", "Ctrl+Home"},
    {"End", "End", "Ctrl+End"},
    {"PageUp", "PgUp", ""},
    {"PageDown", "PgDn", ""},
    {"F1", "F1", ""},
    {"F2", "F2", ""},
    {"F3", "F3", ""},
    {"F4", "F4", ""},
    {"F5", "F5", ""},
    {"F6", "F6", ""},
    {"F7", "F7", ""},
    {"F8", "F8", ""},
    {"F9", "F9", ""},
    {"F10", "F10", ""},
    {"F11", "F11", ""},
    {"F12", "F12", ""},
    // Ctrl+Pause is reported as "Cancel" by some systems and as "Pause" with Ctrl by others.
    {"Cancel", "Ctrl+Break", "Ctrl+Break"},
    {"Pause", "", "Ctrl+Break"},
};

// The one key of the key script `{name}`.
std::optional<Key> ScriptKey(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const auto parsed = ParseKeyScript("{" + std::string(name) + "}");
  const auto* keys = std::get_if<std::vector<ScriptedKey>>(&parsed);
  if (keys == nullptr || keys->size() != 1) return std::nullopt;
  return keys->front().key;
}

// Alt with these keys is the browser's (Alt+Left goes back a page).
std::optional<Key> NamedKey(std::string_view key, KeyModifiers m) {
  if (m.alt) return std::nullopt;
  for (const BrowserKey& k : kBrowserKeys) {
    if (k.browser == key) return ScriptKey(m.ctrl ? k.ctrl : k.plain);
  }
  return std::nullopt;
}

std::optional<Key> CharacterKey(char32_t code, KeyModifiers m) {
  const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
  const bool altGr = m.ctrl && m.alt;  // AltGr arrives as Ctrl+Alt on some systems
  if (!altGr && (m.ctrl || m.alt)) {
    if (!letter) return std::nullopt;
    const char upper = static_cast<char>(code >= 'a' ? code - 'a' + 'A' : code);
    return ScriptKey(std::string(m.ctrl ? "Ctrl+" : "Alt+") + upper);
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
  return NamedKey(key, modifiers);
}

}  // namespace vuk
