// A page as a 4-bit indexed PNG (palette kPalette, each pixel's index its colour number):
// the page packed two pixels a byte, then made into the bytes of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/page.h"

namespace vuk {

// The image data of the PNG before compression: each row its filter byte (none), then two
// pixels a byte, the left one in the high nibble.
inline constexpr int kPackedRowBytes = 1 + kPageWidth / 2;
struct PackedPage {
  std::array<std::uint8_t, kPackedRowBytes * kPageHeight> bytes;
};
void PackPage(const Page& page, PackedPage& packed);

// The whole PNG file of `packed` into `file`; gives the reason when it cannot be made. Any
// thread may call it, several at once.
std::optional<std::string> EncodePng(const PackedPage& packed, std::vector<std::uint8_t>& file);

}  // namespace vuk
