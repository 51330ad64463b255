// InputNumber on the page: the prompt, the cursor mark, long lines and the line as it stands
// after every edit, the function-key line, "Redo from start" and *Break*. The keys' effects alone are in line_editor_test.cpp.
#include "display/entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/line_editor.h"
#include "display/page.h"
#include "display/text.h"
#include "support/end_of.h"
#include "support/entry_keys.h"
#include "support/fake_host.h"
#include "support/page_text.h"

namespace vuk {
namespace {

class InputNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindDisplay(host);
    SetScreenMode(12);
  }
  // Starts afresh, for a table of cases in one test.
  void Reset() {
    host = FakeHost();
    SetUp();
  }
  const Page& page() const { return TheDisplay().page; }
  std::string Row(int row) const { return RowText(page(), row); }
  int Row() const { return TheDisplay().row; }
  int Column() const { return TheDisplay().column; }

  FakeHost host;
};

// A cell that shows glyph `code` with the cursor mark `mark` put over it with exclusive-or,
// both in white on black.
bool ShowsMarked(const Page& page, int row, int column, unsigned char code, unsigned char mark) {
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const bool set = ((kFont8x16[code][y] ^ kFont8x16[mark][y]) >> (7 - x)) & 1;
      if (page.at((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) != (set ? 15 : 0))
        return false;
    }
  }
  return true;
}

TEST_F(InputNumberTest, PromptLineAndNewLine) {
  Locate(1, 1);
  host.Type("200\n");
  EXPECT_EQ(InputNumber("YA0 <100,200> =").value(), 200.0f);
  EXPECT_EQ(Row(1), "YA0 <100,200> =? 200");
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(Column(), 1);
  EXPECT_EQ(host.entryWaits, 4);
  EXPECT_EQ(host.singleKeyWaits, 0);
}

TEST_F(InputNumberTest, EmptyPromptShowsOnlyTheQuestionMark) {
  Locate(4, 16);
  host.Type("100\n");
  EXPECT_EQ(InputNumber("").value(), 100.0f);
  EXPECT_EQ(CellsText(page(), 4, 16, 5), "? 100");
  EXPECT_EQ(RowText(page(), 4), std::string(15, ' ') + "? 100");
}

TEST_F(InputNumberTest, PromptIsPrintedWithoutTheFitRule) {
  Locate(1, 70);
  host.Type("5\n");
  InputNumber("LUNGHEZZA AB =");  // 14 characters with 11 columns left: it wraps, no new line first
  EXPECT_EQ(CellsText(page(), 1, 70, 11), "LUNGHEZZA A");
  EXPECT_EQ(Row(2), "B =? 5");
}

TEST_F(InputNumberTest, RedoFromStart) {
  const struct {
    std::string typed;
    std::vector<std::string> rows;  // rows 1 and 3 to 5 (row 2 holds a drawing)
    float value;
  } cases[] = {
      {"abc\n150\n",
       {"YA0 <100,200> =? abc", "", "Redo from start", "YA0 <100,200> =? 150", ""}, 150.0f},
      {"1E39\n150\n",
       {"YA0 <100,200> =? 1E39", "", "Overflow", "Redo from start", "YA0 <100,200> =? 150"}, 150.0f},
      {"1.5%\n2\n",
       {"YA0 <100,200> =? 1.5%", "", "Type mismatch", "Redo from start", "YA0 <100,200> =? 2"}, 2.0f},
  };
  for (const auto& c : cases) {
    Reset();
    // Something on row 2 that the new lines pass over and must leave alone.
    TheDisplay().page.at(100, 20) = 4;
    Locate(1, 1);
    host.Type(c.typed);
    EXPECT_EQ(InputNumber("YA0 <100,200> =").value(), c.value) << c.typed;
    for (int r : {1, 3, 4, 5}) EXPECT_EQ(Row(r), c.rows[r - 1]) << c.typed << " row " << r;
    EXPECT_EQ(page().at(100, 20), 4) << c.typed;
    EXPECT_EQ(CellColour(page(), 2, 13), 4) << c.typed;
  }
}

