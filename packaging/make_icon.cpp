// Makes the program's icons at build time: from 128 to 512 pixels the disc around the crossing
// of the guides in its own final picture (both centrodes, the ellipse, the rod) on a
// transparent square; below, the simplified drawing that reads at small sizes; and for the
// web page's manifest a "maskable" 512 one, the disc inside the circle of 80 % of the side
// that every mask keeps, on black to the edges.
// Usage: make_icon FINAL_SHOT.png OUT_DIR (writes OUT_DIR/SIZExSIZE/vuk.png and
// OUT_DIR/maskable-512x512/vuk.png)
#include <png.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/icon.h"

namespace {

constexpr int kPageWidth = 640, kPageHeight = 480;
constexpr int kCentreX = 320, kCentreY = 240;  // the crossing of the guides on the page
constexpr int kRadius = 220;                   // the fixed centrode (208) and a margin
constexpr int kDisc = 448;                     // the side of the disc's square on the page
constexpr int kPictureSizes[] = {128, 192, 256, 512};
constexpr int kDrawnSizes[] = {16, 32, 48, 64};
constexpr int kMaskableSize = 512;

struct Picture {
  std::vector<std::uint8_t> index;                 // kPageWidth x kPageHeight
  std::vector<std::array<std::uint8_t, 3>> colours;  // the palette
};

// The shot, a 4- or 8-bit indexed PNG of the page; false when it is anything else.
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
    const int depth = png_get_bit_depth(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && (depth == 4 || depth == 8) &&
        png_get_image_width(png, info) == kPageWidth &&
        png_get_image_height(png, info) == kPageHeight) {
      png_set_packing(png);  // 4-bit pixels one a byte
      png_read_update_info(png, info);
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

bool WriteIcon(const std::string& path, int size, const std::vector<std::uint8_t>& rgba) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) {
      png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * size * 4]));
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

// The disc of the final picture at `size` pixels, its square `side` pixels wide in the
// middle (outside the disc transparent, or opaque black for a maskable icon): each icon
// pixel stands for a square of page pixels (a rectangle of them where the disc's side is no
// multiple of the icon's) in which a drawn one wins over the black, so that the single-pixel
// points of the curves stay visible. At 512 pixels a page pixel is an icon pixel.
std::vector<std::uint8_t> PictureIcon(const Picture& picture, int size, int side,
                                      bool opaque) {
  const int half = side, margin = (size - half) / 2;
  const int left = kCentreX - kDisc / 2, top = kCentreY - kDisc / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  if (opaque) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  }
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      const int x0 = left + kDisc * x / half, x1 = left + kDisc * (x + 1) / half;
      const int y0 = top + kDisc * y / half, y1 = top + kDisc * (y + 1) / half;
      const int dx = (x0 + x1) / 2 - kCentreX, dy = (y0 + y1) / 2 - kCentreY;
      if (dx * dx + dy * dy > kRadius * kRadius) continue;  // outside the disc: transparent
      std::uint8_t colour = 0;
      for (int py = y0; py < y1 && colour == 0; ++py) {
        for (int px = x0; px < x1 && colour == 0; ++px) {
          colour = picture.index[py * kPageWidth + px];
        }
      }
      if (static_cast<std::size_t>(colour) >= picture.colours.size()) colour = 0;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y + margin) * size + x + margin) * 4];
      out[0] = picture.colours[colour][0];
      out[1] = picture.colours[colour][1];
      out[2] = picture.colours[colour][2];
      out[3] = 255;
    }
  }
  return rgba;
}

bool Write(const std::string& dir, int size, const std::vector<std::uint8_t>& rgba,
           const std::string& kind = "") {
  const std::string folder =
      dir + "/" + kind + std::to_string(size) + "x" + std::to_string(size);
  mkdir(folder.c_str(), 0755);  // an existing one is fine; the write says if it is not
  if (WriteIcon(folder + "/vuk.png", size, rgba)) return true;
  std::fprintf(stderr, "make_icon: cannot write %s/vuk.png\n", folder.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon FINAL_SHOT.png OUT_DIR\n");
    return 2;
  }
  Picture picture;
  if (!ReadShot(argv[1], picture)) {
    std::fprintf(stderr, "make_icon: %s is no 640 x 480 indexed shot\n", argv[1]);
    return 1;
  }
  mkdir(argv[2], 0755);
  bool ok = true;
  for (int size : kPictureSizes) {
    ok = Write(argv[2], size, PictureIcon(picture, size, size * 7 / 8, false)) && ok;
  }
  // The disc's circle (the fixed centrode's and a margin, kRadius of kDisc / 2) a little
  // inside the safe circle of radius 40 % of the side (39 %: no pixel rounds out of it).
  const int maskableSide = kMaskableSize * 78 / 100 * kDisc / (2 * kRadius);
  ok = Write(argv[2], kMaskableSize, PictureIcon(picture, kMaskableSize, maskableSide, true),
             "maskable-") && ok;
  for (int size : kDrawnSizes) ok = Write(argv[2], size, vuk::DrawSmallIcon(size)) && ok;
  return ok ? 0 : 1;
}
