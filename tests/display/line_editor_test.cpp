// The line editor alone: each key's effect on the text, the position and the insert flag,
// and the 255-character limit.
#include "display/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entry_keys.h"

namespace vuk {
namespace {

// Replays scripted key sequences through ApplyKey and checks the state they leave behind. Apply
// starts from a fresh EntryLine each time, so the rows of a table cannot influence one another,
// and it keeps the last result and a count of refusals beside the line. The tests are tables of
// such sequences: editing effects first, then the insert flag, the keys that end or leave the
// line, and the length limit. Their checks are non-fatal, so one failing row does not hide those
// after it.
struct Edited {
  EntryLine line;
  // Counted over the whole sequence, because the last result alone would lose a refusal that a
  // later key follows.
  int refused = 0;
  // Every key overwrites this; the initial value survives only an empty key list.
  KeyResult last = KeyResult::Edited;
};

// Does not stop at Accepted or Break: a key placed after Enter would still be applied, so such
// keys belong at the end of a sequence.
Edited Apply(const std::vector<Key>& keys) {
  Edited e;
  for (Key k : keys) {
    // The line is changed in place, so each key meets the text, position and flag left by the one
    // before.
    e.last = ApplyKey(e.line, k);
    if (e.last == KeyResult::Refused) ++e.refused;
  }
  return e;
}

TEST(LineEditor, KeysOnTheLine) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string text;
    // Zero-based, and equal to the length when behind the last character. Tab moves to the next
    // multiple of 8: from 3 it goes to 8, and the x typed there leaves 9; from 8 it goes on to 16.
    int position;
    // The flag after the last key. A movement key clears it, so the rows that insert move first
    // and press Ins or Ctrl+R afterwards.
    bool insert;
    int refused;
  } cases[] = {
      {"typing", Sequence({"abc"}), "abc", 3, false, 0},
      {"overwrite by default", Sequence({"abc", kLeft, kLeft, "X"}), "aXc", 2, false, 0},
      {"Ins inserts", Sequence({"abc", kHome, kIns, "X"}), "Xabc", 1, true, 0},
      {"Ctrl+R inserts", Sequence({"abc", kLeft, Ctrl('R'), "XY"}), "abXYc", 4, true, 0},
      {"Ins twice overwrites", Sequence({"abc", kHome, kIns, kIns, "X"}), "Xbc", 1, false, 0},
      {"Backspace", Sequence({"abc", kBackspace}), "ab", 2, false, 0},
      {"Backspace mid-line", Sequence({"abc", kLeft, kBackspace}), "ac", 1, false, 0},
      {"Backspace at the start", Sequence({"abc", kHome, kBackspace}), "bc", 0, false, 0},
      {"Backspace on nothing", Sequence({kBackspace}), "", 0, false, 0},
      {"Del", Sequence({"abc", kHome, kDel}), "bc", 0, false, 0},
      {"Del at the end", Sequence({"abc", kDel}), "abc", 3, false, 0},
      {"Left stops at the start", Sequence({"ab", kLeft, kLeft, kLeft}), "ab", 0, false, 0},
      {"Right inside the line", Sequence({"ab", kHome, kRight}), "ab", 1, false, 0},
      {"Right at the end appends a blank", Sequence({"ab", kRight, kRight}), "ab  ", 4, false, 0},
      {"Home", Sequence({"abc", kHome}), "abc", 0, false, 0},
      {"Ctrl+K", Sequence({"abc", Ctrl('K')}), "abc", 0, false, 0},
      {"End", Sequence({"abc", kHome, kEnd}), "abc", 3, false, 0},
      {"Ctrl+N", Sequence({"abc", kHome, Ctrl('N')}), "abc", 3, false, 0},
      {"word left", Sequence({"12 abc  de", kCtrlLeft}), "12 abc  de", 8, false, 0},
      {"word left twice", Sequence({"12 abc  de", kCtrlLeft, Ctrl('B')}), "12 abc  de", 3, false, 0},
      {"word left to the start",
       Sequence({"12 abc  de", kCtrlLeft, kCtrlLeft, kCtrlLeft, kCtrlLeft}), "12 abc  de", 0, false, 0},
      {"word left from inside a word", Sequence({"abc def", kLeft, kCtrlLeft}), "abc def", 4, false, 0},
      {"word right", Sequence({"12 abc  de", kHome, kCtrlRight}), "12 abc  de", 3, false, 0},
      {"word right twice", Sequence({"12 abc  de", kHome, kCtrlRight, Ctrl('F')}), "12 abc  de", 8,
       false, 0},
      {"word right to the end", Sequence({"12 abc  de", kHome, kCtrlRight, kCtrlRight, kCtrlRight}),
       "12 abc  de", 10, false, 0},
      {"a point ends a word", Sequence({"a.b", kHome, kCtrlRight}), "a.b", 2, false, 0},
      {"so does \x8A", Sequence({"a\x8A" "b", kHome, kCtrlRight}), "a\x8A" "b", 2, false, 0},
      {"Ctrl+End", Sequence({"abcdef", kHome, kRight, kRight, kCtrlEnd}), "ab", 2, false, 0},
      {"Ctrl+E", Sequence({"abcdef", kLeft, Ctrl('E')}), "abcde", 5, false, 0},
      {"Esc", Sequence({"abc", kLeft, kEsc}), "", 0, false, 0},
      {"Ctrl+U", Sequence({"abc", Ctrl('U')}), "", 0, false, 0},
      {"Tab from 0", Sequence({kTab}), "        ", 8, false, 0},
      {"Tab from 3", Sequence({"abc", kTab, "x"}), "abc     x", 9, false, 0},
      {"Tab at a multiple of 8", Sequence({"abcdefgh", kTab}), "abcdefgh        ", 16, false, 0},
      {"Tab overwrites", Sequence({"abcdefghij", kHome, kTab}), "        ij", 8, false, 0},
      {"Tab inserts", Sequence({"ab", kHome, kIns, kTab}), "        ab", 8, true, 0},
      {"F keys do nothing", Sequence({"ab", kIns, kF1, kF10, kF11, kF12}), "ab", 2, true, 0},
      {"Ctrl+J does nothing", Sequence({"ab", Ctrl('J')}), "ab", 2, false, 0},
      {"keys that only beep",
       Sequence({"ab", kIns, kUp, kDown, kPgUp, kPgDn, kCtrlHome, Ctrl('G'), Ctrl('L'), kAltA,
                 Key{0, 200}}),
       "ab", 2, true, 9},
      {"control characters go into the line",
       Sequence({Ctrl('A'), Ctrl('D'), Ctrl('Z'), Key{28, 0}, Key{31, 0}, Key{127, 0}, Key{255, 0}}),
       "\x01\x04\x1A\x1C\x1F\x7F\xFF", 7, false, 0},
  };
  for (const Case& c : cases) {
    const Edited e = Apply(c.keys);
    EXPECT_EQ(std::string(e.line.view()), c.text) << c.what;
    EXPECT_EQ(e.line.position, c.position) << c.what;
    EXPECT_EQ(e.line.insert, c.insert) << c.what;
    EXPECT_EQ(e.refused, c.refused) << c.what;
  }
}

