#include "platform/window/icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vuk {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Each pixel is sampled on a grid of kSamples x kSamples; the last shape that covers a sample
// colours it, and the share of covered samples gives the pixel's coverage.
constexpr int kSamples = 4;

// The shapes in a square of side 1, centred on the crossing of the guides at (0, 0), y up.
struct Drawing {
  double stroke;  // the width of every line, in units of the side

  // The colour of a point, or nothing outside the disc. Later shapes are drawn over earlier.
  bool Colour(double x, double y, Rgb& colour) const {
    const double r = std::hypot(x, y);
    if (r > 0.49) return false;
    colour = {0, 0, 0};
    const double half = stroke / 2;
    if (std::abs(x) < half / 2 || std::abs(y) < half / 2) colour = {170, 170, 170};  // guides
    if (std::abs(r - 0.40) < half) colour = {255, 85, 255};  // the fixed centrode
    const double e = std::hypot(x / 0.30, y / 0.20);          // the ellipse
    if (std::abs(e - 1) * 0.25 < half) colour = {85, 255, 255};
    // The rod from A (0, 0.36) on the vertical guide to B (0.17, 0) on the horizontal one.
    const double ax = 0, ay = 0.36, bx = 0.17, by = 0;
    const double t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) /
                                    ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                0.0, 1.0);
    if (std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) < half * 1.2) {
      colour = {255, 85, 85};
    }
    return true;
  }
};

}  // namespace

std::vector<std::uint8_t> DrawSmallIcon(int size) {
  // At least two pixels' worth of line below 32 pixels, so that 16 still shows each curve.
  const Drawing drawing{std::max(1.6, size / 18.0) / size};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int covered = 0, sum[3] = {0, 0, 0};
      for (int s = 0; s < kSamples * kSamples; ++s) {
        const double x = (px + (s % kSamples + 0.5) / kSamples) / size - 0.5;
        const double y = 0.5 - (py + (s / kSamples + 0.5) / kSamples) / size;
        Rgb colour;
        if (!drawing.Colour(x, y, colour)) continue;
        ++covered;
        for (int c = 0; c < 3; ++c) sum[c] += colour[c];
      }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      if (covered == 0) continue;
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / covered);
      out[3] = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace vuk
