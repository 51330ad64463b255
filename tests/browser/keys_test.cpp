// The browser's keydown events as program keys: characters through code page 437, the event's
// key names to the named keys, Ctrl and Alt, and what is left to the browser.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/browser/keys.h"
#include "display/named_keys.h"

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
      {"Enter", kNone, Named("Enter")},
      {"Backspace", kNone, Named("Backspace")},
      {"Tab", kNone, Named("Tab")},
      {"Tab", kShift, Named("Tab")},
      {"Escape", kNone, Named("Esc")},
      {"ArrowLeft", kNone, Named("Left")},
      {"ArrowRight", kNone, Named("Right")},
      {"ArrowUp", kNone, Named("Up")},
      {"ArrowDown", kNone, Named("Down")},
      {"Home", kNone, Named("Home")},
      {"End", kNone, Named("End")},
      {"PageUp", kNone, Named("PgUp")},
      {"PageDown", kNone, Named("PgDn")},
      {"Insert", kNone, Named("Ins")},
      {"Delete", kNone, Named("Del")},
      {"F2", kNone, Named("F2")},
      {"F9", kNone, Named("F9")},
      {"ArrowLeft", kCtrl, Named("Ctrl+Left")},
      {"ArrowRight", kCtrl, Named("Ctrl+Right")},
      {"End", kCtrl, Named("Ctrl+End")},
      {"Home", kCtrl, Named("Ctrl+Home")},
      {"Cancel", kNone, Named("Ctrl+Break")},
      {"Cancel", kCtrl, Named("Ctrl+Break")},
      {"Pause", kCtrl, Named("Ctrl+Break")},
      // Ctrl+C stops the program, whatever the case.
      {"c", kCtrl, Named("Ctrl+C")},
      {"C", kCtrl, Named("Ctrl+C")},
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
      // The browser's shortcuts: reload, full screen, the developer tools, the address bar.
      {"F5", kNone, std::nullopt},
      {"F11", kNone, std::nullopt},
      {"F12", kNone, std::nullopt},
      {"l", kCtrl, std::nullopt},
      {"L", kCtrl, std::nullopt},
      {"r", kCtrl, std::nullopt},
      // Ctrl letters that are only aliases of keys of their own (Ctrl+F of Ctrl+Right, Ctrl+N
      // of End, Ctrl+K of Home, Ctrl+U of Esc), and those the lesson has no use for.
      {"f", kCtrl, std::nullopt},
      {"n", kCtrl, std::nullopt},
      {"k", kCtrl, std::nullopt},
      {"u", kCtrl, std::nullopt},
      {"a", kCtrl, std::nullopt},
      {"p", kCtrl, std::nullopt},
      {"s", kCtrl, std::nullopt},
      {"t", kCtrl, std::nullopt},
      {"w", kCtrl, std::nullopt},
      {"Z", kCtrl, std::nullopt},
      // The browser's menus and address bar; the function keys it uses, F6 the page's way out.
      {"f", kAlt, std::nullopt},
      {"D", kAlt, std::nullopt},
      {"k", kAlt, std::nullopt},
      {"F1", kNone, std::nullopt},
      {"F3", kNone, std::nullopt},
      {"F6", kNone, std::nullopt},
      {"F6", kShift, std::nullopt},
      {"F10", kNone, std::nullopt},
      {"I", KeyModifiers{true, false, true, false}, std::nullopt},
      {"J", KeyModifiers{true, false, true, false}, std::nullopt},
      {"R", KeyModifiers{true, false, true, false}, std::nullopt},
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
