#include "display/text.h"

#include <algorithm>
#include <string>

#include "display/font.h"
#include "display/number_format.h"
#include "display/page.h"
#include "display/termination.h"

namespace vuk {
namespace {

constexpr int kGraphicsMode = 12;
constexpr int kWhite = 15;
constexpr int kPendingWrap = kColumns + 1;
constexpr int kScrollHeight = kScrollRows * kCellHeight;  // y 0 to 463 scroll

[[noreturn]] void StopIllegal(Where where) {
  StopWithError(FaultMessage(Fault::IllegalFunctionCall), where);
}

// The cell's pixels from the glyph: `set` for a glyph pixel, `unset` for the others; each
// receives the pixel's current colour and returns its new one.
template <typename Set, typename Unset>
void ForGlyphCell(int row, int column, unsigned char code, Set set, Unset unset) {
  Page& page = TheDisplay().page;
  const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    const unsigned bits = kFont8x16[code][y];
    for (int x = 0; x < kCellWidth; ++x) {
      std::uint8_t& pixel = page.at(x0 + x, y0 + y);
      pixel = ((bits >> (7 - x)) & 1u) ? set(pixel) : unset(pixel);
    }
  }
  TheDisplay().changes.NoteBox(x0, y0, x0 + kCellWidth - 1, y0 + kCellHeight - 1);
}

void PutGlyph(int row, int column, unsigned char code, int colour) {
  const auto c = static_cast<std::uint8_t>(colour);
  ForGlyphCell(row, column, code, [c](std::uint8_t) { return c; },
               [](std::uint8_t) { return std::uint8_t{0}; });
}

void MoveToNewLine() {
  Display& d = TheDisplay();
  d.column = 1;
  if (d.row < kScrollRows) {
    ++d.row;
    return;
  }
  // On row 29 or 30: rows 1 to 29 move up one row, drawing included; row 30 stays.
  auto& pixels = d.page.pixels;
  const auto rowBytes = static_cast<std::ptrdiff_t>(kPageWidth) * kCellHeight;
  const auto regionEnd = pixels.begin() + static_cast<std::ptrdiff_t>(kPageWidth) * kScrollHeight;
  std::copy(pixels.begin() + rowBytes, regionEnd, pixels.begin());
  std::fill(regionEnd - rowBytes, regionEnd, std::uint8_t{0});
  d.changes.NoteBox(0, 0, kPageWidth - 1, kScrollHeight - 1);
  d.row = kScrollRows;
}

void PutCharacters(std::string_view text) {
  Display& d = TheDisplay();
  for (char ch : text) {
    if (d.column == kPendingWrap) MoveToNewLine();
    PutGlyph(d.row, d.column, static_cast<unsigned char>(ch), d.colour);
    ++d.column;  // from column 80 into the pending wrap
  }
}

// A text longer than what is left of the row goes to a new line first, unless the row is
// still empty at the cursor (column 1), where no new line would give it more room.
void PutFitted(std::string_view text) {
  const Display& d = TheDisplay();
  const auto left = static_cast<std::size_t>(kColumns - d.column + 1);
  if (text.size() > left && d.column != 1) MoveToNewLine();
  PutCharacters(text);
}

void Shown() { TheDisplay().host->Drawn(); }

}  // namespace

void SetScreenMode(int mode, Where where) {
  if (mode != kGraphicsMode) StopIllegal(where);
  Display& d = TheDisplay();
  d.page.pixels.fill(0);
  d.changes.NoteAll();
  d.colour = kWhite;
  d.row = d.column = 1;
  d.graphics = true;
  Shown();
}

void ClearScreen() {
  Display& d = TheDisplay();
  d.row = d.column = 1;
  if (d.graphics) {
    d.page.pixels.fill(0);
    d.changes.NoteAll();
  } else {
    d.host->ClearStartingDisplay();  // before SetScreenMode the page is not current
  }
  Shown();
}

void SetColour(int colour, Where where) {
  if (colour < 0 || colour > 15) StopIllegal(where);
  TheDisplay().colour = colour;
}

void Locate(int row, int column, Where where) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) StopIllegal(where);
  Display& d = TheDisplay();
  d.row = row;
  d.column = column;
}

void PrintLine(std::string_view text) {
  PutFitted(text);
  MoveToNewLine();
  Shown();
}

void PrintText(std::string_view text) {
  PutFitted(text);
  Shown();
}

void PrintNumber(Ext value, Where where) {
  const std::string text = FormatNumber(Round(value, where).value()) + ' ';
  PrintLine(text);
}

void NewLine() {
  MoveToNewLine();
  Shown();
}

void PrintCharacters(std::string_view text) {
  PutCharacters(text);
  Shown();
}

void DrawGlyph(int row, int column, unsigned char code, int colour) {
  PutGlyph(row, column, code, colour);
  Shown();
}

void XorGlyph(int row, int column, unsigned char code, int colour) {
  const auto c = static_cast<std::uint8_t>(colour);
  ForGlyphCell(row, column, code, [c](std::uint8_t p) { return static_cast<std::uint8_t>(p ^ c); },
               [](std::uint8_t p) { return p; });
  Shown();
}

}  // namespace vuk
