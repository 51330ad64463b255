// A cell's lit pixels make 16 row bytes, looked up in a table of the text glyphs sorted by
// those bytes; where glyphs look alike the printable ASCII one wins (an empty cell is ' ').
#include "platform/common/pictures/screen_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/font.h"
#include "platform/common/keys/cp437.h"

namespace vuk {
namespace {

using Rows = std::array<std::uint8_t, kCellHeight>;

struct Glyph {
  Rows rows;
  std::uint8_t code;
};

// The characters of text: printable ASCII, the accented letters and signs up to », the
// Greek letters and the mathematical signs. Left out: the control glyphs, box drawing, shades
// and blocks (176-223), the square 254, and '_', whose one full row of pixels is what a
// horizontal line leaves in every cell it crosses at that height.
bool IsText(int code) {
  return (code >= 32 && code < 127 && code != '_') || (code >= 128 && code < 176) ||
         (code >= 224 && code < 254);
}

const std::vector<Glyph>& GlyphTable() {
  static const std::vector<Glyph> table = [] {
    std::vector<Glyph> glyphs;
    for (int code = 0; code < 256; ++code) {
      if (!IsText(code)) continue;
      Glyph g{{}, static_cast<std::uint8_t>(code)};
      std::memcpy(g.rows.data(), kFont8x16[code], kCellHeight);
      glyphs.push_back(g);
    }
    // A stable sort keeps the lower code first among equal glyphs: ASCII before the rest.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.rows < b.rows; });
    return glyphs;
  }();
  return table;
}

Rows CellRows(const Page& page, int row, int column) {
  Rows rows{};
  const int x0 = column * kCellWidth, y0 = row * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint8_t bits = 0;
    for (int x = 0; x < kCellWidth; ++x) {
      if (page.at(x0 + x, y0 + y) != 0) bits |= static_cast<std::uint8_t>(0x80 >> x);
    }
    rows[y] = bits;
  }
  return rows;
}

char32_t CellCharacter(const Page& page, int row, int column) {
  const Rows rows = CellRows(page, row, column);
  const std::vector<Glyph>& table = GlyphTable();
  const auto found = std::lower_bound(table.begin(), table.end(), rows,
                                      [](const Glyph& g, const Rows& r) { return g.rows < r; });
  if (found == table.end() || found->rows != rows) return U' ';
  return CodePointOfCp437(found->code);
}

}  // namespace

std::array<std::string, kRows> ReadTextRows(const Page& page) {
  std::array<std::string, kRows> text;
  for (int row = 0; row < kRows; ++row) {
    std::string& line = text[row];
    std::size_t kept = 0;  // the length without trailing blanks
    for (int column = 0; column < kColumns; ++column) {
      const char32_t c = CellCharacter(page, row, column);
      AppendUtf8(c, line);
      if (c != U' ') kept = line.size();
    }
    line.resize(kept);
  }
  return text;
}

}  // namespace vuk
