// The text services on the page: mode and clearing, colour and cursor limits, the fit rule,
// the pending wrap, cells replacing what lay under them, scrolling and printed numbers.
#include "display/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "display/font.h"
#include "display/page.h"
#include "support/end_of.h"
#include "support/fake_host.h"
#include "support/page_text.h"

namespace vuk {
namespace {

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Type(std::string(16, 'x'));  // the keys the error stops wait for
    BindDisplay(host);
    SetScreenMode(12);
  }
  Display& d() { return TheDisplay(); }
  Page& page() { return TheDisplay().page; }
  void ExpectCursor(int row, int column) {
    EXPECT_EQ(d().row, row);
    EXPECT_EQ(d().column, column);
  }
  // Fills the pixels of one text row with a colour, as a drawing would.
  void Paint(int row, int colour) {
    for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x) page().at(x, y) = static_cast<std::uint8_t>(colour);
  }
  bool RowPainted(int row, int colour) {
    for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x)
        if (page().at(x, y) != colour) return false;
    return true;
  }

  FakeHost host;
};

TEST_F(Text, ScreenModeTwelveGivesABlackPageWhiteAndHome) {
  Paint(5, 4);
  SetColour(3);
  Locate(7, 9);
  SetScreenMode(12);
  EXPECT_TRUE(d().graphics);
  EXPECT_EQ(d().colour, 15);
  ExpectCursor(1, 1);
  for (int row = 1; row <= kRows; ++row) EXPECT_TRUE(RowPainted(row, 0)) << "row " << row;
}

TEST_F(Text, ClearScreenBlanksEveryRowAndKeepsTheColour) {
  Paint(1, 5);
  Paint(30, 5);
  SetColour(4);
  Locate(30, 80);
  ClearScreen();
  EXPECT_TRUE(RowPainted(1, 0));
  EXPECT_TRUE(RowPainted(30, 0));
  EXPECT_EQ(d().colour, 4);
  ExpectCursor(1, 1);
  EXPECT_EQ(host.startingDisplayClears, 0);
}

TEST(TextBeforeTheMode, ClearScreenClearsTheStartingDisplay) {
  FakeHost host;
  BindDisplay(host);
  TheDisplay().row = 12;
  ClearScreen();
  EXPECT_EQ(host.startingDisplayClears, 1);
  EXPECT_EQ(TheDisplay().row, 1);
  EXPECT_EQ(TheDisplay().column, 1);
  EXPECT_FALSE(TheDisplay().graphics);
}

TEST_F(Text, ArgumentsOutOfRangeAreIllegalFunctionCalls) {
  const struct {
    const char* what;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"mode 13", [] { SetScreenMode(13); }, "Illegal function call"},
      {"colour -1", [] { SetColour(-1); }, "Illegal function call"},
      {"colour 16", [] { SetColour(16); }, "Illegal function call"},
      {"row 0", [] { Locate(0, 1); }, "Illegal function call"},
      {"row 31", [] { Locate(31, 1); }, "Illegal function call"},
      {"column 0", [] { Locate(1, 0); }, "Illegal function call"},
      {"column 81", [] { Locate(1, 81); }, "Illegal function call"},
      {"colours 0 and 15", [] { SetColour(0), SetColour(15); }, ""},
      {"rows and columns at their ends", [] { Locate(1, 1), Locate(30, 80); }, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EndOf(c.action), c.message) << c.what;
}

TEST_F(Text, AFullRowThenNewLineMovesOneRow) {
  const std::string eighty(80, 'x');
  Locate(4, 1);
  PrintText(eighty);
  ExpectCursor(4, 81);  // the pending wrap
  NewLine();
  ExpectCursor(5, 1);

  Locate(10, 1);
  PrintLine(eighty);
  EXPECT_EQ(RowText(page(), 10), eighty);
  ExpectCursor(11, 1);
  EXPECT_EQ(RowText(page(), 11), "");
}

TEST_F(Text, ThePendingWrapMovesOnlyWhenACharacterFollows) {
  Locate(4, 79);
  PrintCharacters("abc");  // no fit rule: c wraps on its own
  EXPECT_EQ(CellsText(page(), 4, 79, 2), "ab");
  EXPECT_EQ(CellsText(page(), 5, 1, 1), "c");
  ExpectCursor(5, 2);

  Locate(8, 80);
  PrintText("z");
  ExpectCursor(8, 81);
  PrintText("");
  ExpectCursor(8, 81);
  PrintText("y");  // nothing is left on row 8: the fit rule moves first
  EXPECT_EQ(CellsText(page(), 9, 1, 1), "y");
  ExpectCursor(9, 2);
}

