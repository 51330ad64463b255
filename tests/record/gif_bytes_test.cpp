// The GIF made in memory (the web page's) against the headless GIF writer's (giflib) over the
// same pages, both read back with giflib: the same screen, colours, loop and frames (their
// rectangles, delays and pixels), through a page of noise that fills the LZW table many
// times, a frame with nothing changed and a change in the last pixel; and a GIF cut short
// at its size limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/common/pictures/gif_bytes.h"
#include "platform/record/gif_writer.h"
#include "support/gif_read.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

struct Step {
  Page page;
  int delay;
};

std::vector<Step> Pages() {
  std::vector<Step> steps;
  Page page;
  steps.push_back({page, 300});
  std::mt19937 random(25);
  for (auto& pixel : page.pixels) pixel = static_cast<std::uint8_t>(random() % 16);
  steps.push_back({page, 0});  // below the shortest delay
  for (int y = 100; y < 140; ++y) {
    for (int x = 200; x < 203; ++x) page.at(x, y) = 15;
  }
  steps.push_back({page, 25});
  steps.push_back({page, 70000});  // nothing changed; beyond the longest delay
  page.at(kPageWidth - 1, kPageHeight - 1) ^= 1;
  steps.push_back({page, 2});
  // Long runs of one colour: the longest strings the table can hold.
  for (auto& pixel : page.pixels) pixel = 9;
  steps.push_back({page, 400});
  return steps;
}

std::vector<std::uint8_t> InMemory(const std::vector<Step>& steps, std::size_t limit,
                                   int* frames = nullptr) {
  GifBytes gif(limit);
  for (const Step& step : steps) {
    gif.Add(step.page);
    gif.SetDelay(step.delay);
  }
  if (frames != nullptr) *frames = gif.frames();
  return gif.Finish();
}

std::string Write(const ScratchDir& dir, const std::string& name,
                  const std::vector<std::uint8_t>& bytes) {
  const std::string path = dir.File(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

TEST(GifBytes, MatchesTheHeadlessWriterFrameForFrame) {
  const ScratchDir dir;
  const std::vector<Step> steps = Pages();
  GifWriter writer;
  ASSERT_FALSE(writer.Open(dir.File("giflib.gif")).has_value());
  for (const Step& step : steps) {
    writer.Add(step.page);
    writer.SetDelay(step.delay);
  }
  ASSERT_FALSE(writer.Finish().has_value());
  const auto expected = ReadGif(dir.File("giflib.gif"));
  const auto actual = ReadGif(Write(dir, "memory.gif", InMemory(steps, GifBytes::kNoLimit)));
  ASSERT_TRUE(expected && actual);
  EXPECT_EQ(actual->width, expected->width);
  EXPECT_EQ(actual->height, expected->height);
  EXPECT_EQ(actual->palette, expected->palette);
  EXPECT_EQ(actual->loops, expected->loops);
  ASSERT_EQ(actual->frames.size(), steps.size());
  ASSERT_EQ(expected->frames.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const GifFrame& a = actual->frames[i];
    const GifFrame& e = expected->frames[i];
    EXPECT_EQ(std::vector<int>({a.x, a.y, a.w, a.h, a.delay, a.disposal}),
              std::vector<int>({e.x, e.y, e.w, e.h, e.delay, e.disposal}))
        << "frame " << i;
    EXPECT_EQ(a.transparent, e.transparent) << "frame " << i;
    EXPECT_TRUE(a.pixels == e.pixels) << "frame " << i;
  }
}

TEST(GifBytes, AGifPastItsLimitKeepsTheFramesBeforeIt) {
  const ScratchDir dir;
  const std::vector<Step> steps = Pages();
  // Room for the blank page's frame but not for the page of noise.
  const std::size_t limit = InMemory({steps[0]}, GifBytes::kNoLimit).size() + 1000;
  int frames = 0;
  const std::vector<std::uint8_t> bytes = InMemory(steps, limit, &frames);
  EXPECT_LE(bytes.size(), limit);
  EXPECT_EQ(frames, 1);
  const auto read = ReadGif(Write(dir, "cut.gif", bytes));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->frames.size(), 1u);
  EXPECT_EQ(read->frames[0].delay, 300);
}

}  // namespace
}  // namespace vuk
