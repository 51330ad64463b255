// Tests of the window's keyboard: SDL key-downs to keys, text to code page 437 keys, and no
// press lost or doubled when a key-down and its text both arrive. No window is needed.
#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/named_keys.h"
#include "support/key_print.h"

namespace vuk {
namespace {

// Hand-made SDL events go in, and the keys that come out are compared with tables. KeyOfKeyDown is
// tried on single keysyms, which give one key or nullopt, and KeyTranslator on sequences, where a
// key-down can decide what becomes of the text after it. TypeEvents runs one sequence through a
// translator of its own, so the order of events within a case matters and nothing passes from one
// case to the next.
SDL_Keysym Keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.sym = sym;
  keysym.mod = mod;
  // Without a scancode, SDL looks one up for the keycode in its current keymap. The Cyrillic cases
  // pass SDL_SCANCODE_A themselves, because their result depends on the key's place and not on its
  // keycode.
  keysym.scancode = scancode != SDL_SCANCODE_UNKNOWN ? scancode : SDL_GetScancodeFromKey(sym);
  return keysym;
}

// Only the type marks the event as a press: the state field is left at zero. There is no scancode
// parameter, so Keysym looks it up from the keycode.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym = Keysym(sym, mod);
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // strncpy writes no terminator when the text fills the count. The last byte, left out of the
  // count and zeroed above, ends the string even then; a longer text is cut at that point.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

// Each key-down and the named key it stands for.
TEST(WindowKeys, KeyDownsThatAreKeys) {
  const struct {
    const char* what;
    SDL_Keysym keysym;
    const char* name;
  } cases[] = {
      {"SDLK_RETURN", Keysym(SDLK_RETURN), "Enter"},
      {"keypad Enter", Keysym(SDLK_KP_ENTER), "Enter"},
      {"SDLK_BACKSPACE", Keysym(SDLK_BACKSPACE), "Backspace"},
      {"SDLK_TAB", Keysym(SDLK_TAB), "Tab"},
      {"Shift+Tab", Keysym(SDLK_TAB, KMOD_LSHIFT), "Tab"},
      {"SDLK_ESCAPE", Keysym(SDLK_ESCAPE), "Esc"},
      {"left Ctrl with a", Keysym(SDLK_a, KMOD_LCTRL), "Ctrl+A"},
      {"right Ctrl with c", Keysym(SDLK_c, KMOD_RCTRL), "Ctrl+C"},
      {"Ctrl+Shift+Z", Keysym(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT), "Ctrl+Z"},
      {"SDLK_LEFT", Keysym(SDLK_LEFT), "Left"},
      {"SDLK_RIGHT", Keysym(SDLK_RIGHT), "Right"},
      {"SDLK_UP", Keysym(SDLK_UP), "Up"},
      {"SDLK_DOWN", Keysym(SDLK_DOWN), "Down"},
      {"SDLK_HOME", Keysym(SDLK_HOME), "Home"},
      {"SDLK_END", Keysym(SDLK_END), "End"},
      {"SDLK_PAGEUP", Keysym(SDLK_PAGEUP), "PgUp"},
      {"SDLK_PAGEDOWN", Keysym(SDLK_PAGEDOWN), "PgDn"},
      {"SDLK_INSERT", Keysym(SDLK_INSERT), "Ins"},
      {"SDLK_DELETE", Keysym(SDLK_DELETE), "Del"},
      {"SDLK_F1", Keysym(SDLK_F1), "F1"},
      {"SDLK_F10", Keysym(SDLK_F10), "F10"},
      {"SDLK_F11", Keysym(SDLK_F11), "F11"},
      {"SDLK_F12", Keysym(SDLK_F12), "F12"},
      {"left Ctrl with Left", Keysym(SDLK_LEFT, KMOD_LCTRL), "Ctrl+Left"},
      {"right Ctrl with Right", Keysym(SDLK_RIGHT, KMOD_RCTRL), "Ctrl+Right"},
      {"Ctrl with End", Keysym(SDLK_END, KMOD_LCTRL), "Ctrl+End"},
      {"Ctrl with Home", Keysym(SDLK_HOME, KMOD_LCTRL), "Ctrl+Home"},
      {"Ctrl with Up is Up", Keysym(SDLK_UP, KMOD_LCTRL), "Up"},
      {"Shift with Left is Left", Keysym(SDLK_LEFT, KMOD_LSHIFT), "Left"},
      {"Ctrl with Pause", Keysym(SDLK_PAUSE, KMOD_LCTRL), "Ctrl+Break"},
      {"left Alt with a", Keysym(SDLK_a, KMOD_LALT), "Alt+A"},
      {"left Alt with q", Keysym(SDLK_q, KMOD_LALT), "Alt+Q"},
      {"Alt+Shift+M", Keysym(SDLK_m, KMOD_LALT | KMOD_LSHIFT), "Alt+M"},
      {"left Alt with z", Keysym(SDLK_z, KMOD_LALT), "Alt+Z"},
      {"keypad 4, Num Lock off", Keysym(SDLK_KP_4), "Left"},
      {"keypad ., Num Lock off", Keysym(SDLK_KP_PERIOD), "Del"},
      // A layout without Latin letters: the chord goes by the key's place.
      {"Ctrl on a Cyrillic layout", Keysym(0x0444, KMOD_LCTRL, SDL_SCANCODE_A), "Ctrl+A"},
      {"Alt on a Cyrillic layout", Keysym(0x0444, KMOD_LALT, SDL_SCANCODE_A), "Alt+A"},
  };
  for (const auto& c : cases) {
    const std::optional<Key> named = FindNamedKey(c.name);
    // A name FindNamedKey does not know must stop the test here: it gives nullopt, and a key-down
    // that also gave nullopt would then compare equal and pass.
    ASSERT_TRUE(named.has_value()) << c.name;
    EXPECT_EQ(KeyOfKeyDown(c.keysym), named) << c.what << " is " << c.name;
  }
}

TEST(WindowKeys, KeyDownsThatAreNoKeyByThemselves) {
  // Their characters come as text, or the program has no key for them.
  const struct {
    const char* what;
    // Several rows differ from the table above by a modifier alone. Keypad 4 is Left without
    // KMOD_NUM and nothing with it; q is Alt+Q with KMOD_LALT and nothing with KMOD_RALT.
    SDL_Keysym keysym;
  } cases[] = {
      {"a letter", Keysym(SDLK_a)},
      {"a capital", Keysym(SDLK_a, KMOD_LSHIFT)},
      {"a digit", Keysym(SDLK_5)},
      {"the space bar", Keysym(SDLK_SPACE)},
      {"a letter of the layout", Keysym(0x00E8)},  // è on the Italian layout
      {"Shift alone", Keysym(SDLK_LSHIFT, KMOD_LSHIFT)},
      {"Ctrl alone", Keysym(SDLK_LCTRL, KMOD_LCTRL)},
      {"Pause without Ctrl", Keysym(SDLK_PAUSE)},
      {"AltGr with a letter", Keysym(SDLK_q, KMOD_RALT)},
      {"Ctrl+Alt with a letter (AltGr)", Keysym(SDLK_e, KMOD_LCTRL | KMOD_LALT)},
      {"Alt+Enter", Keysym(SDLK_RETURN, KMOD_LALT)},
      {"Alt+F4", Keysym(SDLK_F4, KMOD_LALT)},
      {"keypad 4, Num Lock on", Keysym(SDLK_KP_4, KMOD_NUM)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyOfKeyDown(c.keysym), std::nullopt) << c.what;
  }
}

// The keys of a sequence of events, through one translator.
struct Typed {
  std::vector<Key> keys;
  // Characters of the text that have no code page 437 byte, summed over the sequence.
  int unmapped = 0;
};
Typed TypeEvents(const std::vector<SDL_Event>& events) {
  // One translator must see the whole sequence. In the Alt+A case the text "a" has to be dropped
  // because of the key-down before it, while the "b" after its own key-down has to stay; a new
  // translator for each event could not tell the two apart.
  KeyTranslator translator;
  Typed typed;
  for (const SDL_Event& event : events) {
    const TypedKeys t = translator.Translate(event);
    // An event may add no key, one or several, and their order is kept: the single text "1è5" adds
    // three.
    typed.keys.insert(typed.keys.end(), t.keys.begin(), t.keys.end());
    typed.unmapped += t.unmapped;
  }
  return typed;
}

TEST(WindowKeys, EachPressCountsOnceWhenKeyAndTextEventsBothArrive) {
  const struct {
    const char* what;
    std::vector<SDL_Event> events;
    // A character is written as its code page 437 byte and 0, so é, two bytes in UTF-8, is
    // expected as the one byte 0x82, and è as 0x8A.
    std::vector<Key> keys;
  } cases[] = {
      {"typing 2, 0, Enter",
       {KeyDown(SDLK_2), Text("2"), KeyDown(SDLK_0), Text("0"), KeyDown(SDLK_RETURN)},
       {{'2', 0}, {'0', 0}, Named("Enter")}},
      {"a capital with Shift",
       {KeyDown(SDLK_LSHIFT, KMOD_LSHIFT), KeyDown(SDLK_x, KMOD_LSHIFT), Text("X")},
       {{'X', 0}}},
      {"Alt+A, whose text some systems still send",
       {KeyDown(SDLK_LALT, KMOD_LALT), KeyDown(SDLK_a, KMOD_LALT), Text("a"), KeyDown(SDLK_b),
        Text("b")},
       {Named("Alt+A"), {'b', 0}}},
      {"Ctrl+C with text from an input method",
       {KeyDown(SDLK_c, KMOD_LCTRL), Text("c")},
       {Named("Ctrl+C")}},
      {"Alt with a digit types nothing", {KeyDown(SDLK_1, KMOD_LALT), Text("1")}, {}},
      {"AltGr types its character",
       {KeyDown(SDLK_RALT, KMOD_RALT), KeyDown(0x00E8, KMOD_RALT), Text("[")},
       {{'[', 0}}},
      {"a dead key, then the composed letter",
       {KeyDown(SDLK_QUOTE), KeyDown(SDLK_e), Text("\xC3\xA9")},  // é
       {{0x82, 0}}},
      {"key repeat gives a press per repeat",
       {KeyDown(SDLK_RETURN), KeyDown(SDLK_RETURN, 0, true), KeyDown(SDLK_a), Text("a"),
        KeyDown(SDLK_a, 0, true), Text("a")},
       {Named("Enter"), Named("Enter"), {'a', 0}, {'a', 0}}},
      {"a text of several characters (an input method)",
       {Text("1\xC3\xA8" "5")},  // 1, è, 5
       {{'1', 0}, {0x8A, 0}, {'5', 0}}},
      {"control characters in text are left to the key-downs",
       {KeyDown(SDLK_TAB), Text("\t")},
       {Named("Tab")}},
  };
  for (const auto& c : cases) {
    const Typed typed = TypeEvents(c.events);
    EXPECT_EQ(typed.keys, c.keys) << c.what;
    // Text dropped on purpose must not count as unmapped: Alt with 1 gives no key and still 0
    // here.
    EXPECT_EQ(typed.unmapped, 0) << c.what;
  }
}

TEST(WindowKeys, ACharacterWithoutACodePage437ByteBeepsInstead) {
  // The literal is split before b because b is a hex digit and would otherwise be read as part of
  // the \xAC escape.
  const Typed typed = TypeEvents({Text("a\xE2\x82\xAC" "b"), Text("\xF0\x9F\x98\x80")});  // a € b, 😀
  EXPECT_EQ(typed.keys, (std::vector<Key>{{'a', 0}, {'b', 0}}));
  // One for € and one for the emoji: the count goes by characters, not by their three and four
  // bytes. The a and b around € still arrive.
  EXPECT_EQ(typed.unmapped, 2);
}

TEST(WindowKeys, OtherEventsGiveNothing) {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  // As a key-down this keysym gives Enter, so only the event's type keeps it from giving a key.
  up.key.keysym = Keysym(SDLK_RETURN);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_TRUE(TypeEvents({up, motion}).keys.empty());
}

}  // namespace
}  // namespace vuk
