#include "platform/window/motion_overlay_view.h"

#include <algorithm>
#include <cmath>

#include "display/page.h"

namespace vuk {
namespace {

constexpr int kSegments = 360;
constexpr SDL_Color kToCentre{150, 150, 150, 255};   // the lines to I
constexpr SDL_Color kVelocity{120, 255, 90, 255};    // the arrows
constexpr SDL_Color kRolling{90, 170, 255, 255};     // the rolling centrode

struct OnDevice {
  const SDL_Rect& page;
  float sx = static_cast<float>(page.w) / kPageWidth;
  float sy = static_cast<float>(page.h) / kPageHeight;
  // Page point (x, y), a pixel's centre at its whole coordinates, on the device.
  SDL_FPoint operator()(float x, float y) const {
    return SDL_FPoint{page.x + (x + 0.5f) * sx, page.y + (y + 0.5f) * sy};
  }
  SDL_FPoint operator()(PagePoint p) const { return (*this)(p.x, p.y); }
};

void Colour(SDL_Renderer* renderer, SDL_Color c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

void Line(SDL_Renderer* renderer, SDL_FPoint a, SDL_FPoint b) {
  SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y);
}

}  // namespace

void DrawMotionOverlay(SDL_Renderer* renderer, const SDL_Rect& page, const MotionOverlay& overlay,
                       bool velocities, bool rolling) {
  const OnDevice at{page};
  if (rolling) {
    SDL_FPoint points[kSegments + 1];
    for (int i = 0; i <= kSegments; ++i) {
      const double angle = 2 * M_PI * i / kSegments;
      points[i] = at(static_cast<float>(overlay.rollingCentre.x +
                                        overlay.rollingRadius * std::cos(angle)),
                     static_cast<float>(overlay.rollingCentre.y +
                                        overlay.rollingRadius * std::sin(angle)));
    }
    Colour(renderer, kRolling);
    SDL_RenderDrawLinesF(renderer, points, kSegments + 1);
  }
  if (!velocities) return;
  const SDL_FPoint centre = at(overlay.centre);
  Colour(renderer, kToCentre);
  for (const VelocityArrow& arrow : overlay.arrows) Line(renderer, centre, at(arrow.at));
  Colour(renderer, kVelocity);
  for (const VelocityArrow& arrow : overlay.arrows) {
    const SDL_FPoint tip = at(arrow.tip);
    Line(renderer, at(arrow.at), tip);
    Line(renderer, at(arrow.headLeft), tip);
    Line(renderer, at(arrow.headRight), tip);
  }
}

void DrawBoldTraces(SDL_Renderer* renderer, const SDL_Rect& page,
                    const std::vector<TracePoint>& points) {
  const OnDevice at{page};
  const float radius = std::max(3.0f, std::max(at.sx, at.sy));
  // A disc as one rectangle per device row.
  std::vector<SDL_FRect> rows;
  for (const int colour : {3, 5, 15}) {
    rows.clear();
    for (const TracePoint& p : points) {
      if (p.colour != colour) continue;
      const SDL_FPoint c = at(static_cast<float>(p.x), static_cast<float>(p.y));
      for (float dy = -radius + 0.5f; dy < radius; dy += 1) {
        const float half = std::sqrt(radius * radius - dy * dy);
        rows.push_back(SDL_FRect{c.x - half, c.y + dy - 0.5f, 2 * half, 1});
      }
    }
    const Rgb& rgb = kPalette[colour];
    SDL_SetRenderDrawColor(renderer, rgb.r, rgb.g, rgb.b, 255);
    SDL_RenderFillRectsF(renderer, rows.data(), static_cast<int>(rows.size()));
  }
}

}  // namespace vuk
