// A printed sheet as it is laid out once for every renderer (cairo's PDF and SVG natively,
// the page's SVG for the browser's print): A4 pages of lines, discs and text, in points
// (1/72 inch) from the page's top left corner, y downwards; on each page the lines and discs
// in the order they are drawn, then the text over them. A table is laid out into these too
// (SheetTable), so a renderer draws only the three kinds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vuk {

inline constexpr float kSheetWidth = 595.276f;  // A4, 210 mm
inline constexpr float kSheetHeight = 841.89f;  // 297 mm

struct Ink {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Ink&) const = default;
};

struct SheetLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float width = 0.5f;
  Ink ink;
  bool operator==(const SheetLine&) const = default;
};

struct SheetDisc {
  float x = 0, y = 0, radius = 1;
  Ink ink;
  bool operator==(const SheetDisc&) const = default;
};

enum class TextAlign { Left, Centre, Right };

// One line of text in the sheet's sans-serif face; (x, y) is the start, middle or end of its
// baseline as `align` says. UTF-8.
struct SheetText {
  float x = 0, y = 0, size = 10;
  std::string text;
  TextAlign align = TextAlign::Left;
  bool bold = false;
  Ink ink;
  bool operator==(const SheetText&) const = default;
};

using SheetShape = std::variant<SheetLine, SheetDisc>;

struct SheetPage {
  std::vector<SheetShape> shapes;
  std::vector<SheetText> texts;
};

struct Sheet {
  std::string title;  // the document's title
  std::vector<SheetPage> pages;
};

// The width the layout allows for `text` at `size`: a little more than the sheet's face
// needs, so a line measured with it fits.
float TextAllowance(const std::string& text, float size, bool bold = false);

// Lines of at most `width` points at `size`, broken between words.
std::vector<std::string> WrapText(const std::string& text, float size, float width,
                                  bool bold = false);

// A table laid out from the top left corner (x, y): a header row in bold, then the rows,
// each column as wide as its widest cell; the first column left, the others right aligned,
// rules above, below the header and below the last row. Gives the y below it.
float LayOutTable(SheetPage& page, float x, float y, float size,
                  const std::vector<std::vector<std::string>>& rows);

}  // namespace vuk
