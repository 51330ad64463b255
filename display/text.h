// The text services on the page: selecting and clearing it, the current colour, the cursor,
// printing texts and numbers with the fit rule, the pending wrap and the scrolling of rows 1-29.
#pragma once

#include <string_view>

#include "display/arithmetic.h"

namespace vuk {

// Mode 12 only: the page black, colour 15, the cursor at row 1, column 1. Any other mode
// stops with "Illegal function call" (does not return).
void SetScreenMode(int mode, Where where = Where());
// The page to colour 0 (or, before SetScreenMode, the starting display) and the cursor home.
void ClearScreen();
// Colours 0-15, rows 1-30, columns 1-80; anything else stops with "Illegal function call".
void SetColour(int colour, Where where = Where());
void Locate(int row, int column, Where where = Where());
// A text longer than what is left of the cursor's row starts on a new line, unless the
// cursor is in column 1. PrintLine then makes a new line; PrintText leaves the cursor behind.
void PrintLine(std::string_view text);
void PrintText(std::string_view text);
// Rounded to single (stops with its fault or "Overflow"), then FormatNumber, a blank, and
// printed as PrintLine prints.
void PrintNumber(Ext value, Where where = Where());

// The pieces the number entry and the error stop build on. Texts are code page 437 bytes.
// Column 1 of the next row; on row 29 or 30 rows 1-29 scroll up and the cursor is on row 29.
void NewLine();
// Prints each character at the cursor, wrapping as text does, without the fit rule.
void PrintCharacters(std::string_view text);
// Draws one glyph into the cell at (row, column), set pixels in `colour`, the rest in 0.
// The cell must lie on the grid (rows 1-30, columns 1-80); colours are 0-15.
void DrawGlyph(int row, int column, unsigned char code, int colour);
// Exclusive-or of a glyph's set pixels into the cell (the entry's cursor mark); the other
// pixels of the cell stay. Same preconditions as DrawGlyph.
void XorGlyph(int row, int column, unsigned char code, int colour);

}  // namespace vuk
