// The page as the bytes of a PNG file: 640 x 480, 8-bit indexed with the 16 colours of
// kPalette, each pixel's index its colour number. Files and their names are shots.cpp's.
#pragma once

#include <cstdint>
#include <vector>

#include "display/page.h"

namespace vuk {

std::vector<std::uint8_t> EncodePagePng(const Page& page);

}  // namespace vuk
