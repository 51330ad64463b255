// The text services on the page: selecting and clearing it, the current colour, the cursor,
// printing texts and numbers with the fit rule, the pending wrap and the scrolling of rows 1-29.
#pragma once

#include <string_view>

#include "display/arithmetic.h"

namespace vuk {

void SetScreenMode(int mode, Where where = Where());
void ClearScreen();
void SetColour(int colour, Where where = Where());
void Locate(int row, int column, Where where = Where());
void PrintLine(std::string_view text);
void PrintText(std::string_view text);
void PrintNumber(Ext value, Where where = Where());

// The pieces the number entry and the error stop build on. Texts are code page 437 bytes.
void NewLine();
// Prints each character at the cursor, wrapping as text does, without the fit rule.
void PrintCharacters(std::string_view text);
// Draws one glyph into the cell at (row, column), set pixels in `colour`, the rest in 0.
void DrawGlyph(int row, int column, unsigned char code, int colour);
// Exclusive-or of a glyph's set pixels into the cell (the entry's cursor mark).
void XorGlyph(int row, int column, unsigned char code, int colour);

}  // namespace vuk
