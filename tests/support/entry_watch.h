// Watches number entries from a host's key waits: a line of its own edited by the same keys,
// checked against the 255 limit and against the page. Used by the key storm and the fuzzer.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "display/conversion.h"
#include "display/font.h"
#include "display/host.h"
#include "display/line_editor.h"
#include "display/page.h"

namespace vuk {

// A host calls AtEntryWait at every key wait of an entry, before it hands out the key, and
// AfterEntryKey with that key. The watch keeps its own line, edited with ApplyKey by the same
// keys in the same order (every entry's line starts empty), and checks that the page shows
// it: from the cell after "? " on, running on as text does, rows 1 to 29 scrolling up when it
// reaches below row 29. Right behind a line that ends in column 80 the cursor is in the
// pending wrap: its mark is over that last character, and nothing scrolls for it. Entries that start on row 30 are not looked at (the program never
// starts one there). A problem found is kept in problem() (the first one only).
class EntryWatch {
 public:
  // `whole`: check every cell of the line; otherwise only those around the position and the
  // end (the cheap check, fit for every key).
  void AtEntryWait(bool whole) {
    if (newEntry_) StartEntry();
    if (!watching_) return;
    const int last = std::max(line_.length - 1, MarkIndex());
    maxRow_ = std::max(maxRow_, row0_ + (column0_ - 1 + last) / kColumns);
    if (whole) {
      for (int i = 0; i < std::max(maxShown_, line_.position + 1); ++i) CheckCell(i);
    } else {
      for (int i : {line_.position - 1, line_.position, line_.position + 1, line_.length - 1})
        CheckCell(i);
    }
  }

  // Returns what ApplyKey gave for the key.
  KeyResult AfterEntryKey(Key key) {
    const KeyResult result = ApplyKey(line_, key);
    if (line_.length < 0 || line_.length > kMaxLineLength)
      Problem("a line of " + std::to_string(line_.length) + " characters");
    if (line_.position < 0 || line_.position > line_.length) Problem("a position outside the line");
    longest_ = std::max(longest_, line_.length);
    maxShown_ = std::max(maxShown_, line_.length);
    if (result == KeyResult::Refused) ++refused_;
    if (result == KeyResult::Accepted) {
      accepted_ = ConvertLine(line_.view());
      newEntry_ = true;
    }
    return result;
  }

  const EntryLine& line() const { return line_; }
  int longest() const { return longest_; }   // the longest line of all entries watched
  int refused() const { return refused_; }   // keys refused, each owed a beep
  // The conversion of the last accepted line.
  const std::optional<Conversion>& accepted() const { return accepted_; }
  const std::string& problem() const { return problem_; }

 private:
  static constexpr unsigned char kMarkOverwrite = 219, kMarkInsert = 220;

  void Problem(const std::string& what) {
    if (problem_.empty()) problem_ = what;
  }

  // At the first wait of an entry the cursor stands after "? ": the cell of the line's first
  // character, or column 81 (the pending wrap) when the prompt ended in column 80, the line
  // then starting on the next row.
  void StartEntry() {
    newEntry_ = false;
    line_ = EntryLine();
    maxShown_ = 0;
    const Display& d = TheDisplay();
    row0_ = d.row;
    column0_ = d.column;
    maxRow_ = row0_;
    watching_ = row0_ >= 1 && row0_ <= kScrollRows;
  }

  // The character under the cursor mark: the one at the position, or the last one when the
  // line ends in column 80 and the position is behind it (the pending wrap). -1: the mark is
  // over the prompt's last cell, an empty line standing behind a prompt that ended there.
  int MarkIndex() const {
    const int cells = column0_ - 1 + line_.length;
    const bool pending = line_.position == line_.length && cells > 0 && cells % kColumns == 0;
    return pending ? line_.length - 1 : line_.position;
  }

  int RowOf(int index) const {
    return row0_ + (column0_ - 1 + index) / kColumns - std::max(0, maxRow_ - kScrollRows);
  }
  int ColumnOf(int index) const { return (column0_ - 1 + index) % kColumns + 1; }

  // The set pixels of the cell are those of the glyph, put under the mark with exclusive-or.
  static bool CellShows(int row, int column, unsigned char code, std::optional<unsigned char> mark) {
    const Page& page = TheDisplay().page;
    const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
      const unsigned bits = kFont8x16[code][y] ^ (mark ? kFont8x16[*mark][y] : 0u);
      for (int x = 0; x < kCellWidth; ++x)
        if ((page.at(x0 + x, y0 + y) != 0) != (((bits >> (7 - x)) & 1u) != 0)) return false;
    }
    return true;
  }

  // Cells the line has left since are blank; the mark over a cell the line never reached is
  // over whatever lay there, which is not looked at.
  void CheckCell(int index) {
    if (index < 0 || index >= std::max(maxShown_, line_.position + 1)) return;
    const bool marked = index == MarkIndex();
    if (index >= line_.length && index >= maxShown_) return;
    const unsigned char code = index < line_.length ? static_cast<unsigned char>(line_.text[index]) : ' ';
    std::optional<unsigned char> mark;
    if (marked) mark = line_.insert ? kMarkInsert : kMarkOverwrite;
    const int row = RowOf(index);
    if (row < 1 || row > kScrollRows) return Problem("a character of the line off rows 1 to 29");
    if (!CellShows(row, ColumnOf(index), code, mark))
      Problem("the page does not show character " + std::to_string(index) + " of the line");
  }

  EntryLine line_;
  bool newEntry_ = true;
  bool watching_ = false;
  int row0_ = 1, column0_ = 1;
  int maxRow_ = 1;    // the lowest row the line has reached, before any scrolling
  int maxShown_ = 0;  // the longest the line has been in this entry
  int longest_ = 0;
  int refused_ = 0;
  std::optional<Conversion> accepted_;
  std::string problem_;
};

}  // namespace vuk
