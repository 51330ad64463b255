/*
 * Draws an ellipse as a closed run of short lines, then its right and upper half-axes in dashes,
 * all through one mapping from page to device pixels.
 */
#include "platform/window/true_path.h"

#include <cmath>

#include "display/page.h"

namespace vuk {
namespace {

constexpr int kSegments = 720;
constexpr int kDash = 6;  // page pixels of each dash of the half-axes, and of each gap

}  // namespace

void DrawTruePath(SDL_Renderer* renderer, const SDL_Rect& page, float AP, float L) {
  const float scaleX = static_cast<float>(page.w) / kPageWidth;
  const float scaleY = static_cast<float>(page.h) / kPageHeight;
  // Page pixel (x, y), its centre, on the device.
  const auto at = [&](double x, double y) {
    // At scale 3, page pixel 0 lands 1.5 device pixels in.
    return SDL_FPoint{static_cast<float>(page.x + (x + 0.5) * scaleX),
                      static_cast<float>(page.y + (y + 0.5) * scaleY)};
  };
  const double cx = kPageWidth / 2.0, cy = kPageHeight / 2.0;
  // Unsigned lengths, since the dash loops count up from 0: AP 5 and L 3 give up = 2.
  const double across = std::fabs(AP), up = std::fabs(static_cast<double>(L) - AP);
  SDL_FPoint points[kSegments + 1];
  // The extra point repeats the first, as SDL does not close the line itself.
  for (int i = 0; i <= kSegments; ++i) {
    const double angle = 2 * M_PI * i / kSegments;
    points[i] = at(cx + across * std::sin(angle), cy - up * std::cos(angle));
  }
  SDL_SetRenderDrawColor(renderer, 255, 140, 0, 255);
  SDL_RenderDrawLinesF(renderer, points, kSegments + 1);
  for (double d = 0; d < across; d += 2 * kDash) {
    // The last dash is cut at the axis's end: a length of 15 gives 0 to 6 and 12 to 15.
    const SDL_FPoint a = at(cx + d, cy), b = at(cx + std::fmin(d + kDash, across), cy);
    SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y);
  }
  for (double d = 0; d < up; d += 2 * kDash) {
    const SDL_FPoint a = at(cx, cy - d), b = at(cx, cy - std::fmin(d + kDash, up));
    SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y);
  }
}

}  // namespace vuk
