// The picture of the lesson before a change, kept to compare the new one with: drawn by the
// renderer faintly over the page's texture where it had something the page shown now has
// not, never into the page. Where the two pictures agree the page is seen as it is.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vuk {

class CompareLayer {
 public:
  CompareLayer() = default;
  CompareLayer(const CompareLayer&) = delete;
  CompareLayer& operator=(const CompareLayer&) = delete;
  ~CompareLayer() { Release(); }

  // The page's colour numbers as shown before the change.
  void Keep(const std::vector<std::uint8_t>& shown) { before_ = shown; made_.clear(); }
  bool kept() const { return !before_.empty(); }
  // Over `target`, the page's place, the kept picture where it differs from `now` and is not
  // the black of the background, in the palette `colours` (the texture's pixels, 0xRRGGBB).
  void Draw(SDL_Renderer* renderer, const SDL_Rect& target, const std::vector<std::uint8_t>& now,
            const std::array<Uint32, 16>& colours);
  // The texture goes before the renderer does.
  void Release();

 private:
  std::vector<std::uint8_t> before_;
  std::vector<std::uint8_t> made_;  // the page the texture was made against
  SDL_Texture* texture_ = nullptr;
};

}  // namespace vuk
