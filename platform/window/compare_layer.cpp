#include "platform/window/compare_layer.h"

#include <cstring>

#include "display/page.h"

namespace vuk {
namespace {

// Faint enough that the new lesson is read first, plain enough to be seen on black.
constexpr Uint8 kLayerAlpha = 110;

}  // namespace

void CompareLayer::Draw(SDL_Renderer* renderer, const SDL_Rect& target,
                        const std::vector<std::uint8_t>& now,
                        const std::array<Uint32, 16>& colours) {
  if (before_.size() != now.size()) return;
  if (texture_ == nullptr) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kPageWidth, kPageHeight);
    if (texture_ == nullptr) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture_, kLayerAlpha);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    made_.clear();
  }
  // Made again only when the page shown has changed since (a sweep moves on under it).
  if (made_ != now) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kPageHeight; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(pixels) +
                                            static_cast<long>(y) * pitch);
      const std::size_t at = static_cast<std::size_t>(y) * kPageWidth;
      for (int x = 0; x < kPageWidth; ++x) {
        const std::uint8_t old = before_[at + x];
        row[x] = old != now[at + x] && old != 0 ? 0xFF000000u | (colours[old & 15] & 0xFFFFFFu)
                                                : 0u;
      }
    }
    SDL_UnlockTexture(texture_);
    made_ = now;
  }
  SDL_RenderCopy(renderer, texture_, nullptr, &target);
}

void CompareLayer::Release() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  made_.clear();
}

}  // namespace vuk