TEST_F(InputNumberTest, TheCursorMarkIsAnExclusiveOrAndGoesAway) {
  // A red line through the cell after "? ": under the mark it turns 4 ^ 15 = 11.
  for (int x = 16; x < 24; ++x) TheDisplay().page.at(x, 8) = 4;
  Locate(1, 1);
  std::vector<std::function<void()>> checks = {
      [&] {  // the empty line: the full block over column 3, the red pixel inverted
        EXPECT_EQ(page().at(2 * 8 + 3, 8), 11);
        EXPECT_EQ(page().at(2 * 8 + 3, 9), 15);
        EXPECT_EQ(page().at(3 * 8 + 3, 8), 0);  // the next cell is untouched
      },
      [&] { EXPECT_TRUE(ShowsMarked(page(), 1, 4, ' ', 219)); },  // after "7"
      [&] { EXPECT_TRUE(ShowsMarked(page(), 1, 3, '7', 219)); },  // after Left: over the 7
      [&] { EXPECT_TRUE(ShowsMarked(page(), 1, 3, '7', 220)); },  // insert: the lower half block
  };
  std::size_t wait = 0;
  host.atEntryWait = [&] {
    if (wait < checks.size()) checks[wait]();
    ++wait;
  };
  host.Press(Sequence({"7", kLeft, kIns, kEnd, kEnter}));
  EXPECT_EQ(InputNumber("").value(), 7.0f);
  EXPECT_EQ(wait, 5u);
  EXPECT_TRUE(CellShows(page(), 1, 3, '7'));  // the typed text replaced the red line
  EXPECT_TRUE(CellShows(page(), 1, 4, ' '));  // the mark is gone for good
}

TEST_F(InputNumberTest, TheMarkIsInTheCurrentColour) {
  SetColour(3);
  Locate(1, 1);
  host.atEntryWait = [&] { EXPECT_EQ(CellColour(page(), 1, 3), 3); };
  host.Type("\n");
  InputNumber("");
  EXPECT_EQ(CellColour(page(), 1, 1), 3);  // the "?"
}

TEST_F(InputNumberTest, ALongLineRunsOnOverTheFollowingRows) {
  Locate(1, 1);
  // "? " and 78 zeros fill row 1; the line goes on with 80, 80 and 17 on rows 2 to 4.
  const std::string zeros(kMaxLineLength, '0');
  host.Type(zeros + "1");
  host.Press(Sequence({kBackspace, kBackspace, "9\n"}));
  EXPECT_EQ(InputNumber("").value(), 9.0f);
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(Row(1), "? " + zeros.substr(0, 78));
  EXPECT_EQ(Row(2), zeros.substr(0, 80));
  EXPECT_EQ(Row(3), zeros.substr(0, 80));
  EXPECT_EQ(Row(4), zeros.substr(0, 15) + "9");  // the shorter line left a blank behind
  EXPECT_EQ(Row(), 5);
}