// Left comes before Ins because it would clear the flag itself. It leaves the position at 2, on
// the c, so the key under test has text on both sides.
TEST(LineEditor, KeysThatSwitchTheInsertFlagOff) {
  // Ctrl+J belongs here although it leaves the text alone: doing nothing to the text does not mean
  // keeping the flag.
  const Key off[] = {kLeft,  kRight,     kHome,      kEnd,     Ctrl('K'), Ctrl('N'), kCtrlLeft,
                     kCtrlRight, Ctrl('B'), Ctrl('F'), kCtrlEnd, Ctrl('E'), kEsc,      Ctrl('U'),
                     Ctrl('J'), kEnter};
  for (Key k : off) {
    const Edited e = Apply(Sequence({"abc", kLeft, kIns, k}));
    // The casts print numbers; the byte-sized codes would otherwise be streamed as characters.
    EXPECT_FALSE(e.line.insert) << int(k.code) << "/" << int(k.scan);
  }
  // Includes a refused key, Up, and one that leaves the line, Ctrl+T: neither outcome touches the
  // flag.
  const Key kept[] = {kDel, kBackspace, kTab, kF1, kUp, Ctrl('T'), Key{'x', 0}, Ctrl('A')};
  for (Key k : kept) {
    const Edited e = Apply(Sequence({"abc", kLeft, kIns, k}));
    EXPECT_TRUE(e.line.insert) << int(k.code) << "/" << int(k.scan);
  }
}

TEST(LineEditor, KeysThatEndOrLeaveTheLine) {
  const struct {
    Key key;
    KeyResult result;
  } cases[] = {
      {kEnter, KeyResult::Accepted},      {Ctrl('C'), KeyResult::Break},
      {kCtrlBreak, KeyResult::Break},     {Ctrl('T'), KeyResult::ToggleKeyLine},
      {kUp, KeyResult::Refused},          {Key{'5', 0}, KeyResult::Edited},
  };
  for (const auto& c : cases) {
    const Edited e = Apply(Sequence({"12", c.key}));
    EXPECT_EQ(e.last, c.result) << int(c.key.code) << "/" << int(c.key.scan);
    // Only the digit may alter the text, giving 125; the keys that end, leave or are refused must
    // keep 12 intact.
    EXPECT_EQ(std::string(e.line.view()), c.result == KeyResult::Edited ? "125" : "12");
  }
}

TEST(LineEditor, TheLineHoldsAtMost255Characters) {
  const std::string full(kMaxLineLength, '7');
  const struct {
    const char* what;
    std::vector<Key> keys;
    std::string text;
    int refused;
  } cases[] = {
      {"the 256th character", Sequence({full, "8"}), full, 1},
      {"inserted", Sequence({full, kHome, kIns, "8"}), full, 1},
      {"Right at the end", Sequence({full, kRight}), full, 1},
      {"overwriting still works", Sequence({full, kHome, "8"}), std::string("8").append(full, 1), 0},
      {"Tab fills up, then refuses", Sequence({full.substr(0, 250), kTab}),
       full.substr(0, 250) + "     ", 1},
  };
  for (const auto& c : cases) {
    const Edited e = Apply(c.keys);
    EXPECT_EQ(std::string(e.line.view()), c.text) << c.what;
    EXPECT_EQ(e.refused, c.refused) << c.what;
  }
}

}  // namespace
}  // namespace vuk
