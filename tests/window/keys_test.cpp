// Tests of the window's keyboard: SDL key-downs to keys, text to code page 437 keys, and no
// press lost or doubled when a key-down and its text both arrive. No window is needed.
#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vuk {
namespace {

SDL_Keysym Keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.sym = sym;
  keysym.mod = mod;
  keysym.scancode = scancode != SDL_SCANCODE_UNKNOWN ? scancode : SDL_GetScancodeFromKey(sym);
  return keysym;
}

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
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

std::string Describe(const std::optional<Key>& key) {
  if (!key) return "no key";
  return "{" + std::to_string(key->code) + ", " + std::to_string(key->scan) + "}";
}

TEST(WindowKeys, KeyDownsThatAreKeys) {
  // The scan codes are the PC keyboard's, as the key script has them.
  const struct {
    const char* what;
    SDL_Keysym keysym;
    Key key;
  } cases[] = {
      {"Enter", Keysym(SDLK_RETURN), {13, 0}},
      {"keypad Enter", Keysym(SDLK_KP_ENTER), {13, 0}},
      {"Backspace", Keysym(SDLK_BACKSPACE), {8, 0}},
      {"Tab", Keysym(SDLK_TAB), {9, 0}},
      {"Shift+Tab", Keysym(SDLK_TAB, KMOD_LSHIFT), {9, 0}},
      {"Esc", Keysym(SDLK_ESCAPE), {27, 0}},
      {"Ctrl+A", Keysym(SDLK_a, KMOD_LCTRL), {1, 0}},
      {"Ctrl+C", Keysym(SDLK_c, KMOD_RCTRL), {3, 0}},
      {"Ctrl+Shift+Z", Keysym(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT), {26, 0}},
      {"Left", Keysym(SDLK_LEFT), {0, 75}},
      {"Right", Keysym(SDLK_RIGHT), {0, 77}},
      {"Up", Keysym(SDLK_UP), {0, 72}},
      {"Down", Keysym(SDLK_DOWN), {0, 80}},
      {"Home", Keysym(SDLK_HOME), {0, 71}},
      {"End", Keysym(SDLK_END), {0, 79}},
      {"PgUp", Keysym(SDLK_PAGEUP), {0, 73}},
      {"PgDn", Keysym(SDLK_PAGEDOWN), {0, 81}},
      {"Ins", Keysym(SDLK_INSERT), {0, 82}},
      {"Del", Keysym(SDLK_DELETE), {0, 83}},
      {"F1", Keysym(SDLK_F1), {0, 59}},
      {"F10", Keysym(SDLK_F10), {0, 68}},
      {"F11", Keysym(SDLK_F11), {0, 133}},
      {"F12", Keysym(SDLK_F12), {0, 134}},
      {"Ctrl+Left", Keysym(SDLK_LEFT, KMOD_LCTRL), {0, 115}},
      {"Ctrl+Right", Keysym(SDLK_RIGHT, KMOD_RCTRL), {0, 116}},
      {"Ctrl+End", Keysym(SDLK_END, KMOD_LCTRL), {0, 117}},
      {"Ctrl+Home", Keysym(SDLK_HOME, KMOD_LCTRL), {0, 119}},
      {"Ctrl+Up is Up", Keysym(SDLK_UP, KMOD_LCTRL), {0, 72}},
      {"Shift+Left is Left", Keysym(SDLK_LEFT, KMOD_LSHIFT), {0, 75}},
      {"Ctrl+Break", Keysym(SDLK_PAUSE, KMOD_LCTRL), kCtrlBreak},
      {"Alt+A", Keysym(SDLK_a, KMOD_LALT), {0, 30}},
      {"Alt+Q", Keysym(SDLK_q, KMOD_LALT), {0, 16}},
      {"Alt+M", Keysym(SDLK_m, KMOD_LALT | KMOD_LSHIFT), {0, 50}},
      {"Alt+Z", Keysym(SDLK_z, KMOD_LALT), {0, 44}},
      {"keypad 4, Num Lock off", Keysym(SDLK_KP_4), {0, 75}},
      {"keypad ., Num Lock off", Keysym(SDLK_KP_PERIOD), {0, 83}},
      // A layout without Latin letters: the chord goes by the key's place.
      {"Ctrl on a Cyrillic layout", Keysym(0x0444, KMOD_LCTRL, SDL_SCANCODE_A), {1, 0}},
      {"Alt on a Cyrillic layout", Keysym(0x0444, KMOD_LALT, SDL_SCANCODE_A), {0, 30}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(KeyOfKeyDown(c.keysym)), Describe(c.key)) << c.what;
  }
}

