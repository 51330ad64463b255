#include "platform/common/worksheet/worksheet_svg.h"

#include <cstdio>

namespace vuk {
namespace {

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

std::string Colour(Ink ink) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", ink.r, ink.g, ink.b);
  return text;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

constexpr const char* kAnchors[] = {"start", "middle", "end"};

}  // namespace

std::string SheetPageSvg(const SheetPage& page) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 " +
      Number(kSheetWidth) + " " + Number(kSheetHeight) +
      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" xml:space=\"preserve\">\n<rect "
      "width=\"100%\" height=\"100%\" "
      "fill=\"#ffffff\"/>\n";
  for (const SheetShape& shape : page.shapes) {
    if (const auto* line = std::get_if<SheetLine>(&shape)) {
      svg += "<line x1=\"" + Number(line->x1) + "\" y1=\"" + Number(line->y1) + "\" x2=\"" +
             Number(line->x2) + "\" y2=\"" + Number(line->y2) + "\" stroke=\"" + Colour(line->ink) +
             "\" stroke-width=\"" + Number(line->width) + "\" stroke-linecap=\"round\"/>\n";
    } else if (const auto* disc = std::get_if<SheetDisc>(&shape)) {
      svg += "<circle cx=\"" + Number(disc->x) + "\" cy=\"" + Number(disc->y) + "\" r=\"" +
             Number(disc->radius) + "\" fill=\"" + Colour(disc->ink) + "\"/>\n";
    }
  }
  for (const SheetText& text : page.texts) {
    svg += "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" font-size=\"" +
           Number(text.size) + "\" fill=\"" + Colour(text.ink) + "\" text-anchor=\"" +
           kAnchors[static_cast<int>(text.align)] + "\"" +
           (text.bold ? " font-weight=\"bold\"" : "") + ">" + Escaped(text.text) + "</text>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace vuk
