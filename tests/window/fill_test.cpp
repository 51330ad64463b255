// The window on the screens of a classroom, each an Xvfb of its own: full screen filled by
// the page at 1280 x 800 and 1024 x 768 (its picture, averaged back down, the headless
// shot) and a window resized to a fractional scale likewise, --sharp and --fullscreen
// --scale at exact whole-number scales, the screen chosen
// with --screen, WM_NAME in Latin-1, and the starting terminal left as it was.
#include <pty.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/record/shots.h"
#include "platform/window/view.h"
#include "support/run_vuk.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kTimeout{15000};

// The projector's screens.
struct Screen {
  int w, h;
};

std::string Named(const Screen& s) { return std::to_string(s.w) + " x " + std::to_string(s.h); }

// The headless shot of the introduction and, to tell a near miss from the right picture,
// the one of the entry of YA after it.
std::vector<ShotImage> Shots(const ScratchDir& dir) {
  RunVuk(dir, {"--headless", "--keys", "x", "--shots", "h"});
  std::vector<ShotImage> shots;
  for (const std::string& name : FilesIn(dir.File("h"))) {
    if (auto shot = ReadShot(dir.File("h/" + name))) shots.push_back(std::move(*shot));
  }
  return shots;
}

// The mean absolute difference, over every colour channel, between `shot` and the window's
// `rect` of `pixels` averaged down to the page's size: each page pixel the mean of the
// window pixels whose centres fall in it. Only the page's rows above its bottom
// `skippedRows` device rows are compared (where a full screen without side strips shows its
// guidance at waits).
double MeanDifference(const std::vector<std::uint32_t>& pixels, int w, const ViewRect& rect,
                      const ShotImage& shot, int skippedRows = 0) {
  std::vector<double> sums(static_cast<std::size_t>(kPageWidth) * kPageHeight * 4, 0.0);
  const int pageRows = (rect.h - skippedRows) * kPageHeight / rect.h;
  for (int y = 0; y < rect.h; ++y) {
    const int py = (2 * y + 1) * kPageHeight / (2 * rect.h);
    for (int x = 0; x < rect.w; ++x) {
      const int px = (2 * x + 1) * kPageWidth / (2 * rect.w);
      const std::uint32_t rgb = pixels[static_cast<std::size_t>(rect.y + y) * w + rect.x + x];
      double* sum = &sums[(static_cast<std::size_t>(py) * kPageWidth + px) * 4];
      sum[0] += rgb >> 16 & 0xFF;
      sum[1] += rgb >> 8 & 0xFF;
      sum[2] += rgb & 0xFF;
      sum[3] += 1;
    }
  }
  double total = 0;
  const std::size_t compared = static_cast<std::size_t>(pageRows) * kPageWidth;
  for (std::size_t i = 0; i < compared; ++i) {
    const Rgb& c = kPalette[shot.pixels[i] & 15];
    const double* sum = &sums[i * 4];
    if (sum[3] == 0) return 255;  // a page pixel that covers no window pixel: not filled
    total += std::abs(sum[0] / sum[3] - c.r) + std::abs(sum[1] / sum[3] - c.g) +
             std::abs(sum[2] / sum[3] - c.b);
  }
  return total / (static_cast<double>(compared) * 3);
}

// The lit pixels of `pixels` outside `rect`: the border must be black.
std::size_t LitOutside(const std::vector<std::uint32_t>& pixels, int w, int h,
                       const ViewRect& rect) {
  std::size_t lit = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
      lit += !inside && pixels[static_cast<std::size_t>(y) * w + x] != 0;
    }
  }
  return lit;
}

// Captures the window until it is `screen` large and its `page` rectangle, averaged down, is
// within the floor of a filtered picture of `shot` (the introduction once drawn); gives that
// difference, with the last capture.
double FilledDifference(const VirtualDisplay& x, Window window, const Screen& screen,
                        const ViewRect& page, const ShotImage& shot,
                        std::vector<std::uint32_t>& pixels, int& w, int& h,
                        int skippedRows = 0) {
  double same = 255;
  for (const auto end = Clock::now() + kTimeout; Clock::now() < end && same >= 4;) {
    pixels = x.Capture(window, w, h);
    if (w == screen.w && h == screen.h) same = MeanDifference(pixels, w, page, shot, skippedRows);
    std::this_thread::sleep_for(milliseconds(20));
  }
  return same;
}

