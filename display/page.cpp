#include "display/page.h"

#include <memory>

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
  // Made afresh in place: a fresh Display assigned would first be built on the stack, the
  // page's 300 KB of it too.
  Display& d = TheDisplay();
  std::destroy_at(&d);
  std::construct_at(&d)->host = &host;
}

}  // namespace vuk
