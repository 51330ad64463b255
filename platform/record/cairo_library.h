// Debian's cairo, loaded when a worksheet is written and not before: the library brings the
// X client libraries with it, which a run that writes no worksheet must never load. Its
// functions are the ones the worksheet draws with, taken from the library by name.
#pragma once

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <string>
#include <variant>

namespace vuk {

// clang-format off
#define VUK_CAIRO_FUNCTIONS(X)                                                              \
  X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata)                  \
  X(cairo_svg_surface_create_for_stream) X(cairo_svg_surface_set_document_unit)             \
  X(cairo_surface_finish) X(cairo_surface_destroy) X(cairo_surface_status) X(cairo_create)  \
  X(cairo_destroy) X(cairo_status) X(cairo_status_to_string) X(cairo_show_page)             \
  X(cairo_save) X(cairo_restore) X(cairo_translate) X(cairo_set_source_rgb)                 \
  X(cairo_set_line_width) X(cairo_set_line_cap) X(cairo_move_to) X(cairo_line_to)           \
  X(cairo_stroke) X(cairo_arc) X(cairo_fill) X(cairo_rectangle)                             \
  X(cairo_select_font_face) X(cairo_set_font_size) X(cairo_text_extents) X(cairo_show_text)
// clang-format on

struct Cairo {
#define VUK_CAIRO_MEMBER(name) decltype(&::name) name;
  VUK_CAIRO_FUNCTIONS(VUK_CAIRO_MEMBER)
#undef VUK_CAIRO_MEMBER
};

// The library's functions, loaded on the first call and kept; or why they cannot be.
std::variant<const Cairo*, std::string> LoadCairo();

}  // namespace vuk