TEST(WindowKeys, KeyDownsThatAreNoKeyByThemselves) {
  // Their characters come as text, or the program has no key for them.
  const struct {
    const char* what;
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
    EXPECT_EQ(Describe(KeyOfKeyDown(c.keysym)), "no key") << c.what;
  }
}

// The keys of a sequence of events, through one translator.
struct Typed {
  std::vector<Key> keys;
  int unmapped = 0;
};
Typed TypeEvents(const std::vector<SDL_Event>& events) {
  KeyTranslator translator;
  Typed typed;
  for (const SDL_Event& event : events) {
    const TypedKeys t = translator.Translate(event);
    typed.keys.insert(typed.keys.end(), t.keys.begin(), t.keys.end());
    typed.unmapped += t.unmapped;
  }
  return typed;
}

TEST(WindowKeys, EachPressCountsOnceWhenKeyAndTextEventsBothArrive) {
  const struct {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Key> keys;
  } cases[] = {
      {"typing 2, 0, Enter",
       {KeyDown(SDLK_2), Text("2"), KeyDown(SDLK_0), Text("0"), KeyDown(SDLK_RETURN)},
       {{'2', 0}, {'0', 0}, {13, 0}}},
      {"a capital with Shift",
       {KeyDown(SDLK_LSHIFT, KMOD_LSHIFT), KeyDown(SDLK_x, KMOD_LSHIFT), Text("X")},
       {{'X', 0}}},
      {"Alt+A, whose text some systems still send",
       {KeyDown(SDLK_LALT, KMOD_LALT), KeyDown(SDLK_a, KMOD_LALT), Text("a"), KeyDown(SDLK_b),
        Text("b")},
       {{0, 30}, {'b', 0}}},
      {"Ctrl+C with text from an input method",
       {KeyDown(SDLK_c, KMOD_LCTRL), Text("c")},
       {{3, 0}}},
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
       {{13, 0}, {13, 0}, {'a', 0}, {'a', 0}}},
      {"a text of several characters (an input method)",
       {Text("1\xC3\xA8" "5")},  // 1, è, 5
       {{'1', 0}, {0x8A, 0}, {'5', 0}}},
      {"control characters in text are left to the key-downs",
       {KeyDown(SDLK_TAB), Text("\t")},
       {{9, 0}}},
  };
  for (const auto& c : cases) {
    const Typed typed = TypeEvents(c.events);
    EXPECT_EQ(typed.keys, c.keys) << c.what;
    EXPECT_EQ(typed.unmapped, 0) << c.what;
  }
}

TEST(WindowKeys, ACharacterWithoutACodePage437ByteBeepsInstead) {
  const Typed typed = TypeEvents({Text("a\xE2\x82\xAC" "b"), Text("\xF0\x9F\x98\x80")});  // a € b, 😀
  EXPECT_EQ(typed.keys, (std::vector<Key>{{'a', 0}, {'b', 0}}));
  EXPECT_EQ(typed.unmapped, 2);
}

TEST(WindowKeys, OtherEventsGiveNothing) {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym = Keysym(SDLK_RETURN);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_TRUE(TypeEvents({up, motion}).keys.empty());
}

}  // namespace
}  // namespace vuk
