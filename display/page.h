// The 640 x 480 page of colour numbers, its fixed palette and the display state shared by
// every service (text cursor, current colour, the host).
#pragma once

#include <array>
#include <cstdint>

#include "display/host.h"

namespace vuk {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;
constexpr int kColumns = 80;
constexpr int kRows = 30;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kScrollRows = 29;  // rows 1 to 29 scroll; row 30 never does

struct Rgb {
  std::uint8_t r, g, b;
};

// 6-bit intensities (0, 21, 42, 63) scaled to 8 bits (0, 85, 170, 255).
extern const std::array<Rgb, 16> kPalette;

struct Page {
  std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};

  std::uint8_t& at(int x, int y) { return pixels[y * kPageWidth + x]; }
  std::uint8_t at(int x, int y) const { return pixels[y * kPageWidth + x]; }
};

// Everything the screen services own. `column` 81 is the pending-wrap state.
struct Display {
  Page page;
  int row = 1;
  int column = 1;
  int colour = 15;
  bool graphics = false;  // false until SetScreenMode: the starting text display is current
  Host* host = nullptr;
};

// The one display of the program. Tests reset it with BindDisplay.
Display& TheDisplay();

// Starts afresh on `host`: the starting text display is current, the page is black.
void BindDisplay(Host& host);

}  // namespace vuk
