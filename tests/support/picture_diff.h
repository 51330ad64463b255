// The picture of a difference between two pages, the same for every test that compares them:
// the expected picture dimmed to a third, the wrong pixels magenta, and a yellow frame a few
// pixels outside the box that holds them, so that a single wrong pixel is found at a glance.
// The browser tests draw theirs the same way (platform/browser/test/picture_diff.mjs).
#pragma once

#include <png.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vuk {

using Rgb8 = std::array<std::uint8_t, 3>;

struct PictureDiff {
  std::size_t wrongPixels = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // the box of the wrong pixels
  std::vector<Rgb8> picture;                       // row by row
};

// The difference of a `width` x `height` picture: `expected(x, y)` the colour it should have,
// `wrong(x, y)` whether the pixel there differs.
inline PictureDiff DiffPicture(int width, int height,
                               const std::function<Rgb8(int x, int y)>& expected,
                               const std::function<bool(int x, int y)>& wrong) {
  PictureDiff d;
  d.left = width, d.top = height;
  d.picture.resize(static_cast<std::size_t>(width) * height);
  const auto at = [&](int x, int y) -> Rgb8& {
    return d.picture[static_cast<std::size_t>(y) * width + x];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb8 colour = expected(x, y);
      const bool bad = wrong(x, y);
      at(x, y) = bad ? Rgb8{255, 0, 255}
                     : Rgb8{static_cast<std::uint8_t>(colour[0] / 3),
                            static_cast<std::uint8_t>(colour[1] / 3),
                            static_cast<std::uint8_t>(colour[2] / 3)};
      if (!bad) continue;
      ++d.wrongPixels;
      d.left = std::min(d.left, x), d.right = std::max(d.right, x);
      d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
    }
  }
  if (d.wrongPixels > 0) {
    constexpr int kMargin = 3;
    const int left = d.left - kMargin, right = d.right + kMargin;
    const int top = d.top - kMargin, bottom = d.bottom + kMargin;
    const auto mark = [&](int x, int y) {
      if (x >= 0 && x < width && y >= 0 && y < height) at(x, y) = Rgb8{255, 255, 0};
    };
    for (int x = left; x <= right; ++x) mark(x, top), mark(x, bottom);
    for (int y = top; y <= bottom; ++y) mark(left, y), mark(right, y);
  }
  return d;
}

// Writes 8-bit RGB pixels, row by row, as a PNG.
inline bool WriteRgbPng(const std::string& path, int width, int height,
                        const std::vector<Rgb8>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace vuk
