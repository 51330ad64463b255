#include "platform/record/worksheet_file.h"

#include "platform/record/cairo_library.h"

namespace vuk {
namespace {

// Between the pages of an SVG, which has one page only.
constexpr double kSvgPageGap = 24;

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<NewFile*>(closure)->Write(data, length) ? CAIRO_STATUS_WRITE_ERROR
                                                             : CAIRO_STATUS_SUCCESS;
}

void SetInk(const Cairo& c, cairo_t* cr, Ink ink) {
  c.cairo_set_source_rgb(cr, ink.r / 255.0, ink.g / 255.0, ink.b / 255.0);
}

void DrawPage(const Cairo& c, cairo_t* cr, const SheetPage& page) {
  c.cairo_set_source_rgb(cr, 1, 1, 1);
  c.cairo_rectangle(cr, 0, 0, kSheetWidth, kSheetHeight);
  c.cairo_fill(cr);
  c.cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const SheetShape& shape : page.shapes) {
    if (const auto* line = std::get_if<SheetLine>(&shape)) {
      SetInk(c, cr, line->ink);
      c.cairo_set_line_width(cr, line->width);
      c.cairo_move_to(cr, line->x1, line->y1);
      c.cairo_line_to(cr, line->x2, line->y2);
      c.cairo_stroke(cr);
    } else if (const auto* disc = std::get_if<SheetDisc>(&shape)) {
      SetInk(c, cr, disc->ink);
      c.cairo_arc(cr, disc->x, disc->y, disc->radius, 0, 6.283185307179586);
      c.cairo_fill(cr);
    }
  }
  for (const SheetText& text : page.texts) {
    SetInk(c, cr, text.ink);
    c.cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                             text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    c.cairo_set_font_size(cr, text.size);
    double x = text.x;
    if (text.align != TextAlign::Left) {
      cairo_text_extents_t extents{};
      c.cairo_text_extents(cr, text.text.c_str(), &extents);
      x -= text.align == TextAlign::Centre ? extents.x_advance / 2 : extents.x_advance;
    }
    c.cairo_move_to(cr, x, text.y);
    c.cairo_show_text(cr, text.text.c_str());
  }
}

}  // namespace

std::optional<std::string> WriteWorksheet(NewFile& file, const Sheet& sheet,
                                          WorksheetFormat format) {
  auto loaded = LoadCairo();
  if (auto* problem = std::get_if<std::string>(&loaded)) {
    file.Discard();
    return "cannot write " + file.target() + ": " + *problem;
  }
  const Cairo& c = *std::get<const Cairo*>(loaded);
  const double pages = static_cast<double>(sheet.pages.size());
  cairo_surface_t* surface = nullptr;
  if (format == WorksheetFormat::Pdf) {
    surface = c.cairo_pdf_surface_create_for_stream(WriteOut, &file, kSheetWidth, kSheetHeight);
    c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, sheet.title.c_str());
    c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
  } else {
    surface = c.cairo_svg_surface_create_for_stream(
        WriteOut, &file, kSheetWidth, pages * kSheetHeight + (pages - 1) * kSvgPageGap);
    c.cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
  }
  cairo_t* cr = c.cairo_create(surface);
  for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
    c.cairo_save(cr);
    if (format == WorksheetFormat::Svg) {
      c.cairo_translate(cr, 0, static_cast<double>(i) * (kSheetHeight + kSvgPageGap));
    }
    DrawPage(c, cr, sheet.pages[i]);
    c.cairo_restore(cr);
    if (format == WorksheetFormat::Pdf) c.cairo_show_page(cr);
  }
  cairo_status_t status = c.cairo_status(cr);
  c.cairo_destroy(cr);
  c.cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = c.cairo_surface_status(surface);
  c.cairo_surface_destroy(surface);
  // A failed write is the file's own reason ("No space left on device"), kept by NewFile.
  if (auto problem = file.Write(nullptr, 0)) {
    file.Discard();
    return problem;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    file.Discard();
    return "cannot write " + file.target() + ": cairo: " + c.cairo_status_to_string(status);
  }
  if (auto problem = file.Commit()) return problem;
  file.SyncFolder();
  return std::nullopt;
}

}  // namespace vuk
