// Tests of the page filled at a fractional scale: what a change recomputes is what a whole
// fill gives, and the filter mixes colours only at the page pixels' edges.
#include "platform/window/page_fill.h"

#include <gtest/gtest.h>

#include <random>

#include "display/page.h"

namespace vuk {
namespace {

std::array<std::uint32_t, 16> Colours() {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb& c = kPalette[i];
    colours[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  }
  return colours;
}

// Random strokes and points on a page, as the sweeps draw them, with the spans they change.
void Scribble(std::vector<std::uint8_t>& page, std::vector<PageFill::Span>& changed,
              std::mt19937& random) {
  changed.assign(kPageHeight, {});
  for (int stroke = 0; stroke < 6; ++stroke) {
    const int y = static_cast<int>(random() % kPageHeight);
    const int x = static_cast<int>(random() % kPageWidth);
    const int n = 1 + static_cast<int>(random() % 40);
    const std::uint8_t colour = static_cast<std::uint8_t>(random() % 16);
    for (int i = 0; i < n && x + i < kPageWidth; ++i) {
      page[static_cast<std::size_t>(y) * kPageWidth + x + i] = colour;
      PageFill::Span& span = changed[static_cast<std::size_t>(y)];
      span = span.first < span.end ? PageFill::Span{std::min(span.first, x + i),
                                                    std::max(span.end, x + i + 1)}
                                   : PageFill::Span{x + i, x + i + 1};
    }
  }
}

TEST(PageFill, WhatAChangeRecomputesEqualsAWholeFillAtEverySize) {
  const struct {
    int w, h, prescale;
  } sizes[] = {{1066, 800, 3}, {1024, 768, 3}, {1440, 1080, 3}, {933, 700, 3},
               {2880, 2160, 5}, {1278, 959, 3}};
  const auto colours = Colours();
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    std::mt19937 random(size.w);
    std::vector<std::uint8_t> page(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0);
    PageFill kept, whole;
    kept.Resize(size.w, size.h, size.prescale);
    whole.Resize(size.w, size.h, size.prescale);
    kept.Update(page.data(), nullptr, colours);
    std::vector<PageFill::Span> changed;
    for (int frame = 0; frame < 20; ++frame) {
      Scribble(page, changed, random);
      const PageFill::Rows rows = kept.Update(page.data(), &changed, colours);
      EXPECT_LT(rows.first, rows.end);
      whole.Update(page.data(), nullptr, colours);
      const std::size_t n = static_cast<std::size_t>(size.w) * size.h;
      ASSERT_TRUE(std::equal(kept.pixels(), kept.pixels() + n, whole.pixels()))
          << "frame " << frame;
    }
    changed.assign(kPageHeight, {});
    const PageFill::Rows none = kept.Update(page.data(), &changed, colours);
    EXPECT_EQ(none.first, none.end) << "nothing changed, yet rows were recomputed";
  }
}

// A lone white pixel at 1.67 times (a projector's 1066 x 800): the screen pixels whose
// centres lie well inside it are white, the ones outside its square hold at most a blend.
TEST(PageFill, ALonePixelKeepsItsColourInsideItsSquare) {
  const auto colours = Colours();
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0);
  const int px = 300, py = 200;
  page[static_cast<std::size_t>(py) * kPageWidth + px] = 15;
  PageFill fill;
  fill.Resize(1066, 800, 3);
  fill.Update(page.data(), nullptr, colours);
  const double sx = 1066.0 / kPageWidth, sy = 800.0 / kPageHeight;
  int inside = 0, white = 0;
  for (int y = 0; y < fill.height(); ++y) {
    for (int x = 0; x < fill.width(); ++x) {
      const double cx = (x + 0.5) / sx, cy = (y + 0.5) / sy;
      const std::uint32_t rgb = fill.pixels()[static_cast<std::size_t>(y) * fill.width() + x];
      const bool in = cx >= px && cx < px + 1 && cy >= py && cy < py + 1;
      if (in) {
        ++inside;
        white += rgb == colours[15];
      } else if (cx < px - 0.5 || cx >= px + 1.5 || cy < py - 0.5 || cy >= py + 1.5) {
        EXPECT_EQ(rgb, colours[0]) << "lit far from the pixel at " << x << ", " << y;
      }
    }
  }
  EXPECT_GE(inside, 1);
  EXPECT_GE(white * 2, inside) << "fewer than half of the pixels inside are its full colour";
}

}  // namespace
}  // namespace vuk