// At every wait the rows show "? " and the whole line as the editor now holds it, through
// edits that move every character of a long line (inserting and deleting at its start),
// shorten it, overwrite in its middle and are refused at its full length; from row 1, and
// from row 30, where rows 1 to 29 scroll up under the growing line and row 30 does not.
// Only the cells that changed are drawn again, so a cell left stale would show here.
TEST_F(InputNumberTest, EveryWaitShowsTheWholeLineAsItNowIs) {
  std::string digits;
  for (int i = 0; i < 200; ++i) digits += static_cast<char>('0' + i % 10);
  const std::vector<Key> keys =
      Sequence({digits, kHome, kIns, "ab", kDel, kDel, kDel, kIns, kEnd, kBackspace, kBackspace,
                kLeft, kLeft, kLeft, kLeft, kLeft, "xyz", kEnd, std::string(60, '7'), kHome,
                kDel, "c", kEnd, "5"});
  for (const int startRow : {1, 30}) {
    SCOPED_TRACE("from row " + std::to_string(startRow));
    Reset();
    Locate(startRow, 1);
    host.Press(keys);
    EntryLine line;  // the editor's line, followed key by key
    host.afterEntryKey = [&](Key key) { ApplyKey(line, key); };
    int waits = 0, wrong = 0, scrolls = 0, before = 0;
    host.atEntryWait = [&] {
      ++waits;
      // From row 30 rows 1 to 29 scroll as far as the line has ever reached below it (the
      // cursor behind a character in column 80 stays on its row, in column 81).
      if (startRow == 30) scrolls = std::max(scrolls, (1 + line.length) / 80);
      const int top = startRow - scrolls;
      const auto cellOf = [top](int cells) { return std::pair{top + cells / 80, cells % 80 + 1}; };
      // The cursor mark taken off for the reading, over the cell it stands on ("? " first).
      const int cells = 2 + line.position;
      const bool pendingWrap = line.position == line.length && line.length > 0 && cells % 80 == 0;
      const auto [markRow, markColumn] = cellOf(pendingWrap ? cells - 1 : cells);
      const unsigned char mark = line.insert ? 220 : 219;
      XorGlyph(markRow, markColumn, mark, 15);
      // Each character of the line in its cell, and the cells it gave up since the last wait
      // blank.
      for (int i = 0; i < std::max(line.length, before); ++i) {
        const auto [row, column] = cellOf(2 + i);
        const int expected = i < line.length ? static_cast<unsigned char>(line.text[i]) : ' ';
        if (CellCode(page(), row, column) != expected && ++wrong <= 3) {
          ADD_FAILURE() << "wait " << waits << ", character " << i << " (row " << row
                        << ", column " << column << ") is not '" << char(expected) << "'";
        }
      }
      before = line.length;
      XorGlyph(markRow, markColumn, mark, 15);
    };
    EXPECT_EQ(EndOf([] { InputNumber(""); }), "(keys ran out)");
    EXPECT_GT(waits, 280);
    EXPECT_EQ(line.length, kMaxLineLength);
    EXPECT_GT(host.beeps, 0) << "the line never reached its full length";
    EXPECT_EQ(scrolls, startRow == 30 ? 3 : 0);
  }
}

// The function-key line drawn over an entry on row 30, and taken away while the line
// changed: at each wait the line's cells show the line, over the key line too.
TEST_F(InputNumberTest, TheLineShowsOverTheFunctionKeyLineAndOnceItGoes) {
  Locate(30, 1);
  std::vector<std::string> row30;
  host.atEntryWait = [&] { row30.push_back(Row(30)); };
  host.Press(Sequence({"12", Ctrl('T'), "3", Ctrl('T')}));
  EXPECT_EQ(EndOf([] { InputNumber(""); }), "(keys ran out)");
  ASSERT_EQ(row30.size(), 6u);
  EXPECT_EQ(row30[2].substr(0, 4), "? 12");
  EXPECT_EQ(row30[3].substr(0, 4), "F112") << "the key line hid the line";
  EXPECT_EQ(row30[3].substr(8, 2), "F2");
  EXPECT_EQ(row30[4].substr(0, 5), "F1123");
  EXPECT_EQ(row30[5].substr(0, 5), "? 123") << "the line as the key line covered it";
}

