// The mapping of SDL key-downs to keys (one table, named as in the key script, so the scan
// codes are the key script's own) and the text of text events as code page 437 keys.
#include "platform/window/keys.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "platform/common/cp437.h"
#include "platform/common/key_script.h"

namespace vuk {
namespace {

// Which modifiers a key of the table needs.
enum class Chord { Plain, Ctrl, KeypadNoNumLock };

struct WindowKey {
  Chord chord;
  SDL_Keycode sym;
  const char* name;  // the key script's name of the key
};

// Every key-down that is a key by itself, apart from Ctrl+letter and Alt+letter. A plain key
// is the same key with Shift or Ctrl held, unless a Ctrl row names that chord.
constexpr WindowKey kKeys[] = {
    {Chord::Plain, SDLK_RETURN, "Enter"},
    {Chord::Plain, SDLK_RETURN2, "Enter"},
    {Chord::Plain, SDLK_KP_ENTER, "Enter"},
    {Chord::Plain, SDLK_ESCAPE, "Esc"},
    {Chord::Plain, SDLK_TAB, "Tab"},
    {Chord::Plain, SDLK_BACKSPACE, "Backspace"},
    {Chord::Plain, SDLK_DELETE, "Del"},
    {Chord::Plain, SDLK_INSERT, "Ins"},
    {Chord::Plain, SDLK_LEFT, "Left"},
    {Chord::Plain, SDLK_RIGHT, "Right"},
    {Chord::Plain, SDLK_UP, "Up"},
    {Chord::Plain, SDLK_DOWN, "Down"},
    {Chord::Plain, SDLK_HOME, "Home"},
    {Chord::Plain, SDLK_END, "End"},
    {Chord::Plain, SDLK_PAGEUP, "PgUp"},
    {Chord::Plain, SDLK_PAGEDOWN, "PgDn"},
    {Chord::Plain, SDLK_F1, "F1"},
    {Chord::Plain, SDLK_F2, "F2"},
    {Chord::Plain, SDLK_F3, "F3"},
    {Chord::Plain, SDLK_F4, "F4"},
    {Chord::Plain, SDLK_F5, "F5"},
    {Chord::Plain, SDLK_F6, "F6"},
    {Chord::Plain, SDLK_F7, "F7"},
    {Chord::Plain, SDLK_F8, "F8"},
    {Chord::Plain, SDLK_F9, "F9"},
    {Chord::Plain, SDLK_F10, "F10"},
    {Chord::Plain, SDLK_F11, "F11"},
    {Chord::Plain, SDLK_F12, "F12"},
    {Chord::Ctrl, SDLK_LEFT, "Ctrl+Left"},
    {Chord::Ctrl, SDLK_RIGHT, "Ctrl+Right"},
    {Chord::Ctrl, SDLK_HOME, "Ctrl+Home"},
    {Chord::Ctrl, SDLK_END, "Ctrl+End"},
    {Chord::Ctrl, SDLK_PAUSE, "Ctrl+Break"},
    {Chord::Ctrl, SDLK_CANCEL, "Ctrl+Break"},
    // With Num Lock off the keypad is the cursor block; with it on, its digits come as text.
    {Chord::KeypadNoNumLock, SDLK_KP_4, "Left"},
    {Chord::KeypadNoNumLock, SDLK_KP_6, "Right"},
    {Chord::KeypadNoNumLock, SDLK_KP_8, "Up"},
    {Chord::KeypadNoNumLock, SDLK_KP_2, "Down"},
    {Chord::KeypadNoNumLock, SDLK_KP_7, "Home"},
    {Chord::KeypadNoNumLock, SDLK_KP_1, "End"},
    {Chord::KeypadNoNumLock, SDLK_KP_9, "PgUp"},
    {Chord::KeypadNoNumLock, SDLK_KP_3, "PgDn"},
    {Chord::KeypadNoNumLock, SDLK_KP_0, "Ins"},
    {Chord::KeypadNoNumLock, SDLK_KP_PERIOD, "Del"},
};

// The key the key script gives for `{name}`; every name used here is one of its names.
Key ScriptKey(std::string_view name) {
  std::string braced = "{";
  braced.append(name).push_back('}');
  const auto parsed = ParseKeyScript(braced);
  const auto* keys = std::get_if<std::vector<ScriptedKey>>(&parsed);
  return keys != nullptr && keys->size() == 1 ? keys->front().key : Key{};
}

// The resolved table, and Ctrl+A..Z and Alt+A..Z, looked up once.
struct ResolvedKeys {
  std::array<Key, std::size(kKeys)> keys;
  std::array<Key, 26> ctrlLetter;
  std::array<Key, 26> altLetter;
  ResolvedKeys() {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) keys[i] = ScriptKey(kKeys[i].name);
    for (int i = 0; i < 26; ++i) {
      const char letter = static_cast<char>('A' + i);
      ctrlLetter[i] = ScriptKey(std::string("Ctrl+") + letter);
      altLetter[i] = ScriptKey(std::string("Alt+") + letter);
    }
  }
};

const ResolvedKeys& Resolved() {
  static const ResolvedKeys resolved;
  return resolved;
}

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
  const ResolvedKeys& resolved = Resolved();
  const Uint16 mod = keysym.mod;
  if (IsAltChord(mod)) {
    const std::optional<int> letter = LetterOf(keysym);
    if (letter) return resolved.altLetter[*letter];
  }
  if (IsCtrlChord(mod)) {
    const std::optional<int> letter = LetterOf(keysym);
    if (letter) return resolved.ctrlLetter[*letter];
  }
  // A Ctrl row comes before the plain row of the same key, so scan the chords first.
  std::optional<Key> plain;
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    if (kKeys[i].sym != keysym.sym || !ChordHolds(kKeys[i].chord, mod)) continue;
    if (kKeys[i].chord != Chord::Plain) return resolved.keys[i];
    if (!plain) plain = resolved.keys[i];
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
