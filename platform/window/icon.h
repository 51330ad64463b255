// The program's small icon, drawn for any size: a black disc with the fixed centrode, the
// ellipse and the rod on its two guides, simplified so that it reads at 16 to 64 pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace vuk {

// `size` x `size` pixels of RGBA, row after row, transparent around the disc.
std::vector<std::uint8_t> DrawSmallIcon(int size);

}  // namespace vuk
