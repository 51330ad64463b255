#include "platform/window/handles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/page.h"

namespace vuk {
namespace {

constexpr float kCentreX = 320, kCentreY = 240;  // where the guides cross, on the page
constexpr float kRingPagePixels = 5;   // a handle's ring, in page pixels ...
constexpr float kRingDevicePixels = 6;  // ... and never smaller than this on the device
constexpr float kReachFactor = 1.8f;   // the pointer takes a handle this far out of its ring
constexpr int kSegments = 24;
constexpr Uint8 kFaint = 110, kHeld = 220;  // the rings' opacity

float ScaleX(const SDL_Rect& page) { return static_cast<float>(page.w) / kPageWidth; }
float ScaleY(const SDL_Rect& page) { return static_cast<float>(page.h) / kPageHeight; }

SDL_FPoint OnDevice(const SDL_Rect& page, PagePoint p) {
  return {page.x + (p.x + 0.5f) * ScaleX(page), page.y + (p.y + 0.5f) * ScaleY(page)};
}

float Ring(const SDL_Rect& page) {
  return std::max(kRingDevicePixels, kRingPagePixels * std::min(ScaleX(page), ScaleY(page)));
}

std::optional<float> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RodHandles> HandlesOf(const ValuesAt& values) {
  const std::optional<float> ya = Number(values.texts[0]), xb = Number(values.texts[1]);
  if (!values.rodLength || !ya || !xb) return std::nullopt;
  RodHandles h;
  h.length = *values.rodLength;
  h.a = {kCentreX, kCentreY - *ya};
  h.b = {kCentreX + *xb, kCentreY};
  h.hasP = values.apReached;
  const float ap = Number(values.texts[3]).value_or(0);
  const float t = h.length > 0 ? ap / h.length : 0;
  h.p = {h.a.x + t * (h.b.x - h.a.x), h.a.y + t * (h.b.y - h.a.y)};
  return h;
}

PagePoint PageAt(const SDL_Rect& page, int x, int y) {
  return {(static_cast<float>(x) + 0.5f - page.x) / ScaleX(page) - 0.5f,
          (static_cast<float>(y) + 0.5f - page.y) / ScaleY(page) - 0.5f};
}

std::optional<HandleName> HandleAt(const RodHandles& handles, const SDL_Rect& page, int x,
                                   int y) {
  const float reach = Ring(page) * kReachFactor;
  std::optional<HandleName> nearest;
  float best = 0;
  const auto look = [&](HandleName name, PagePoint p) {
    const SDL_FPoint d = OnDevice(page, p);
    const float dx = d.x - (static_cast<float>(x) + 0.5f), dy = d.y - (static_cast<float>(y) + 0.5f);
    const float squared = dx * dx + dy * dy;
    if (squared <= reach * reach && (!nearest || squared < best)) {  // the first of equals
      best = squared;
      nearest = name;
    }
  };
  // P first: at AP = 0 or L it stands on A or B, and is the one taken there.
  if (handles.hasP) look(HandleName::P, handles.p);
  look(HandleName::A, handles.a);
  look(HandleName::B, handles.b);
  return nearest;
}

ValueAsked HandleValue(HandleName handle, const RodHandles& handles, PagePoint at) {
  const auto whole = [](float v) { return TypedText(std::round(v)); };
  switch (handle) {
    case HandleName::A: return {Entry::YA, whole(kCentreY - at.y)};
    case HandleName::B: return {Entry::XB, whole(at.x - kCentreX)};
    case HandleName::P: break;
  }
  // Along the rod from A: the place's projection on it, within it, in tenths.
  const float dx = handles.b.x - handles.a.x, dy = handles.b.y - handles.a.y;
  const float along =
      handles.length > 0 ? ((at.x - handles.a.x) * dx + (at.y - handles.a.y) * dy) / handles.length
                         : 0;
  const float tenths = std::round(std::clamp(along, 0.0f, handles.length) * 10);
  // The tenth just below L where rounding passes it: the program takes no AP above L.
  float ap = tenths / 10;
  if (ap > handles.length) ap = std::floor(handles.length * 10) / 10;
  return {Entry::AP, TypedText(ap)};
}

void DrawHandles(SDL_Renderer* renderer, const SDL_Rect& page, const RodHandles& handles,
                 std::optional<HandleName> held) {
  const float r = Ring(page);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const auto ring = [&](HandleName name, PagePoint p) {
    const SDL_FPoint c = OnDevice(page, p);
    SDL_FPoint points[kSegments + 1];
    for (int i = 0; i <= kSegments; ++i) {
      const double angle = 2 * M_PI * i / kSegments;
      points[i] = {c.x + r * static_cast<float>(std::cos(angle)),
                   c.y + r * static_cast<float>(std::sin(angle))};
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, held == name ? kHeld : kFaint);
    SDL_RenderDrawLinesF(renderer, points, kSegments + 1);
  };
  ring(HandleName::A, handles.a);
  ring(HandleName::B, handles.b);
  if (handles.hasP) ring(HandleName::P, handles.p);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

}  // namespace vuk