TEST_F(InputNumberTest, AtTheBottomTheLineScrollsRows1To29) {
  PrintLine("first row");
  Locate(30, 1);
  PrintText("row 30");
  Locate(29, 1);
  std::vector<std::string> atWait;
  host.atEntryWait = [&] { atWait.push_back(Row(29)); };
  host.Type(std::string(70, '0') + "\n");
  InputNumber("P");
  // "P? " and 70 digits: 73 columns, so no scroll while typing; the new line scrolls once.
  EXPECT_EQ(Row(28), "P? " + std::string(70, '0'));
  EXPECT_EQ(Row(30), "row 30");
  EXPECT_EQ(Row(), 29);

  Reset();
  PrintLine("first row");
  Locate(30, 1);
  PrintText("row 30");
  Locate(29, 1);
  host.Type(std::string(90, '0') + "\n");
  InputNumber("P");
  // After the 77th digit the cursor needs row 30's place: rows 1 to 29 scroll once then,
  // and once more on Enter.
  EXPECT_EQ(Row(27), "P? " + std::string(77, '0'));
  EXPECT_EQ(Row(28), std::string(13, '0'));
  EXPECT_EQ(Row(29), "");
  EXPECT_EQ(Row(30), "row 30");
  EXPECT_EQ(Row(1), "");  // "first row" went up and out
}

TEST_F(InputNumberTest, EnterTakesTheNewLineFromTheCursorsRow) {
  // 100 characters from column 3: rows 1 and 2. "Redo from start" comes two rows below
  // the one the new line was taken from.
  const struct {
    const char* what;
    std::vector<Key> keys;
    int redoRow;
  } cases[] = {
      {"cursor at the end", Sequence({std::string(100, 'x'), kEnter}), 4},
      {"cursor on the first row", Sequence({std::string(100, 'x'), kHome, kEnter}), 3},
      {"a full row, the cursor in the pending wrap on it", Sequence({std::string(78, 'x'), kEnter}), 3},
  };
  for (const auto& c : cases) {
    Reset();
    Locate(1, 1);
    host.Press(c.keys);
    host.Type("1\n");
    InputNumber("");
    EXPECT_EQ(Row(c.redoRow), "Redo from start") << c.what;
  }
}

