// The text rows of the page read back from its pixels, for hosts that repeat what the page
// says outside it (a screen reader's mirror of a web page): every cell whose lit pixels are
// exactly one glyph of the font is that character, in UTF-8.
#pragma once

#include <array>
#include <string>

#include "display/page.h"

namespace vuk {

// The 30 rows of `page`, each without its trailing blanks. A cell reads as a blank when it
// is empty or shows anything but a character of text: drawings, the entry's cursor mark, the
// box and block characters and '_' (which a line across a cell can mimic), control glyphs.
std::array<std::string, kRows> ReadTextRows(const Page& page);

}  // namespace vuk
