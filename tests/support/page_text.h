// Reads text back from the page for tests: a cell is compared with the 8 x 16 glyphs, its
// set pixels being those of any colour but 0. Drawing the text is left to display/text.
#pragma once

#include <string>

#include "display/font.h"
#include "display/page.h"

namespace vuk {

// True when the cell at (row, column), both from 1, shows glyph `code`: its set pixels
// exactly those of the glyph, whatever their colour(s).
inline bool CellShows(const Page& page, int row, int column, unsigned char code) {
  const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const bool set = page.at(x0 + x, y0 + y) != 0;
      const bool glyph = (kFont8x16[code][y] >> (7 - x)) & 1;
      if (set != glyph) return false;
    }
  }
  return true;
}

// The character a cell shows, or -1 when it matches no glyph (a drawing, a cursor mark).
// Several codes share a glyph (0, 32 and 255 are all empty): the printable ASCII code is
// preferred, so an empty cell reads as ' '.
inline int CellCode(const Page& page, int row, int column) {
  for (int code = 32; code < 127; ++code)
    if (CellShows(page, row, column, static_cast<unsigned char>(code))) return code;
  for (int code = 0; code < 256; ++code)
    if ((code < 32 || code >= 127) && CellShows(page, row, column, static_cast<unsigned char>(code)))
      return code;
  return -1;
}

// The text of `count` cells from (row, column); a cell that matches no glyph reads as '\0'.
inline std::string CellsText(const Page& page, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    const int code = CellCode(page, row, c);
    text += code < 0 ? '\0' : static_cast<char>(code);
  }
  return text;
}

// A whole row's text with its trailing blanks dropped.
inline std::string RowText(const Page& page, int row) {
  std::string text = CellsText(page, row, 1, kColumns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The colour of a cell's set pixels: -1 for an empty cell, -2 when they differ.
inline int CellColour(const Page& page, int row, int column) {
  int colour = -1;
  const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  for (int y = y0; y < y0 + kCellHeight; ++y) {
    for (int x = x0; x < x0 + kCellWidth; ++x) {
      const int p = page.at(x, y);
      if (p == 0) continue;
      if (colour == -1) colour = p;
      else if (colour != p) return -2;
    }
  }
  return colour;
}

}  // namespace vuk
