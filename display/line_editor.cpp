// The keys are one table, by the keys of the table of named keys: a character key is found
// by its character, a key without one by its scan code.
#include "display/line_editor.h"

#include <algorithm>

#include "display/named_keys.h"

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
  Key key;
  Edit edit;
  bool insertOff;  // the key also switches the insert flag off
};

// The keys with an effect of their own. Every other control character is typed into the line,
// every other key without a character (Alt combinations too) beeps.
constexpr Binding kBindings[] = {
    {Named("Ctrl+B"), WordLeft, true},         {Named("Ctrl+C"), Break, false},
    {Named("Ctrl+E"), DeleteToEnd, true},      {Named("Ctrl+F"), WordRight, true},
    {Named("Ctrl+G"), Refuse, false},          {Named("Backspace"), Backspace, false},
    {Named("Tab"), Tab, false},                {Named("Ctrl+J"), Nothing, true},
    {Named("Ctrl+K"), Home, true},             {Named("Ctrl+L"), Refuse, false},
    {Named("Enter"), Accept, true},            {Named("Ctrl+N"), End, true},
    {Named("Ctrl+R"), ToggleInsert, false},    {Named("Ctrl+T"), ToggleKeyLine, false},
    {Named("Ctrl+U"), Clear, true},            {Named("Esc"), Clear, true},
    {Named("Ctrl+Break"), Break, false},
    {Named("Home"), Home, true},               {Named("End"), End, true},
    {Named("Left"), Left, true},               {Named("Right"), Right, true},
    {Named("Up"), Refuse, false},              {Named("Down"), Refuse, false},
    {Named("PgUp"), Refuse, false},            {Named("PgDn"), Refuse, false},
    {Named("Ins"), ToggleInsert, false},       {Named("Del"), Delete, false},
    {Named("Ctrl+Left"), WordLeft, true},      {Named("Ctrl+Right"), WordRight, true},
    {Named("Ctrl+End"), DeleteToEnd, true},    {Named("Ctrl+Home"), Refuse, false},
    {Named("F1"), Nothing, false},             {Named("F2"), Nothing, false},
    {Named("F3"), Nothing, false},             {Named("F4"), Nothing, false},
    {Named("F5"), Nothing, false},             {Named("F6"), Nothing, false},
    {Named("F7"), Nothing, false},             {Named("F8"), Nothing, false},
    {Named("F9"), Nothing, false},             {Named("F10"), Nothing, false},
    {Named("F11"), Nothing, false},            {Named("F12"), Nothing, false},
};

constexpr Binding kTyped{{}, Type, false};
constexpr Binding kUnknown{{}, Refuse, false};

const Binding& BindingOf(Key key) {
  for (const Binding& b : kBindings) {
    if (key.code != 0 ? b.key.code == key.code : b.key == key) return b;
  }
  return key.code == 0 ? kUnknown : kTyped;
}

}  // namespace

KeyResult ApplyKey(EntryLine& line, Key key) {
  const Binding& b = BindingOf(key);
  const KeyResult result = b.edit(line, static_cast<char>(key.code));
  if (b.insertOff) line.insert = false;
  return result;
}

}  // namespace vuk