// A line that ends exactly in column 80 leaves the cursor in the pending wrap on its last
// row: the mark stands over column 80, nothing scrolls, and only a next character (or the
// new line of Enter) moves on to the row below.
TEST_F(InputNumberTest, ALineEndingInColumn80LeavesTheCursorOnItsRow) {
  const std::string prompt = "YA0 <100,200> =";  // with "? ", 17 columns: 63 characters fill the row
  const struct {
    const char* what;
    int row;                // where the entry starts
    int fullRows;           // rows the typed line fills: 63 characters, or 63 + 80
    std::vector<Key> then;  // the keys after the full line; then the script runs out
    int scrolls;            // rows 1 to 29 scrolled up this often
    char last;              // column 80 of the line's last row at the end
    std::string below;      // the row below the line's last row
    int redoRow;            // "Redo from start", the prompt again on the row under it; 0: none
    int markRow, markColumn;
    unsigned char markGlyph;
  } cases[] = {
      {"row 1, Enter", 1, 1, {kEnter}, 0, 'a', "", 3, 4, 18, 219},
      {"row 1, a character", 1, 1, Sequence({"b"}), 0, 'a', "b", 0, 2, 2, 219},
      {"row 1, Left and a character", 1, 1, Sequence({kLeft, "b"}), 0, 'b', "", 0, 1, 80, 219},
      {"row 1, Backspace", 1, 1, {kBackspace}, 0, ' ', "", 0, 1, 80, 219},
      {"row 1, the keys run out", 1, 1, {}, 0, 'a', "", 0, 1, 80, 219},
      {"row 1, Ins", 1, 1, {kIns}, 0, 'a', "", 0, 1, 80, 220},
      {"row 15, Enter", 15, 1, {kEnter}, 0, 'a', "", 17, 18, 18, 219},
      {"row 15, Left", 15, 1, {kLeft}, 0, 'a', "", 0, 15, 80, 219},
      {"row 15, the keys run out", 15, 1, {}, 0, 'a', "", 0, 15, 80, 219},
      {"row 29, Enter", 29, 1, {kEnter}, 3, 'a', "", 28, 29, 18, 219},
      {"row 29, a character", 29, 1, Sequence({"b"}), 1, 'a', "b", 0, 29, 2, 219},
      {"row 29, Left and a character", 29, 1, Sequence({kLeft, "b"}), 0, 'b', "", 0, 29, 80, 219},
      {"row 29, Backspace", 29, 1, {kBackspace}, 0, ' ', "", 0, 29, 80, 219},
      {"row 29, the keys run out", 29, 1, {}, 0, 'a', "", 0, 29, 80, 219},
      {"row 29, Ins", 29, 1, {kIns}, 0, 'a', "", 0, 29, 80, 220},
      {"two rows from row 1, Enter", 1, 2, {kEnter}, 0, 'a', "", 4, 5, 18, 219},
      {"two rows from row 1, the keys run out", 1, 2, {}, 0, 'a', "", 0, 2, 80, 219},
      // The 64th character needs row 30's place: one scroll then, none for the full row.
      {"two rows from row 29, the keys run out", 29, 2, {}, 1, 'a', "", 0, 29, 80, 219},
      {"two rows from row 29, Enter", 29, 2, {kEnter}, 4, 'a', "", 28, 29, 18, 219},
      {"two rows from row 29, a character", 29, 2, Sequence({"b"}), 2, 'a', "b", 0, 29, 2, 219},
  };
  for (const auto& c : cases) {
    Reset();
    Locate(c.row, 1);
    host.Press(Sequence({std::string(c.fullRows == 1 ? 63 : 143, 'a')}));
    host.Press(c.then);
    EXPECT_EQ(EndOf([&] { InputNumber(prompt); }), "(keys ran out)") << c.what;
    // The mark taken off again where it should be; any other place leaves a cell that
    // reads as no character, or a block, in the rows below.
    XorGlyph(c.markRow, c.markColumn, c.markGlyph, 15);

    std::vector<std::string> rows(kRows + 1);
    const int top = c.row - c.scrolls;  // the prompt's row on the final page
    const int lastRow = top + c.fullRows - 1;
    rows[top] = prompt + "? " + std::string(63, 'a');
    if (c.fullRows == 2) rows[lastRow] = std::string(80, 'a');
    rows[lastRow].back() = c.last;
    if (lastRow < kRows) rows[lastRow + 1] = c.below;
    if (c.redoRow != 0) {
      rows[c.redoRow] = "Redo from start";
      rows[c.redoRow + 1] = prompt + "?";
    }
    for (int r = 1; r <= kRows; ++r) {
      std::string expected = rows[r];
      expected.erase(expected.find_last_not_of(' ') + 1);
      EXPECT_EQ(Row(r), expected) << c.what << ", row " << r;
    }
  }
}

// The same with an empty line behind a prompt that ends in column 80: the cursor waits in
// the pending wrap on the prompt's row until a character comes.
TEST_F(InputNumberTest, APromptEndingInColumn80LeavesTheEmptyLineOnItsRow) {
  const std::string prompt = "STEP <1 ,8>   =";  // with "? ", columns 64 to 80
  const struct {
    const char* what;
    int row;
    std::vector<Key> keys;  // then the script runs out, unless Enter took the empty line
    int scrolls;
    int markRow, markColumn;  // 0: the line was accepted, the mark gone
    int endRow;               // the text cursor after Enter, at column 1
  } cases[] = {
      {"row 1, Enter", 1, {kEnter}, 0, 0, 0, 2},
      {"row 29, Enter", 29, {kEnter}, 1, 0, 0, 29},
      {"row 29, the keys run out", 29, {}, 0, 29, 80, 0},
      {"row 29, a character taken back", 29, Sequence({"b", kBackspace}), 1, 28, 80, 0},
  };
  for (const auto& c : cases) {
    Reset();
    Locate(c.row, 64);
    host.Press(c.keys);
    std::optional<Single> value;
    const std::string end = EndOf([&] { value = InputNumber(prompt); });
    if (c.markRow == 0) {
      EXPECT_EQ(end, "") << c.what;
      EXPECT_EQ(value, std::optional<Single>(Single(0))) << c.what;
      EXPECT_EQ(Row(), c.endRow) << c.what;
      EXPECT_EQ(Column(), 1) << c.what;
    } else {
      EXPECT_EQ(end, "(keys ran out)") << c.what;
      EXPECT_TRUE(ShowsMarked(page(), c.markRow, c.markColumn, ' ', 219)) << c.what;
      XorGlyph(c.markRow, c.markColumn, 219, 15);
    }
    const int top = c.row - c.scrolls;
    for (int r = 1; r <= kRows; ++r)
      EXPECT_EQ(Row(r), r == top ? std::string(63, ' ') + prompt + "?" : "") << c.what << ", row " << r;
  }
}

