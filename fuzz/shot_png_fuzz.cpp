// Fuzzes the shots' PNG writer with pages of text and pixels: the file decodes with libpng
// (every chunk's checksum and the compressed data checked), is 640 x 480, and each pixel has
// its colour number's colour. The text rows read back from a page of glyphs alone
// (screen_text) are the characters drawn on it.
#include <fuzzer/FuzzedDataProvider.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/page.h"
#include "display/text.h"
#include "platform/common/pictures/screen_text.h"
#include "platform/record/shot_png.h"
#include "support/fake_host.h"

namespace {

using namespace vuk;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "shot png fuzz: %s\n", what.c_str());
  std::abort();
}

// Letters, digits and punctuation: characters the text rows read back as themselves.
constexpr char kReadable[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;+-=*/()";

void CheckPng(const Page& page) {
  const auto packed = std::make_unique<PackedPage>();
  PackPage(page, *packed);
  std::vector<std::uint8_t> file;
  if (auto problem = EncodePng(*packed, file)) Fail("cannot encode: " + *problem);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    Fail(std::string("libpng refuses the file: ") + image.message);
  }
  if (image.width != kPageWidth || image.height != kPageHeight) Fail("another size");
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    Fail(std::string("libpng cannot read the pixels: ") + image.message);
  }
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    const Rgb& want = kPalette[page.pixels[i]];
    if (rgb[3 * i] != want.r || rgb[3 * i + 1] != want.g || rgb[3 * i + 2] != want.b) {
      Fail("pixel " + std::to_string(i) + " has another colour");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Page page;
  std::array<std::string, kRows> rows;
  rows.fill(std::string(kColumns, ' '));
  const bool textOnly = in.ConsumeBool();
  static FakeHost host;  // the glyphs are drawn on the display, which tells its host
  BindDisplay(host);
  while (in.remaining_bytes() > 0) {
    const int row = in.ConsumeIntegralInRange(1, kRows);
    const int column = in.ConsumeIntegralInRange(1, kColumns);
    if (textOnly || in.ConsumeBool()) {
      const char c = kReadable[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kReadable - 2)];
      DrawGlyph(row, column, static_cast<unsigned char>(c), in.ConsumeIntegralInRange(1, 15));
      rows[row - 1][column - 1] = c;
    } else {
      // A run of pixels of one colour, anywhere.
      const int at = in.ConsumeIntegralInRange(0, kPageWidth * kPageHeight - 1);
      const int length = in.ConsumeIntegralInRange(1, 2000);
      const auto colour = in.ConsumeIntegralInRange<std::uint8_t>(0, 15);
      for (int i = at; i < at + length && i < kPageWidth * kPageHeight; ++i) {
        TheDisplay().page.pixels[i] = colour;
      }
    }
  }
  page = TheDisplay().page;
  CheckPng(page);
  if (textOnly) {
    const std::array<std::string, kRows> read = ReadTextRows(page);
    for (int r = 0; r < kRows; ++r) {
      std::string want = rows[r];
      want.erase(want.find_last_not_of(' ') + 1);
      if (read[r] != want) Fail("row " + std::to_string(r + 1) + " reads \"" + read[r] + "\"");
    }
  }
  return 0;
}