class Classroom : public ::testing::Test {
 protected:
  // The program on a screen of its own, its window once mapped.
  std::unique_ptr<WindowRun> Start(const VirtualDisplay& x, const std::vector<std::string>& args,
                                   Window& window) {
    auto run = std::make_unique<WindowRun>(x.Environment(), dir_, args);
    const std::optional<Window> found = x.FindWindow("vuk", kTimeout);
    EXPECT_TRUE(found) << "no window; stderr: " << run->Err();
    window = found.value_or(0);
    return run;
  }

  const ScratchDir dir_;
};

// Where the filled page must be: the largest 4:3 rectangle in whole pixels, centred.
const struct {
  Screen screen;
  ViewRect page;
} kFilled[] = {
    {{1280, 800}, {107, 0, 1066, 800}},
    {{1024, 768}, {0, 0, 1024, 768}},
};

TEST_F(Classroom, FullScreenIsFilledByThePageWhoseFilteredPictureIsTheHeadlessShot) {
  const std::vector<ShotImage> shots = Shots(dir_);
  ASSERT_EQ(shots.size(), 2u);
  for (const auto& c : kFilled) {
    SCOPED_TRACE(Named(c.screen));
    const VirtualDisplay x(c.screen.w, c.screen.h);
    if (!x.problem().empty()) GTEST_SKIP() << x.problem();
    Window window = 0;
    auto run = Start(x, {"--fullscreen"}, window);
    ASSERT_NE(window, 0u);
    EXPECT_GE(std::max(c.page.h * 100 / c.screen.h, c.page.w * 100 / c.screen.w), 95);
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    // Neither screen has room for side strips: the guidance is a band over the page's bottom
    // at the introduction's wait, at most 4 lines of 36 rows and its margins.
    constexpr int kBandRows = 160;
    const double same =
        FilledDifference(x, window, c.screen, c.page, shots[0], pixels, w, h, kBandRows);
    ASSERT_EQ(w, c.screen.w);
    ASSERT_EQ(h, c.screen.h);
    const double other = MeanDifference(pixels, w, c.page, shots[1], kBandRows);
    std::printf("  %s: mean difference %.2f from the shot, %.2f from another page's\n",
                Named(c.screen).c_str(), same, other);
    EXPECT_LT(same, 4) << "the filled picture averaged down is not the shot";
    EXPECT_GT(other, 2 * same) << "the shot of another page is as close";
    EXPECT_EQ(LitOutside(pixels, w, h, c.page), 0u) << "the border is not black";
    // Filtered, not repeated: at 1.6 or 1.67 times a nearest-neighbour enlargement would
    // give only palette colours; the linear filter's blends are between them.
    std::size_t blended = 0;
    for (std::uint32_t rgb : pixels) {
      bool palette = false;
      for (const Rgb& p : kPalette) {
        palette = palette || rgb == (std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
      }
      blended += !palette;
    }
    EXPECT_GT(blended, 1000u) << "no filtered pixel: the page was only repeated";
    x.Close(window);
    EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
    EXPECT_EQ(run->Err(), "");
  }
}

// A window resized by the user to a fractional scale is filled the same way.
TEST_F(Classroom, AResizedWindowIsFilledAtAFractionalScale) {
  const std::vector<ShotImage> shots = Shots(dir_);
  ASSERT_EQ(shots.size(), 2u);
  const VirtualDisplay x(1280, 800);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  Window window = 0;
  auto run = Start(x, {"--scale", "1"}, window);
  ASSERT_NE(window, 0u);
  // The introduction on screen at the page's own size first: the window is then the
  // program's, which takes the resize as a user's.
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> seen;
  for (const auto end = Clock::now() + kTimeout; Clock::now() < end && seen != shots[0].pixels;) {
    pixels = x.Capture(window, w, h);
    seen = PageSeen(pixels, w, h, 1);
    std::this_thread::sleep_for(milliseconds(20));
  }
  ASSERT_TRUE(seen == shots[0].pixels) << "the introduction never came at scale 1";
  x.Resize(window, 1100, 700);  // 1.46: the page 933 x 700, filtered up from its own size
  const ViewRect page{83, 0, 933, 700};
  const double same = FilledDifference(x, window, {1100, 700}, page, shots[0], pixels, w, h);
  ASSERT_EQ(w, 1100);
  ASSERT_EQ(h, 700);
  EXPECT_LT(same, 4);
  EXPECT_GT(MeanDifference(pixels, w, page, shots[1]), 2 * same);
  EXPECT_EQ(LitOutside(pixels, w, h, page), 0u) << "the border is not black";
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// --sharp, and --scale in full screen, keep whole-number scales, exact squares of the
// page's pixels letterboxed in black; a scale that does not fit the screen is reduced with
// the same line as for a window.
TEST_F(Classroom, SharpAndAScaleInFullScreenShowTheExactPageAtAWholeScale) {
  const std::vector<ShotImage> shots = Shots(dir_);
  ASSERT_FALSE(shots.empty());
  const struct {
    std::vector<std::string> args;
    Screen screen;
    std::string err;
  } cases[] = {
      {{"--fullscreen", "--sharp"}, {1280, 800}, ""},
      {{"--fullscreen", "--sharp"}, {1024, 768}, ""},
      {{"--fullscreen", "--scale", "1"}, {1280, 800}, ""},
      {{"--fullscreen", "--scale", "2"}, {1024, 768},
       "vuk: --scale 2 does not fit the screen (1024 x 768): scale 1 is used\n"},
      {{"--fullscreen", "--scale", "2"}, {1920, 1080}, ""},
      {{"--sharp"}, {1280, 800}, ""},  // the window at its own size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 1] + " on " + Named(c.screen));
    const VirtualDisplay x(c.screen.w, c.screen.h);
    if (!x.problem().empty()) GTEST_SKIP() << x.problem();
    Window window = 0;
    auto run = Start(x, c.args, window);
    ASSERT_NE(window, 0u);
    const int scale = c.screen.h >= 1080 ? 2 : 1;
    int w = 0, h = 0;
    std::vector<std::uint8_t> seen;
    for (const auto end = Clock::now() + kTimeout; Clock::now() < end && seen != shots[0].pixels;) {
      const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
      seen = PageSeen(pixels, w, h, scale);
      std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_TRUE(seen == shots[0].pixels) << "not the exact page at scale " << scale;
    if (c.args[0] == "--fullscreen") {
      EXPECT_EQ(w, c.screen.w);
      EXPECT_EQ(h, c.screen.h);
    }
    x.Close(window);
    EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
    EXPECT_EQ(run->Err(), c.err);
  }
}

TEST_F(Classroom, AScreenThatIsNotThereIsOneLineListingTheScreensWithStatus2) {
  const VirtualDisplay x(1280, 800);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  WindowRun missing(x.Environment(), dir_, {"--screen", "2", "--state", "state.json"});
  EXPECT_EQ(missing.Wait(kTimeout), std::optional<int>(2));
  EXPECT_EQ(missing.Err(),
            "vuk: --screen 2: there is no such screen; the one screen is 1 (1280 x 800 at 0, 0)\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("state.json"))) << "nothing runs";

  Window window = 0;
  auto run = Start(x, {"--screen", "1", "--fullscreen"}, window);
  ASSERT_NE(window, 0u);
  int w = 0, h = 0;
  x.Capture(window, w, h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 800);
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// The lit pixels of the columns [x0, x1) of `pixels`, and a digest of them, to tell one text
// from another.
struct Strip {
  std::size_t lit = 0;
  std::size_t digest = 0;
};
Strip StripOf(const std::vector<std::uint32_t>& pixels, int w, int h, int x0, int x1) {
  Strip strip;
  for (int y = 0; y < h; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (pixels[static_cast<std::size_t>(y) * w + x] == 0) continue;
      ++strip.lit;
      strip.digest = strip.digest * 1000003u + static_cast<std::size_t>(y) * w + x;
    }
  }
  return strip;
}

// Full screen on a 16:9 projector: the guidance in the strips beside the page (240 pixels
// each at 1920 x 1080) at an entry, a sweep's wait and the end of --hold, each different;
// the page between them the headless picture filled.
TEST_F(Classroom, AWideFullScreenSaysWhatToDoBesideThePage) {
  const VirtualDisplay x(1920, 1080);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const Screen screen{1920, 1080};
  const ViewRect page{240, 0, 1440, 1080};
  const auto shotsOf = [&](const std::string& keys) {
    std::filesystem::remove_all(dir_.File("h"));
    RunVuk(dir_, {"--headless", "--keys", keys, "--shots", "h"});
    std::vector<ShotImage> shots;
    for (const std::string& name : FilesIn(dir_.File("h"))) {
      if (auto shot = ReadShot(dir_.File("h/" + name))) shots.push_back(std::move(*shot));
    }
    return shots;
  };
  const ShotImage stepEntry = shotsOf("x200\n60\n").back();
  const ShotImage base1 = shotsOf("x200\n60\n5\n").back();
  const ShotImage end = shotsOf(ReadFile(VUK_SOURCE_DIR "/examples/suggested.keys")).back();
  std::vector<Strip> seen;
  // Once the title says the moment has come and the left strip has new words (a sparse page
  // is near a black one, or the one before, on average): the page is then the shot filled.
  const auto look = [&](Window window, const std::string& title, const ShotImage& shot,
                        const char* what) {
    SCOPED_TRACE(what);
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    Strip left;
    const auto isNew = [&] {
      return left.lit > 300 && std::none_of(seen.begin(), seen.end(), [&](const Strip& before) {
               return before.digest == left.digest;
             });
    };
    for (const auto until = Clock::now() + kTimeout; Clock::now() < until;) {
      pixels = x.Capture(window, w, h);
      left = StripOf(pixels, w, h, 0, page.x);
      if (x.Title(window).value_or("").starts_with(title) && isNew()) break;
      std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_TRUE(isNew()) << "no new guidance in the left strip (" << left.lit << " lit)";
    EXPECT_LT(FilledDifference(x, window, screen, page, shot, pixels, w, h), 4)
        << "the page is not the headless picture filled";
    seen.push_back(left);
  };
  {
    Window window = 0;
    auto run = Start(x, {"--fullscreen", "--lesson", "200,60,,"}, window);
    ASSERT_NE(window, 0u);
    x.Focus(window);
    ASSERT_TRUE(x.Key("space"));
    look(window, "vuk \xC2\xB7 STEP", stepEntry, "the entry of STEP");
    ASSERT_TRUE(x.Type("5\n"));
    look(window, "vuk \xC2\xB7 base 1/", base1, "the first wait of the fixed centrode");
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
    EXPECT_GT(StripOf(pixels, w, h, page.x + page.w, w).lit, 300u) << "no numbers on the right";
    x.Close(window);
    EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
  }
  Window window = 0;
  auto run = Start(x, {"--fullscreen", "--lesson", "200,60,5,100", "--auto", "0"}, window);
  ASSERT_NE(window, 0u);
  const std::string held = "vuk \xC2\xB7 fine \xC2\xB7 un tasto chiude la finestra";
  ASSERT_EQ(x.WaitForTitle(window, held, kTimeout), held) << "--lesson holds the end";
  look(window, held, end, "the end, held");
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// Older X readers take the title from WM_NAME, whose type STRING is Latin-1.
TEST_F(Classroom, WmNameHoldsTheTitleInTheLatin1ItDeclares) {
  const VirtualDisplay x(1024, 768);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  Window window = 0;
  auto run = Start(x, {}, window);
  ASSERT_NE(window, 0u);
  const std::string utf8 = "vuk \xC2\xB7 introduzione \xC2\xB7 un tasto per proseguire";
  EXPECT_EQ(x.WaitForTitle(window, utf8, kTimeout), utf8);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(x.x(), window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &left, &data),
            Success);
  const std::string name = data != nullptr ? std::string(reinterpret_cast<char*>(data), count) : "";
  if (data != nullptr) XFree(data);
  EXPECT_EQ(type, XA_STRING);
  EXPECT_EQ(name, "vuk \xB7 introduzione \xB7 un tasto per proseguire");
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// The terminal the window is started from is the user's (with ./run's build output above):
// the window writes nothing there, neither when it opens nor when it goes, but the lines
// it has to say on standard error.
TEST_F(Classroom, TheTerminalItWasStartedFromIsLeftAsItWas) {
  const VirtualDisplay x(1280, 800);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const struct {
    std::vector<std::string> args;
    std::string said;  // all the terminal receives
  } cases[] = {
      {{"--scale", "1"}, ""},
      {{"--scale", "16"}, "vuk: --scale 16 does not fit the screen (1280 x 800): scale 1 is used\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    int master = -1, terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    std::vector<std::string> env = x.Environment();
    env.push_back("TERM=xterm");
    WindowRun run(env, dir_, c.args, terminal, terminal);
    close(terminal);
    const std::optional<Window> window = x.FindWindow("vuk", kTimeout);
    ASSERT_TRUE(window);
    std::this_thread::sleep_for(milliseconds(300));  // the page has started
    x.Close(*window);
    EXPECT_EQ(run.Wait(kTimeout), std::optional<int>(0));
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(master);
    EXPECT_EQ(text, c.said);
  }
}

}  // namespace
}  // namespace vuk
