// A page as one number, for tests that compare the pages of two runs at thousands of places
// without keeping them all.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "display/page.h"

namespace vuk {

// Four interleaved chains of h = rotl(h, 5) + word over the page's 64-bit words. Each step
// is a bijection of h for a given word and of the word for a given h, so two pages that
// differ in one word always hash apart; and it is cheap enough to hash a page at every key
// wait of a long run.
inline std::uint64_t PageHash(const Page& page) {
  constexpr std::size_t kWords = sizeof page.pixels / sizeof(std::uint64_t);
  static_assert(kWords % 4 == 0);
  std::uint64_t lanes[4] = {1, 2, 3, 4};
  const std::uint8_t* const bytes = page.pixels.data();
  for (std::size_t i = 0; i < kWords; i += 4) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, bytes + (i + lane) * sizeof word, sizeof word);
      lanes[lane] = std::rotl(lanes[lane], 5) + word;
    }
  }
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
  return ((lanes[0] * kOdd ^ lanes[1]) * kOdd ^ lanes[2]) * kOdd ^ lanes[3];
}

}  // namespace vuk
