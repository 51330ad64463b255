#include "platform/common/worksheet/sheet.h"

#include <algorithm>

namespace vuk {
namespace {

// The widths of the sheet's face (DejaVu Sans) in em, a little over: a digit 0.64, a capital
// up to 0.77, a blank 0.32, a small letter or a sign about 0.6 at most; a UTF-8 sequence is
// one character.
float Ems(const std::string& text) {
  float ems = 0;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u & 0xC0) == 0x80) continue;
    if (c == ' ')
      ems += 0.32f;
    else if (c >= '0' && c <= '9')
      ems += 0.64f;
    else if (c >= 'A' && c <= 'Z')
      ems += 0.72f;
    else if (c == 'm' || c == 'w')
      ems += 0.9f;
    else if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ';' || c == '\'')
      ems += 0.3f;
    else
      ems += 0.6f;
  }
  return ems;
}

}  // namespace

float TextAllowance(const std::string& text, float size, bool bold) {
  return Ems(text) * size * (bold ? 1.12f : 1.0f);
}

std::vector<std::string> WrapText(const std::string& text, float size, float width, bool bold) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, space - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextAllowance(longer, size, bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

float LayOutTable(SheetPage& page, float x, float y, float size,
                  const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return y;
  const float gap = size * 1.2f, rowHeight = size * 1.6f;
  std::vector<float> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], TextAllowance(row[c], size, &row == &rows.front()));
    }
  }
  float total = 0;
  for (const float w : widths) total += w + gap;
  total -= gap;
  const auto rule = [&](float at, float width) {
    page.shapes.push_back(SheetLine{x, at, x + total, at, width, {}});
  };
  rule(y, 0.8f);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const float baseline = y + rowHeight * static_cast<float>(r) + size * 1.15f;
    float left = x;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const bool first = c == 0;
      page.texts.push_back(SheetText{first ? left : left + widths[c],
                                     baseline,
                                     size,
                                     rows[r][c],
                                     first ? TextAlign::Left : TextAlign::Right,
                                     r == 0,
                                     {}});
      left += widths[c] + gap;
    }
    if (r == 0) rule(y + rowHeight, 0.5f);
  }
  const float bottom = y + rowHeight * static_cast<float>(rows.size()) + size * 0.3f;
  rule(bottom, 0.8f);
  return bottom;
}

}  // namespace vuk
