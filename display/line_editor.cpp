// The keys are two tables: control characters by code, and keys without a character by
// scan code.
#include "display/line_editor.h"

#include <algorithm>
#include <cstdint>

namespace vuk {
namespace {

constexpr int kTabWidth = 8;

constexpr bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One key's effect. `c` is the key's character (only typing uses it).
using Edit = KeyResult (*)(EntryLine& line, char c);

KeyResult Type(EntryLine& line, char c) {
  const bool extends = line.insert || line.position == line.length;
  if (extends && line.length == kMaxLineLength) return KeyResult::Refused;
  char* at = line.text.data() + line.position;
  if (extends) {
    std::copy_backward(at, line.text.data() + line.length, line.text.data() + line.length + 1);
    ++line.length;
  }
  *at = c;
  ++line.position;
  return KeyResult::Edited;
}

// Removes the character at `index`.
void Remove(EntryLine& line, int index) {
  std::copy(line.text.data() + index + 1, line.text.data() + line.length, line.text.data() + index);
  --line.length;
}

KeyResult Backspace(EntryLine& line, char) {
  if (line.position > 0) Remove(line, --line.position);
  else if (line.length > 0) Remove(line, 0);
  return KeyResult::Edited;
}

KeyResult Delete(EntryLine& line, char) {
  if (line.position < line.length) Remove(line, line.position);
  return KeyResult::Edited;
}

KeyResult Left(EntryLine& line, char) {
  if (line.position > 0) --line.position;
  return KeyResult::Edited;
}

// At the end of the line it appends a blank, which must fit like a typed one.
KeyResult Right(EntryLine& line, char) {
  if (line.position < line.length) {
    ++line.position;
    return KeyResult::Edited;
  }
  if (line.length == kMaxLineLength) return KeyResult::Refused;
  line.text[line.length++] = ' ';
  line.position = line.length;
  return KeyResult::Edited;
}

KeyResult Home(EntryLine& line, char) {
  line.position = 0;
  return KeyResult::Edited;
}

KeyResult End(EntryLine& line, char) {
  line.position = line.length;
  return KeyResult::Edited;
}

// To the start of the word left of the position (the word it stands in, past its start).
KeyResult WordLeft(EntryLine& line, char) {
  int p = line.position;
  while (p > 0 && !IsWordCharacter(line.text[p - 1])) --p;
  while (p > 0 && IsWordCharacter(line.text[p - 1])) --p;
  line.position = p;
  return KeyResult::Edited;
}

// To the start of the next word, or to the end of the line when no word follows.
KeyResult WordRight(EntryLine& line, char) {
  int p = line.position;
  while (p < line.length && IsWordCharacter(line.text[p])) ++p;
  while (p < line.length && !IsWordCharacter(line.text[p])) ++p;
  line.position = p;
  return KeyResult::Edited;
}

KeyResult DeleteToEnd(EntryLine& line, char) {
  line.length = line.position;
  return KeyResult::Edited;
}

KeyResult Clear(EntryLine& line, char) {
  line.length = line.position = 0;
  return KeyResult::Edited;
}

KeyResult ToggleInsert(EntryLine& line, char) {
  line.insert = !line.insert;
  return KeyResult::Edited;
}

// Blanks up to the next position (counted from 0) that is a multiple of 8, at least one,
// each typed as a blank would be; the first that does not fit is refused and ends the Tab.
KeyResult Tab(EntryLine& line, char) {
  const int blanks = kTabWidth - line.position % kTabWidth;
  for (int i = 0; i < blanks; ++i)
    if (Type(line, ' ') == KeyResult::Refused) return KeyResult::Refused;
  return KeyResult::Edited;
}

KeyResult Nothing(EntryLine&, char) { return KeyResult::Edited; }
KeyResult Refuse(EntryLine&, char) { return KeyResult::Refused; }
KeyResult Accept(EntryLine&, char) { return KeyResult::Accepted; }
KeyResult Break(EntryLine&, char) { return KeyResult::Break; }
KeyResult ToggleKeyLine(EntryLine&, char) { return KeyResult::ToggleKeyLine; }

struct Binding {
  std::uint8_t key;  // the character, or the scan code of a key without one
  Edit edit;
  bool insertOff;  // the key also switches the insert flag off
};

// Control characters with an effect of their own; every other one is typed into the line.
constexpr Binding kControlKeys[] = {
    {2, WordLeft, true},        // Ctrl+B
    {3, Break, false},          // Ctrl+C
    {5, DeleteToEnd, true},     // Ctrl+E
    {6, WordRight, true},       // Ctrl+F
    {7, Refuse, false},         // Ctrl+G
    {8, Backspace, false},      // Backspace
    {9, Tab, false},            // Tab
    {10, Nothing, true},        // Ctrl+J
    {11, Home, true},           // Ctrl+K
    {12, Refuse, false},        // Ctrl+L
    {13, Accept, true},         // Enter
    {14, End, true},            // Ctrl+N
    {18, ToggleInsert, false},  // Ctrl+R
    {20, ToggleKeyLine, false}, // Ctrl+T
    {21, Clear, true},          // Ctrl+U
    {27, Clear, true},          // Esc
};

// Keys without a character, by scan code; every other one (Alt combinations too) beeps.
constexpr Binding kScanKeys[] = {
    {0, Break, false},           // Ctrl+Break
    {71, Home, true},            {79, End, true},
    {75, Left, true},            {77, Right, true},
    {72, Refuse, false},         {80, Refuse, false},  // Up, Down
    {73, Refuse, false},         {81, Refuse, false},  // PgUp, PgDn
    {82, ToggleInsert, false},   {83, Delete, false},  // Ins, Del
    {115, WordLeft, true},       {116, WordRight, true},
    {117, DeleteToEnd, true},    {119, Refuse, false},  // Ctrl+End, Ctrl+Home
    {59, Nothing, false},        {60, Nothing, false}, {61, Nothing, false},  // F1 to F10
    {62, Nothing, false},        {63, Nothing, false}, {64, Nothing, false},
    {65, Nothing, false},        {66, Nothing, false}, {67, Nothing, false},
    {68, Nothing, false},        {133, Nothing, false}, {134, Nothing, false},  // F11, F12
};

constexpr Binding kTyped{0, Type, false};
constexpr Binding kUnknown{0, Refuse, false};

template <std::size_t N>
const Binding* Find(const Binding (&table)[N], std::uint8_t key) {
  for (const Binding& b : table)
    if (b.key == key) return &b;
  return nullptr;
}

const Binding& BindingOf(Key key) {
  if (key.code == 0) {
    const Binding* b = Find(kScanKeys, key.scan);
    return b ? *b : kUnknown;
  }
  if (key.code < 32) {
    const Binding* b = Find(kControlKeys, key.code);
    return b ? *b : kTyped;
  }
  return kTyped;
}

}  // namespace

KeyResult ApplyKey(EntryLine& line, Key key) {
  const Binding& b = BindingOf(key);
  const KeyResult result = b.edit(line, static_cast<char>(key.code));
  if (b.insertOff) line.insert = false;
  return result;
}

}  // namespace vuk
