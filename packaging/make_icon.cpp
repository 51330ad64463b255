// Makes the program's icon from its own final picture: the disc around the crossing of the
// guides (both centrodes, the ellipse, the rod), halved, on a transparent square. Build time
// only. Usage: make_icon FINAL_SHOT.png ICON.png
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kPageWidth = 640, kPageHeight = 480;
constexpr int kCentreX = 320, kCentreY = 240;  // the crossing of the guides on the page
constexpr int kRadius = 220;                   // the fixed centrode (208) and a margin
constexpr int kHalf = 224;                     // the disc's square, halved
constexpr int kIcon = 256;

struct Picture {
  std::vector<std::uint8_t> index;                 // kPageWidth x kPageHeight
  std::vector<std::array<std::uint8_t, 3>> colours;  // the palette
};

// The shot, an 8-bit indexed PNG of the page; false when it is anything else.
bool ReadShot(const char* path, Picture& picture) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<png_bytep> rows;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_bit_depth(png, info) == 8 && png_get_image_width(png, info) == kPageWidth &&
        png_get_image_height(png, info) == kPageHeight) {
      png_colorp palette = nullptr;
      int count = 0;
      png_get_PLTE(png, info, &palette, &count);
      for (int i = 0; i < count; ++i) {
        picture.colours.push_back({palette[i].red, palette[i].green, palette[i].blue});
      }
      picture.index.resize(kPageWidth * kPageHeight);
      for (int y = 0; y < kPageHeight; ++y) rows.push_back(&picture.index[y * kPageWidth]);
      png_read_image(png, rows.data());
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}

bool WriteIcon(const char* path, const std::vector<std::uint8_t>& rgba) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, kIcon, kIcon, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kIcon; ++y) {
      png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * kIcon * 4]));
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon FINAL_SHOT.png ICON.png\n");
    return 2;
  }
  Picture picture;
  if (!ReadShot(argv[1], picture)) {
    std::fprintf(stderr, "make_icon: %s is no 640 x 480 indexed shot\n", argv[1]);
    return 1;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kIcon) * kIcon * 4, 0);
  const int margin = (kIcon - kHalf) / 2;
  for (int y = 0; y < kHalf; ++y) {
    for (int x = 0; x < kHalf; ++x) {
      // Each icon pixel stands for 2 x 2 page pixels: a drawn one wins over the black, so
      // that the single-pixel points of the curves stay visible.
      const int px = kCentreX - kHalf + 2 * x, py = kCentreY - kHalf + 2 * y;
      const int dx = px + 1 - kCentreX, dy = py + 1 - kCentreY;
      if (dx * dx + dy * dy > kRadius * kRadius) continue;  // outside the disc: transparent
      std::uint8_t colour = 0;
      for (int k = 0; k < 4 && colour == 0; ++k) {
        colour = picture.index[(py + k / 2) * kPageWidth + px + k % 2];
      }
      if (static_cast<std::size_t>(colour) >= picture.colours.size()) colour = 0;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y + margin) * kIcon + x + margin) * 4];
      out[0] = picture.colours[colour][0];
      out[1] = picture.colours[colour][1];
      out[2] = picture.colours[colour][2];
      out[3] = 255;
    }
  }
  if (!WriteIcon(argv[2], rgba)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
