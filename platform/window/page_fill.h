// The page filled into a rectangle of the screen at a fractional scale, computed here rather
// than by the renderer: the page as if enlarged by the prescale (each pixel copied into a
// square), then reduced or enlarged the rest of the way with a linear filter, written at the
// screen's own size so that the renderer only copies it. Only the rows that a change of the
// page reaches are computed again, so a sweep's position costs the band it changed, not the
// whole screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vuk {

class PageFill {
 public:
  // The filled picture `w` x `h` of a page prescaled `prescale` times.
  void Resize(int w, int h, int prescale);

  // The columns [first, end) of one page row that changed (none when first >= end).
  struct Span {
    int first = 0, end = 0;
  };
  // Computes again the screen pixels that the changed page pixels reach, from `page` (its
  // 640 x 480 colour numbers), `changed` (one span per page row, 480 of them, or none for the
  // whole page) and `colours` (the palette as 0xAARRGGBB); gives the screen rows touched as
  // [first, end).
  struct Rows {
    int first = 0, end = 0;
  };
  Rows Update(const std::uint8_t* page, const std::vector<Span>* changed,
              const std::array<std::uint32_t, 16>& colours);

  int width() const { return w_; }
  int height() const { return h_; }
  const std::uint32_t* pixels() const { return pixels_.data(); }

 private:
  // For one screen column or row: the two page pixels the filter mixes and the weight of the
  // second, in 256ths.
  struct Tap {
    int first = 0, second = 0, weight = 0;
  };
  static std::vector<Tap> Taps(int screen, int page, int prescale);
  static Span Reaching(const std::vector<Tap>& taps, Span page);

  int w_ = 0, h_ = 0;
  std::vector<Tap> columns_, rows_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace vuk
