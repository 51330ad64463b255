// The window's keyboard: SDL key-down and text events turned into the program's key presses,
// without losing or doubling a press.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "display/host.h"

namespace vuk {

// The key a key-down stands for by itself: Enter, Backspace, Tab, Esc, Ctrl+letter, the keys
// without a character, Ctrl+Break, Alt+letter. Nothing for a key whose character comes as
// text, for a modifier alone and for a chord the program has no key for.
std::optional<Key> KeyOfKeyDown(const SDL_Keysym& keysym);

// What one event gives: the keys in the order typed, and how many typed characters have no
// code page 437 byte (each of them beeps instead).
struct TypedKeys {
  std::vector<Key> keys;
  int unmapped = 0;
};

// Key and text events of one keyboard. A key-down that stands for a key, or a chord with Ctrl
// or the left Alt, types no text: its text event, which some systems still send after it, is
// dropped (until the next key-down), so the press counts once. Key repeat gives a key-down
// (and text) per repeat, hence a press per repeat.
class KeyTranslator {
 public:
  TypedKeys Translate(const SDL_Event& event);

 private:
  bool textTaken_ = false;  // the last key-down gave its key already: drop its text
};

}  // namespace vuk