TEST_F(InputNumberTest, CtrlTShowsAndHidesTheFunctionKeyLine) {
  for (int x = 0; x < kPageWidth; ++x) TheDisplay().page.at(x, 470) = 6;  // through row 30
  const Page before = page();
  const std::string labels =
      "F1      F2      F3      F4      F5      F6      F7      F8      F9      F10";
  std::vector<std::string> row30;
  host.atEntryWait = [&] { row30.push_back(Row(30)); };
  Locate(1, 1);
  host.Press(Sequence({Ctrl('T'), "1", Ctrl('T'), Ctrl('T'), kEnter}));
  InputNumber("");
  ASSERT_EQ(row30.size(), 5u);
  EXPECT_EQ(row30[1], labels);
  EXPECT_EQ(row30[2], labels);
  EXPECT_EQ(row30[4], labels);
  EXPECT_EQ(row30[3], row30[0]);
  EXPECT_TRUE(std::equal(page().pixels.begin() + 29 * 16 * 640, page().pixels.end(),
                         before.pixels.begin() + 29 * 16 * 640))
      << "row 30 is as it was once the line is accepted";
  EXPECT_EQ(host.beeps, 0);
}

class BreakTest : public InputNumberTest {
 protected:
  static std::string EndOfEntry() {
    return EndOf([] { InputNumber(""); });
  }
};

TEST_F(BreakTest, BreakIsWrittenBehindTheTypedText) {
  const struct {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"Ctrl+C", Sequence({"12", kHome, Ctrl('C'), "z"})},
      {"Ctrl+Break", Sequence({"12", kLeft, kCtrlBreak, "z"})},
  };
  for (const auto& c : cases) {
    Reset();
    Locate(4, 10);
    host.Press(c.keys);
    host.afterEntryKey = [&](Key k) {  // typed ahead of the stop: discarded before its key wait
      if (k == Ctrl('C') || k == kCtrlBreak) host.typedAhead.push_back(Key{'q', 0});
    };
    EXPECT_EQ(EndOfEntry(), "*Break*") << c.what;
    EXPECT_EQ(Row(4), std::string(9, ' ') + "? 12*Break*") << c.what;
    EXPECT_EQ(Row(5), "Hit any key to return to system") << c.what;
    EXPECT_EQ(Row(), 6) << c.what;
    EXPECT_EQ(host.pauses, 1) << c.what;
    EXPECT_EQ(host.singleKeyWaits, 1) << c.what;
    EXPECT_TRUE(host.keys.empty()) << c.what << ": the z is the key that was awaited";
    EXPECT_TRUE(host.typedAhead.empty()) << c.what;
  }
}

TEST_F(BreakTest, BreakWrapsAsTextDoes) {
  Locate(1, 1);
  host.Press(Sequence({std::string(76, '1'), kHome, Ctrl('C'), "z"}));  // the line ends at 78
  EXPECT_EQ(EndOfEntry(), "*Break*");
  EXPECT_EQ(Row(1), "? " + std::string(76, '1') + "*B");
  EXPECT_EQ(Row(2), "reak*");
  EXPECT_EQ(Row(3), "Hit any key to return to system");
}

TEST_F(BreakTest, AScriptRunningOutDuringAnEntryEndsIt) {
  Locate(1, 1);
  host.Type("12");
  EXPECT_EQ(EndOfEntry(), "(keys ran out)");
}

}  // namespace
}  // namespace vuk
