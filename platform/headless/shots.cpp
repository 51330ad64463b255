// The PNG shot writer (libpng) and the numbering of shots. Which moments are shot is left to
// the run record and the hosts.
#include "platform/headless/shots.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace vuk {
namespace {

// Everything libpng's error jump may leave behind: made before setjmp, freed here.
struct Writing {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string problem;
  png_bytep rows[kPageHeight] = {};
  ~Writing() {
    if (png != nullptr) png_destroy_write_struct(&png, &info);
    if (file != nullptr) std::fclose(file);
  }
};

void KeepLibpngError(png_structp png, png_const_charp message) {
  static_cast<Writing*>(png_get_error_ptr(png))->problem = message;
  png_longjmp(png, 1);
}

void IgnoreLibpngWarning(png_structp, png_const_charp) {}

}  // namespace

std::optional<std::string> WritePagePng(const Page& page, const std::string& path) {
  const auto w = std::make_unique<Writing>();
  w->file = std::fopen(path.c_str(), "wb");
  if (w->file == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
  w->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, w.get(), KeepLibpngError,
                                   IgnoreLibpngWarning);
  if (w->png != nullptr) w->info = png_create_info_struct(w->png);
  if (w->info == nullptr) return "cannot write " + path + ": out of memory";
  if (setjmp(png_jmpbuf(w->png))) return "cannot write " + path + ": " + w->problem;

  png_init_io(w->png, w->file);
  png_set_IHDR(w->png, w->info, kPageWidth, kPageHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  png_set_PLTE(w->png, w->info, palette, 16);
  // A shot must cost well under a millisecond. The page is long runs of one colour, so
  // deflate looks for runs only (half the size of the fastest level, in the same time),
  // filters would only cost time, and the scan for indices beyond the palette is skipped:
  // the page holds colours 0 to 15.
  png_set_filter(w->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(w->png, 1);
  png_set_compression_strategy(w->png, Z_RLE);
  png_set_compression_window_bits(w->png, 12);
  png_set_compression_mem_level(w->png, 4);
  png_set_check_for_invalid_index(w->png, 0);
  for (int y = 0; y < kPageHeight; ++y) {
    // libpng takes non-const rows but only reads them when writing.
    w->rows[y] = const_cast<png_bytep>(&page.pixels[static_cast<std::size_t>(y) * kPageWidth]);
  }
  png_set_rows(w->png, w->info, w->rows);
  png_write_png(w->png, w->info, PNG_TRANSFORM_IDENTITY, nullptr);

  std::FILE* file = w->file;
  w->file = nullptr;
  if (std::fclose(file) != 0) return "cannot write " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

std::optional<std::string> PrepareShotDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot make the shot directory " + directory + ": " + error.message();
  if (!std::filesystem::is_directory(directory, error)) {
    return "the shot directory " + directory + " is not a directory";
  }
  return std::nullopt;
}

void ShotWriter::Take(const Page& page) {
  if (directory_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/%04d.png", ++taken_);
  const std::optional<std::string> problem = WritePagePng(page, directory_ + name);
  if (problem && failure_.empty()) failure_ = *problem;
}

}  // namespace vuk