TEST_F(Text, TheFitRule) {
  const struct {
    int column;
    std::string text;
    int row, startColumn;  // where the text's first character lands
  } cases[] = {
      {70, std::string(16, 'a'), 3, 1},  // 11 columns left: to the next row first
      {70, std::string(11, 'b'), 2, 70},  // exactly fills the row
      {1, std::string(100, 'c'), 2, 1},   // longer than a row from column 1: no empty row
  };
  for (const auto& c : cases) {
    ClearScreen();
    Locate(2, c.column);
    PrintText(c.text);
    const int fitted = std::min<int>(static_cast<int>(c.text.size()), kColumns - c.startColumn + 1);
    EXPECT_EQ(CellsText(page(), c.row, c.startColumn, fitted), c.text.substr(0, fitted))
        << c.text.size() << " characters at column " << c.column;
    if (c.row == 3) {
      EXPECT_EQ(RowText(page(), 2), "");  // the moved text left row 2 empty
    }
  }
  EXPECT_EQ(CellsText(page(), 3, 1, 20), std::string(20, 'c'));  // the rest wrapped on
}

TEST_F(Text, ACellReplacesTheDrawingUnderIt) {
  Paint(6, 4);
  SetColour(3);
  Locate(6, 12);
  PrintText("\x8A");  // è
  const int x0 = 11 * kCellWidth, y0 = 5 * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const bool set = (kFont8x16[0x8A][y] >> (7 - x)) & 1;
      EXPECT_EQ(page().at(x0 + x, y0 + y), set ? 3 : 0) << "pixel " << x << "," << y;
    }
  EXPECT_EQ(page().at(x0 - 1, y0), 4);  // the neighbouring cells keep the drawing
  EXPECT_EQ(page().at(x0 + kCellWidth, y0), 4);
}

TEST_F(Text, XorGlyphMarksAndUnmarks) {
  SetColour(15);
  Locate(3, 5);
  PrintText("7");
  Page before = page();
  XorGlyph(3, 5, 219, 15);  // the full block inverts the cell
  for (int y = 2 * kCellHeight; y < 3 * kCellHeight; ++y)
    for (int x = 4 * kCellWidth; x < 5 * kCellWidth; ++x) {
      const bool blockSet = (kFont8x16[219][y - 2 * kCellHeight] >> (7 - (x - 4 * kCellWidth))) & 1;
      EXPECT_EQ(page().at(x, y), blockSet ? before.at(x, y) ^ 15 : before.at(x, y));
    }
  XorGlyph(3, 5, 219, 15);
  EXPECT_TRUE(page().pixels == before.pixels);
}

TEST_F(Text, ANewLineOnRow29ScrollsDrawingAndSparesRow30) {
  Paint(1, 2);
  Paint(2, 5);
  Paint(29, 6);
  Paint(30, 4);
  Locate(29, 1);
  PrintLine("abc");
  EXPECT_TRUE(RowPainted(1, 5));  // row 1's drawing is gone, row 2's moved up
  EXPECT_EQ(CellsText(page(), 28, 1, 4), "abc\xDB");  // row 29 moved up with its drawing
  EXPECT_TRUE(RowPainted(29, 0));
  EXPECT_TRUE(RowPainted(30, 4));
  ExpectCursor(29, 1);

  Locate(30, 1);
  NewLine();  // from row 30 too: the region scrolls and the cursor is on row 29
  EXPECT_EQ(CellsText(page(), 27, 1, 3), "abc");
  EXPECT_TRUE(RowPainted(30, 4));
  ExpectCursor(29, 1);
}

TEST_F(Text, PrintNumberLeavesTenCellsThenANewLine) {
  Locate(3, 1);
  PrintNumber(Single(208.80614));
  EXPECT_EQ(CellsText(page(), 3, 1, 11), " 208.8061  ");
  ExpectCursor(4, 1);

  Locate(5, 75);  // the blank counts in the fit rule: 10 cells do not fit in 6
  PrintNumber(Single(-5));
  EXPECT_EQ(CellsText(page(), 5, 75, 3), "-5 ");
  Locate(6, 72);
  PrintNumber(Single(208.80614));
  EXPECT_EQ(RowText(page(), 6), "");
  EXPECT_EQ(RowText(page(), 7), " 208.8061");
  ExpectCursor(8, 1);
}

TEST_F(Text, PrintNumberStopsOnTheExpressionsFault) {
  const Single zero = 0, one = 1;
  EXPECT_EQ(EndOf([&] { PrintNumber(one / zero); }), "Division by zero");
  EXPECT_EQ(EndOf([&] { PrintNumber(Ext::Raw(1e39L)); }), "Overflow");
  EXPECT_EQ(RowText(page(), 1), "");
}

TEST_F(Text, EachOperationIsShownOnce) {
  const struct {
    const char* what;
    std::function<void()> action;
  } cases[] = {
      {"PrintLine", [] { PrintLine(std::string(200, 'a')); }},
      {"PrintText", [] { PrintText("abc"); }},
      {"PrintNumber", [] { PrintNumber(Single(203)); }},
      {"PrintCharacters", [] { PrintCharacters("abc"); }},
      {"NewLine", [] { NewLine(); }},
      {"ClearScreen", [] { ClearScreen(); }},
      {"DrawGlyph", [] { DrawGlyph(1, 1, 'a', 15); }},
      {"XorGlyph", [] { XorGlyph(1, 1, 219, 15); }},
  };
  for (const auto& c : cases) {
    host.drawn = 0;
    c.action();
    EXPECT_EQ(host.drawn, 1) << c.what;
  }
}

}  // namespace
}  // namespace vuk
