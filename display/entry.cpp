#include "display/entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "display/conversion.h"
#include "display/line_editor.h"
#include "display/page.h"
#include "display/termination.h"
#include "display/text.h"

namespace vuk {
namespace {

constexpr unsigned char kMarkOverwrite = 219;  // full block
constexpr unsigned char kMarkInsert = 220;     // lower half block
constexpr unsigned char kBlank = ' ';

// The message shown before "Redo from start", by conversion status (none: no message).
constexpr const char* kFailureMessages[] = {
    nullptr,          // Ok
    nullptr,          // NotANumber
    "Overflow",       // Overflow
    "Type mismatch",  // TypeMismatch
};

struct Cell {
  int row;
  int column;
};

// The function-key line of Ctrl+T on row 30: ten fields of eight columns, "F1" to "F10"
// each at the start of its field (columns 1, 9, ..., 73), in the current colour. Showing it
// keeps the pixels it covers; hiding it puts them back. It is hidden again when the line is
// accepted, since an entry leaves nothing behind but what it printed.
class KeyLine {
 public:
  static constexpr int kRow = kRows;
  static constexpr int kFieldWidth = 8;
  static constexpr int kFields = kColumns / kFieldWidth;

  void Toggle() { shown_ ? Hide() : Show(); }

  void Hide() {
    if (!shown_) return;
    Page& page = TheDisplay().page;
    std::copy(covered_.begin(), covered_.end(), page.pixels.begin() + kFirstPixel);
    TheDisplay().changes.NoteBox(0, (kRow - 1) * kCellHeight, kPageWidth - 1,
                                 kRow * kCellHeight - 1);
    shown_ = false;
    TheDisplay().host->Drawn();
  }

 private:
  static constexpr int kFirstPixel = (kRow - 1) * kCellHeight * kPageWidth;

  void Show() {
    const Page& page = TheDisplay().page;
    std::copy_n(page.pixels.begin() + kFirstPixel, covered_.size(), covered_.begin());
    const int colour = TheDisplay().colour;
    for (int field = 0; field < kFields; ++field) {
      char label[kFieldWidth + 1];
      std::snprintf(label, sizeof label, "F%-7d", field + 1);
      for (int i = 0; i < kFieldWidth; ++i)
        DrawGlyph(kRow, field * kFieldWidth + i + 1, static_cast<unsigned char>(label[i]), colour);
    }
    shown_ = true;
  }

  bool shown_ = false;
  std::array<std::uint8_t, kPageWidth * kCellHeight> covered_{};
};

// Where the line stands on the page: from the cursor after "? " on, running on over the
// following rows as text does, and scrolled up with rows 1 to 29 when it reaches below them.
class LineOnPage {
 public:
  // `row`, `column`: the text cursor after the prompt (column 81 is the pending wrap).
  LineOnPage(int row, int column) : row_(row), column_(column), bottom_(std::max(row, kScrollRows)) {}

  // The cell of the line's character `index` (or of the cursor standing there).
  Cell CellOf(int index) const {
    const int cells = column_ - 1 + index;
    return {row_ + cells / kColumns, cells % kColumns + 1};
  }

  // Shows the whole line, blanks the cells it no longer covers, and scrolls first if the
  // line would reach below the bottom row. The cursor never stands below the line's end.
  // Only the cells whose character changed are drawn again (the rest already show it), so
  // a key into a full line of 255 costs one cell and not 255; after a scroll, or once
  // something else drew over the line (Redraw), every cell is.
  void Show(const EntryLine& line) {
    while (End(line).row > bottom_) {
      TheDisplay().row = kScrollRows;
      NewLine();  // scrolls rows 1 to 29 (not 30); the line's rows go up with them
      --row_;
      whole_ = true;
    }
    const int colour = TheDisplay().colour;
    for (int i = 0; i < std::max(line.length, shown_); ++i) {
      const unsigned char code =
          i < line.length ? static_cast<unsigned char>(line.text[i]) : kBlank;
      if (!whole_ && i < shown_ && drawn_[i] == code) continue;
      const Cell c = CellOf(i);
      DrawGlyph(c.row, c.column, code, colour);
      drawn_[i] = code;
    }
    shown_ = line.length;
    whole_ = false;
  }

