// One table of SDL key-downs, by the names of the named keys.
#include "platform/window/keys.h"

#include <string_view>

#include "platform/common/keys/cp437.h"
#include "display/named_keys.h"

namespace vuk {
namespace {

// Which modifiers a key of the table needs.
enum class Chord { Plain, Ctrl, KeypadNoNumLock };

struct WindowKey {
  Chord chord;
  SDL_Keycode sym;
  Key key;
};

// Every key-down that is a key by itself, apart from Ctrl+letter and Alt+letter. A plain key
// is the same key with Shift or Ctrl held, unless a Ctrl row names that chord.
constexpr WindowKey kKeys[] = {
    {Chord::Plain, SDLK_RETURN, Named("Enter")},
    {Chord::Plain, SDLK_RETURN2, Named("Enter")},
    {Chord::Plain, SDLK_KP_ENTER, Named("Enter")},
    {Chord::Plain, SDLK_ESCAPE, Named("Esc")},
    {Chord::Plain, SDLK_TAB, Named("Tab")},
    {Chord::Plain, SDLK_BACKSPACE, Named("Backspace")},
    {Chord::Plain, SDLK_DELETE, Named("Del")},
    {Chord::Plain, SDLK_INSERT, Named("Ins")},
    {Chord::Plain, SDLK_LEFT, Named("Left")},
    {Chord::Plain, SDLK_RIGHT, Named("Right")},
    {Chord::Plain, SDLK_UP, Named("Up")},
    {Chord::Plain, SDLK_DOWN, Named("Down")},
    {Chord::Plain, SDLK_HOME, Named("Home")},
    {Chord::Plain, SDLK_END, Named("End")},
    {Chord::Plain, SDLK_PAGEUP, Named("PgUp")},
    {Chord::Plain, SDLK_PAGEDOWN, Named("PgDn")},
    {Chord::Plain, SDLK_F1, Named("F1")},
    {Chord::Plain, SDLK_F2, Named("F2")},
    {Chord::Plain, SDLK_F3, Named("F3")},
    {Chord::Plain, SDLK_F4, Named("F4")},
    {Chord::Plain, SDLK_F5, Named("F5")},
    {Chord::Plain, SDLK_F6, Named("F6")},
    {Chord::Plain, SDLK_F7, Named("F7")},
    {Chord::Plain, SDLK_F8, Named("F8")},
    {Chord::Plain, SDLK_F9, Named("F9")},
    {Chord::Plain, SDLK_F10, Named("F10")},
    {Chord::Plain, SDLK_F11, Named("F11")},
    {Chord::Plain, SDLK_F12, Named("F12")},
    {Chord::Ctrl, SDLK_LEFT, Named("Ctrl+Left")},
    {Chord::Ctrl, SDLK_RIGHT, Named("Ctrl+Right")},
    {Chord::Ctrl, SDLK_HOME, Named("Ctrl+Home")},
    {Chord::Ctrl, SDLK_END, Named("Ctrl+End")},
    {Chord::Ctrl, SDLK_PAUSE, Named("Ctrl+Break")},
    {Chord::Ctrl, SDLK_CANCEL, Named("Ctrl+Break")},
    // With Num Lock off the keypad is the cursor block; with it on, its digits come as text.
    {Chord::KeypadNoNumLock, SDLK_KP_4, Named("Left")},
    {Chord::KeypadNoNumLock, SDLK_KP_6, Named("Right")},
    {Chord::KeypadNoNumLock, SDLK_KP_8, Named("Up")},
    {Chord::KeypadNoNumLock, SDLK_KP_2, Named("Down")},
    {Chord::KeypadNoNumLock, SDLK_KP_7, Named("Home")},
    {Chord::KeypadNoNumLock, SDLK_KP_1, Named("End")},
    {Chord::KeypadNoNumLock, SDLK_KP_9, Named("PgUp")},
    {Chord::KeypadNoNumLock, SDLK_KP_3, Named("PgDn")},
    {Chord::KeypadNoNumLock, SDLK_KP_0, Named("Ins")},
    {Chord::KeypadNoNumLock, SDLK_KP_PERIOD, Named("Del")},
};

// The letter of a key, 0 to 25: by its character, or by its place when the layout puts no
// Latin letter there, so that Ctrl and Alt chords work on any layout.
std::optional<int> LetterOf(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return keysym.sym - SDLK_a;
  if (keysym.sym < 0x80) return std::nullopt;
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return keysym.scancode - SDL_SCANCODE_A;
  }
  return std::nullopt;
}

// Ctrl or the left Alt alone: a chord that types no text. The right Alt is AltGr on most
// layouts of Europe, the Italian one included, and Ctrl with Alt is AltGr on some systems:
// both type characters.
bool IsCtrlChord(Uint16 mod) { return (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0; }
bool IsAltChord(Uint16 mod) { return (mod & KMOD_LALT) != 0 && (mod & (KMOD_CTRL | KMOD_RALT)) == 0; }

bool ChordHolds(Chord chord, Uint16 mod) {
  switch (chord) {
    case Chord::Plain: return true;
    case Chord::Ctrl: return IsCtrlChord(mod);
    case Chord::KeypadNoNumLock: return (mod & KMOD_NUM) == 0;
  }
  return false;
}

}  // namespace

std::optional<Key> KeyOfKeyDown(const SDL_Keysym& keysym) {
  const Uint16 mod = keysym.mod;
  if (IsAltChord(mod)) {
    const std::optional<int> letter = LetterOf(keysym);
    if (letter) return kAltLetters[*letter];
  }
  if (IsCtrlChord(mod)) {
    const std::optional<int> letter = LetterOf(keysym);
    if (letter) return kCtrlLetters[*letter];
  }
  // A Ctrl row comes before the plain row of the same key, so scan the chords first.
  std::optional<Key> plain;
  for (const WindowKey& k : kKeys) {
    if (k.sym != keysym.sym || !ChordHolds(k.chord, mod)) continue;
    if (k.chord != Chord::Plain) return k.key;
    if (!plain) plain = k.key;
  }
  if (plain && IsAltChord(mod)) return std::nullopt;  // Alt+Enter and the like: no key
  return plain;
}

TypedKeys KeyTranslator::Translate(const SDL_Event& event) {
  TypedKeys typed;
  if (event.type == SDL_KEYDOWN) {
    const std::optional<Key> key = KeyOfKeyDown(event.key.keysym);
    if (key) typed.keys.push_back(*key);
    textTaken_ = key.has_value() || IsCtrlChord(event.key.keysym.mod) ||
                 IsAltChord(event.key.keysym.mod);
  } else if (event.type == SDL_TEXTINPUT && !textTaken_) {
    const std::string_view text(event.text.text);
    for (std::size_t at = 0; at < text.size();) {
      const std::optional<Utf8Char> ch = DecodeUtf8(text, at);
      if (!ch) break;  // SDL hands over valid UTF-8; stop at anything else
      at += ch->length;
      if (ch->code < 0x20 || ch->code == 0x7F) continue;  // control keys come as key-downs
      const std::optional<std::uint8_t> byte = Cp437FromCodePoint(ch->code);
      if (byte) typed.keys.push_back(Key{*byte, 0});
      else ++typed.unmapped;
    }
  }
  return typed;
}

}  // namespace vuk
