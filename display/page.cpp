#include "display/page.h"

namespace vuk {

const std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

Display& TheDisplay() {
  static Display display;
  return display;
}

void BindDisplay(Host& host) {
  Display& d = TheDisplay();
  d = Display();
  d.host = &host;
}

}  // namespace vuk