  // Something else drew over the line's cells: the next Show draws them all.
  void Redraw() { whole_ = true; }

  // The cursor mark: a glyph put over the cursor's cell with exclusive-or, so that the same
  // again takes it away and leaves the cell as it was.
  void Mark(const EntryLine& line) {
    mark_ = MarkCell(line);
    markGlyph_ = line.insert ? kMarkInsert : kMarkOverwrite;
    markColour_ = TheDisplay().colour;
    XorGlyph(mark_.row, mark_.column, markGlyph_, markColour_);
    marked_ = true;
  }

  void Unmark() {
    if (!marked_) return;
    XorGlyph(mark_.row, mark_.column, markGlyph_, markColour_);
    marked_ = false;
  }

  // The text cursor right behind the line's last character, as after printing it: behind a
  // character in column 80 that is the pending wrap (column 81) on the same row.
  Cell End(const EntryLine& line) const {
    if (line.length == 0) return {row_, column_};
    const Cell last = CellOf(line.length - 1);
    return {last.row, last.column + 1};
  }

  // The text cursor at the position. Right behind a line that ends exactly in column 80 it
  // is in the pending wrap: only a next character moves on to the row below.
  Cell TextCursor(const EntryLine& line) const {
    return line.position == line.length ? End(line) : CellOf(line.position);
  }

  // The cell under the cursor mark. Column 81 has no cell: in the pending wrap the mark
  // goes over column 80, the last character's.
  Cell MarkCell(const EntryLine& line) const {
    const Cell c = TextCursor(line);
    return {c.row, std::min(c.column, kColumns)};
  }

 private:
  int row_, column_;
  int bottom_;  // the lowest row the line may use: 29, or 30 for an entry started there
  int shown_ = 0;                                      // the cells the line covers now
  std::array<unsigned char, kMaxLineLength> drawn_{};  // the characters drawn in them
  bool whole_ = false;  // every cell is drawn at the next Show
  bool marked_ = false;
  Cell mark_{};
  unsigned char markGlyph_ = kMarkOverwrite;
  int markColour_ = 0;
};

void PutCursor(Cell c) {
  TheDisplay().row = c.row;
  TheDisplay().column = c.column;
}

// Edits a line until Enter. Ends the program on Ctrl+C or Ctrl+Break.
EntryLine EditLine() {
  Display& display = TheDisplay();
  LineOnPage onPage(display.row, display.column);
  KeyLine keyLine;
  EntryLine line;
  for (;;) {
    onPage.Show(line);
    onPage.Mark(line);
    const Key key = display.host->WaitKey(KeyWait::Entry);
    onPage.Unmark();
    switch (ApplyKey(line, key)) {
      case KeyResult::Edited: break;
      case KeyResult::Refused: display.host->Beep(); break;
      case KeyResult::ToggleKeyLine:
        keyLine.Toggle();  // over row 30, or what it covered put back: the line's cells too
        onPage.Redraw();
        break;
      case KeyResult::Accepted: {
        keyLine.Hide();
        // The new line is taken from the row where the cursor stands, in the pending wrap
        // too: a line ending in column 80 moves down one row only.
        PutCursor(onPage.TextCursor(line));
        NewLine();
        return line;
      }
      case KeyResult::Break:
        PutCursor(onPage.End(line));
        StopOnBreak();
    }
  }
}

}  // namespace

Single InputNumber(std::string_view prompt) {
  TheDisplay().host->EntryBegins();
  for (;;) {
    PrintCharacters(prompt);
    PrintCharacters("? ");
    const EntryLine line = EditLine();
    const Conversion conversion = ConvertLine(line.view());
    if (conversion.status == ConversionStatus::Ok) return Single::Of(conversion.value);
    if (const char* message = kFailureMessages[static_cast<int>(conversion.status)]) {
      NewLine();
      PrintCharacters(message);
    }
    NewLine();
    PrintCharacters("Redo from start");
    NewLine();
  }
}

}  // namespace vuk
