// The browser's keydown events as program keys: characters through code page 437, the named
// keys with their scan codes, Ctrl and Alt, and what is left to the browser.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/browser/keys.h"

namespace vuk {
namespace {

struct KeyCase {
  const char* key;
  KeyModifiers modifiers;
  std::optional<Key> expected;
};

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{true, false, false, false};
constexpr KeyModifiers kAlt{false, true, false, false};
constexpr KeyModifiers kShift{false, false, true, false};
constexpr KeyModifiers kAltGr{true, true, false, false};
constexpr KeyModifiers kMeta{false, false, false, true};

std::string Describe(const KeyCase& c) {
  return std::string(c.key) + (c.modifiers.ctrl ? " +ctrl" : "") +
         (c.modifiers.alt ? " +alt" : "") + (c.modifiers.shift ? " +shift" : "") +
         (c.modifiers.meta ? " +meta" : "");
}

TEST(BrowserKeys, EventsGiveTheProgramsKeys) {
  const KeyCase cases[] = {
      // Characters, as typed, in code page 437.
      {"x", kNone, Key{'x', 0}},
      {"X", kShift, Key{'X', 0}},
      {"7", kNone, Key{'7', 0}},
      {" ", kNone, Key{' ', 0}},
      {"\xC3\xA8", kNone, Key{0x8A, 0}},  // è
      {"@", kAltGr, Key{'@', 0}},         // AltGr is Ctrl+Alt on some systems
      {"\xE2\x82\xAC", kAltGr, std::nullopt},  // the euro sign has no byte
      // The keys of the line editor.
      {"Enter", kNone, Key{13, 0}},
      {"Backspace", kNone, Key{8, 0}},
      {"Tab", kNone, Key{9, 0}},
      {"Tab", kShift, Key{9, 0}},
      {"Escape", kNone, Key{27, 0}},
      {"ArrowLeft", kNone, Key{0, 75}},
      {"ArrowRight", kNone, Key{0, 77}},
      {"ArrowUp", kNone, Key{0, 72}},
      {"ArrowDown", kNone, Key{0, 80}},
      {"Home", kNone, Key{0, 71}},
      {"End", kNone, Key{0, 79}},
      {"PageUp", kNone, Key{0, 73}},
      {"PageDown", kNone, Key{0, 81}},
      {"Insert", kNone, Key{0, 82}},
      {"Delete", kNone, Key{0, 83}},
      {"F1", kNone, Key{0, 59}},
      {"F10", kNone, Key{0, 68}},
      {"F11", kNone, Key{0, 133}},
      {"F12", kNone, Key{0, 134}},
      {"ArrowLeft", kCtrl, Key{0, 115}},
      {"ArrowRight", kCtrl, Key{0, 116}},
      {"End", kCtrl, Key{0, 117}},
      {"Home", kCtrl, Key{0, 119}},
      {"Cancel", kCtrl, kCtrlBreak},
      {"Pause", kCtrl, kCtrlBreak},
      // Ctrl+letter is the control character, whatever the case; Alt+letter the letter's key.
      {"a", kCtrl, Key{1, 0}},
      {"c", kCtrl, Key{3, 0}},
      {"Z", kCtrl, Key{26, 0}},
      {"k", kAlt, Key{0, 37}},
      // Left to the browser.
      {"Shift", kShift, std::nullopt},
      {"Control", kCtrl, std::nullopt},
      {"Dead", kNone, std::nullopt},
      {"Unidentified", kNone, std::nullopt},
      {"Pause", kNone, std::nullopt},
      {"r", kMeta, std::nullopt},
      {"Enter", kMeta, std::nullopt},
      {"ArrowLeft", kAlt, std::nullopt},  // back a page
      {"Tab", kCtrl, std::nullopt},       // the next tab
      {"PageDown", kCtrl, std::nullopt},
      {"F5", kCtrl, std::nullopt},
      {"+", kCtrl, std::nullopt},         // zoom
      {"0", kCtrl, std::nullopt},
      {"", kNone, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    const std::optional<Key> got = KeyOfEvent(c.key, c.modifiers);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << Describe(c);
    if (got) {
      EXPECT_EQ(got->code, c.expected->code) << Describe(c);
      EXPECT_EQ(got->scan, c.expected->scan) << Describe(c);
    }
  }
}

}  // namespace
}  // namespace vuk
