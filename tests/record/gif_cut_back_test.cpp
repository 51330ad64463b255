// A GIF cut back when the player goes back, the file's (giflib, on threads) and the one made
// in memory: the frames of a first path, a replay composed up to a frame, the GIF cut back
// there (with that frame added again or not) and carried on along a second path, byte for
// byte the GIF of a straight run of the path taken. The file's also when it was finished
// before going back, and the one in memory also when its size limit had cut the first path.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/common/pictures/gif_bytes.h"
#include "platform/record/gif_writer.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

struct Step {
  Page page;
  int delay;
};

// Frames of every size: a blank page, noise (a whole batch of its own), small changes that
// wait in a batch with others, nothing changed.
std::vector<Step> Path(unsigned seed) {
  std::vector<Step> steps;
  Page page;
  steps.push_back({page, 300});
  std::mt19937 random(seed);
  for (int i = 0; i < 6; ++i) {
    const int x = static_cast<int>(random() % 600), y = static_cast<int>(random() % 440);
    for (int dy = 0; dy < 30; ++dy) {
      for (int dx = 0; dx < 30; ++dx) page.at(x + dx, y + dy) = static_cast<std::uint8_t>(i + 1);
    }
    steps.push_back({page, 25});
  }
  for (auto& pixel : page.pixels) pixel = static_cast<std::uint8_t>(random() % 16);
  steps.push_back({page, 2});
  steps.push_back({page, 15});  // nothing changed
  page.at(3, 4) ^= 1;
  steps.push_back({page, 400});
  return steps;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Going back at frame `at` of `first` (kept before it; `again`: the replay's stretch ended
// in that frame's call, which is written again), then on along `second` from there.
struct Case {
  const char* name;
  std::size_t at;
  bool again;
  bool finishedFirst;  // the file was finished before going back (the held end)
};
const Case kCases[] = {
    {"back to a small frame in a batch", 4, true, false},
    {"back past a whole batch of noise", 3, true, false},
    {"back to the start", 0, false, false},
    {"back from the held end", 5, true, true},
    {"back from the held end to the start", 0, false, true},
    {"back after the last frame's call", 8, false, true},
};

// The path taken: `first` up to the frame gone back to, then `second` from it.
std::vector<Step> Taken(const std::vector<Step>& first, const std::vector<Step>& second,
                        const Case& c) {
  std::vector<Step> steps(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(c.at));
  steps.insert(steps.end(), second.begin() + static_cast<std::ptrdiff_t>(c.at), second.end());
  return steps;
}

// The replay composes the frames up to the one gone back to (it too when `again`): pages
// the second path shares with the first up to there.
template <typename Gif>
void GoBack(Gif& gif, const std::vector<Step>& second, const Case& c) {
  gif.ReplayBegins();
  for (std::size_t i = 0; i < c.at + (c.again ? 1 : 0); ++i) gif.Compose(second[i].page);
  gif.CutBack(static_cast<int>(c.at), c.again);
  if (c.again) gif.SetDelay(second[c.at].delay);
  for (std::size_t i = c.at + (c.again ? 1 : 0); i < second.size(); ++i) {
    gif.Add(second[i].page);
    gif.SetDelay(second[i].delay);
  }
}

TEST(GifCutBack, TheFilesGifGoesOnAsAStraightRunOfThePathTaken) {
  const std::vector<Step> first = Path(25);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Step> second = first;  // the same up to the frame gone back to, then another
    const std::vector<Step> other = Path(7);
    std::copy(other.begin() + static_cast<std::ptrdiff_t>(c.at) + 1, other.end(),
              second.begin() + static_cast<std::ptrdiff_t>(c.at) + 1);
    const ScratchDir dir;
    GifWriter gif;
    ASSERT_FALSE(gif.Open(dir.File("back.gif")).has_value());
    for (const Step& step : first) {
      gif.Add(step.page);
      gif.SetDelay(step.delay);
    }
    if (c.finishedFirst) {
      ASSERT_FALSE(gif.Finish().has_value());
    }
    GoBack(gif, second, c);
    ASSERT_FALSE(gif.Finish().has_value());

    GifWriter straight;
    ASSERT_FALSE(straight.Open(dir.File("straight.gif")).has_value());
    const std::vector<Step> taken = Taken(first, second, c);
    for (const Step& step : taken) {
      straight.Add(step.page);
      straight.SetDelay(step.delay);
    }
    ASSERT_FALSE(straight.Finish().has_value());
    EXPECT_EQ(gif.frames(), static_cast<int>(taken.size()));
    EXPECT_TRUE(ReadWhole(dir.File("back.gif")) == ReadWhole(dir.File("straight.gif")));
  }
}

TEST(GifCutBack, TheGifInMemoryGoesOnAsAStraightRunOfThePathTaken) {
  const std::vector<Step> first = Path(25);
  const auto straightBytes = [](const std::vector<Step>& steps, std::size_t limit) {
    GifBytes gif(limit);
    for (const Step& step : steps) {
      gif.Add(step.page);
      gif.SetDelay(step.delay);
    }
    return gif.Finish();
  };
  // Room for the first frames but not the noise: the first path was cut at its limit.
  const std::size_t tight =
      straightBytes({first.begin(), first.begin() + 7}, GifBytes::kNoLimit).size() + 2000;
  for (const std::size_t limit : {GifBytes::kNoLimit, tight}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (limit == tight ? ", the first path cut" : ""));
      if (limit == tight && c.at > 7) continue;  // gone back past the cut: nothing after it
      std::vector<Step> second = Path(7);
      std::copy(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(c.at) + 1,
                second.begin());
      if (limit == tight) second.resize(7);  // within the limit from there
      GifBytes gif(limit);
      for (const Step& step : first) {
        gif.Add(step.page);
        gif.SetDelay(step.delay);
      }
      EXPECT_EQ(gif.cut(), limit == tight);
      GoBack(gif, second, c);
      const std::vector<Step> taken = Taken(first, second, c);
      EXPECT_FALSE(gif.cut());
      EXPECT_EQ(gif.frames(), static_cast<int>(taken.size()));
      EXPECT_TRUE(gif.Finish() == straightBytes(taken, limit));
    }
  }
}

}  // namespace
}  // namespace vuk
