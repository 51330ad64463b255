// The 8 x 16 glyphs of code page 437, one byte per pixel row, the top bit the leftmost pixel.
// The table is generated at build time from the console font package; it is never committed.
#pragma once

#include <cstdint>

namespace vuk {

extern const std::uint8_t kFont8x16[256][16];

}  // namespace vuk
