// End-to-end tests of the window on an Xvfb of their own: the pages shown at the key waits of
// a whole run typed with xdotool, pixel for pixel the headless shots of the same keys; the
// title at each moment; the English lesson and title; --auto and the GIF of its run; the
// error stop's wait; full screen, resizing and a scale too large for the screen; a key script
// first; the keys of a script left unused; --at; no display at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/record/shots.h"
#include "support/gif_read.h"
#include "support/picture_diff.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kShowTimeout{15000};  // for a page to be on screen
constexpr milliseconds kEndTimeout{15000};   // for the program to end

class WindowOnXvfb : public XvfbTest {
 protected:
  // Starts the program in the window and gives its window, once mapped and focused.
  std::unique_ptr<WindowRun> Start(const std::vector<std::string>& args, Window& window) {
    auto run = std::make_unique<WindowRun>(Xvfb().Environment(), dir_, args);
    const std::optional<Window> found = Xvfb().FindWindow("vuk", kShowTimeout);
    EXPECT_TRUE(found) << "no window titled vuk appeared; stderr: " << run->Err();
    if (found) {
      window = *found;
      Xvfb().Focus(window);
    }
    return run;
  }

  // The headless shots of `keys` (with `more` options), read back.
  std::vector<ShotImage> HeadlessShots(const std::string& keys,
                                       const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--headless", "--keys", keys, "--shots", "h"};
    args.insert(args.end(), more.begin(), more.end());
    const RunResult headless = RunVuk(dir_, args);
    std::vector<ShotImage> shots;
    for (const std::string& name : FilesIn(dir_.File("h"))) {
      if (auto shot = ReadShot(dir_.File("h/" + name))) shots.push_back(std::move(*shot));
    }
    return shots;
  }

  // The window's run wrote as many shots into w/ as `shots` has, its last one the same.
  void ExpectLastShot(const std::vector<ShotImage>& shots, const std::string& what) {
    const std::vector<std::string> names = FilesIn(dir_.File("w"));
    ASSERT_EQ(names.size(), shots.size()) << what;
    const std::optional<ShotImage> last = ReadShot(dir_.File("w/" + names.back()));
    ASSERT_TRUE(last) << what;
    EXPECT_TRUE(last->pixels == shots.back().pixels) << what;
  }

  // Waits until the window shows `expected` (scaled by `scale`, centred); on a timeout the
  // page last seen and its diff (picture_diff.h) are kept for a look.
  void ExpectShown(Window window, const ShotImage& expected, int scale, const std::string& what) {
    std::vector<std::uint8_t> seen;
    const auto end = Clock::now() + kShowTimeout;
    do {
      int w = 0, h = 0;
      const std::vector<std::uint32_t> pixels = Xvfb().Capture(window, w, h);
      seen = PageSeen(pixels, w, h, scale);
      if (seen == expected.pixels) return;
      std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < end);
    Page actual;
    for (std::size_t i = 0; i < seen.size() && i < actual.pixels.size(); ++i) {
      actual.pixels[i] = seen[i] == kNoColour ? 13 : seen[i];
    }
    const auto at = [](const std::vector<std::uint8_t>& pixels, int x, int y) {
      const std::size_t i = static_cast<std::size_t>(y) * kPageWidth + x;
      return i < pixels.size() ? pixels[i] : kNoColour;
    };
    const PictureDiff diff = DiffPicture(
        kPageWidth, kPageHeight,
        [&](int x, int y) {
          const Rgb& c = kPalette[at(expected.pixels, x, y) & 15];
          return Rgb8{c.r, c.g, c.b};
        },
        [&](int x, int y) { return at(seen, x, y) != at(expected.pixels, x, y); });
    const std::string kept = MakeTemporaryFolder("vuk-window");
    WritePagePng(actual, kept + "/shown.png");
    WriteRgbPng(kept + "/diff.png", kPageWidth, kPageHeight, diff.picture);
    ADD_FAILURE() << what << ": the window does not show the headless shot ("
                  << diff.wrongPixels << " pixels differ); what it showed and the diff "
                  << "(wrong pixels magenta, framed in yellow) are in " << kept;
  }

  const ScratchDir dir_;
};

TEST_F(WindowOnXvfb, SuggestedRunShowsTheHeadlessPicturesAtTheKeyWaits) {
  // Shot 1 is the introduction, the next ones the positions of the fixed centrode, then those
  // of the moving centrode, and the last one the final picture.
  using namespace suggested;
  const Keys keys = ReadKeys();
  const std::vector<ShotImage> shots = HeadlessShots(keys.all());
  ASSERT_EQ(shots.size(), std::size_t{kShots});
  const auto shot = [&](int number) { return shots[number - 1]; };
  // The page while the entry of AP waits (the final shot of keys that end there). The
  // ellipsograph's PollKey takes a key typed ahead, so AP is typed once its entry is shown.
  const std::string toAp = keys.introduction + keys.ya + keys.xb + keys.step + keys.sweeps;
  const ShotImage apEntry = HeadlessShots(toAp).back();
  constexpr int kScale = 2;
  Window window = 0;
  auto run = Start({"--scale", "2", "--hold"}, window);
  ASSERT_NE(window, 0u);

  const auto& x = Xvfb();
  ExpectShown(window, shot(1), kScale, "the introduction");
  ASSERT_TRUE(x.Type(keys.introduction + keys.ya + keys.xb + keys.step));
  ExpectShown(window, shot(2), kScale, "the first fixed-centrode position");
  const struct {
    int shot;
    const char* what;
  } looks[] = {
      {1 + kLastFixedShot / 2, "a fixed-centrode position half way"},
      {kLastFixedShot + 1, "the first moving-centrode position"},
      {kLastMovingShot, "the last moving-centrode position"},
  };
  std::size_t typed = 0;  // the keys of the sweeps typed so far: shot n waits for key n - 2
  for (const auto& look : looks) {
    const auto upTo = static_cast<std::size_t>(look.shot - 2);
    ASSERT_TRUE(x.Type(keys.sweeps.substr(typed, upTo - typed)));
    typed = upTo;
    ExpectShown(window, shot(look.shot), kScale, look.what);
  }
  ASSERT_TRUE(x.Type(keys.sweeps.substr(typed)));
  ExpectShown(window, apEntry, kScale, "the entry of AP");
  ASSERT_TRUE(x.Type(keys.ap));
  // --hold keeps the final picture until a key.
  ExpectShown(window, shot(kFinalShot), kScale, "the final picture, held");
  EXPECT_FALSE(run->Wait(milliseconds(200))) << "ended without waiting for the key of --hold";
  ASSERT_TRUE(x.Key("space"));
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
  EXPECT_EQ(run->Err(), "");
  EXPECT_EQ(run->Out(), "") << "standard output is no terminal: nothing is written";
}

// The titles of the window, as the lesson goes.
const std::string kDot = " \xC2\xB7 ";
std::string Waiting(const std::string& what) {
  return "vuk" + kDot + what + kDot + "un tasto per proseguire";
}
std::string Typing(const std::string& entry) {
  return "vuk" + kDot + entry + ": scrivi il numero e premi Invio";
}
// A sweep's key wait of the suggested values, with the numbers of the moment after it: the
// rod's angle θ = ANG + T and the instantaneous centre (on the rod in the rulletta, where
// the guides turn by T about the entered rod), worked out here from the rod drawn, then
// θ's definition.
std::string Position(const std::string& sweep, int position, int positions) {
  const float L = static_cast<float>(std::sqrt(60.0L * 60 + 200.0L * 200));
  const float ANG = static_cast<float>(std::atan(60.0L / 200));
  float T = ANG;
  for (int k = 1; k < position; ++k) T = static_cast<float>(static_cast<long double>(T) + 0.05f);
  const auto d = [](long double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(static_cast<float>(v)));
    std::string s = text;
    for (char& c : s) c = c == '.' ? ',' : c;
    return s;
  };
  const long double t = T, l = L, ang = ANG, theta = ang + t;
  const long double degrees = std::fmod(theta * 180 / 3.14159265358979323846L, 360.0L);
  std::string numbers = "\xCE\xB8 = " + d(degrees) + "\xC2\xB0, ";
  if (sweep == "base") {
    numbers += "centro istantaneo (" + d(std::sin(theta) * l) + "; " + d(std::cos(theta) * l) + ")";
  } else {
    // The centre seen from the rod: B's x and A's y less those of the guides' crossing.
    numbers += "centro istantaneo sull'asta (" + d(std::sin(theta) * std::cos(t) * l) + "; " +
               d(std::cos(theta) * std::cos(t) * l) + ")";
  }
  return Waiting(sweep + " " + std::to_string(position) + "/" + std::to_string(positions)) +
         kDot + numbers + kDot + "\xCE\xB8: angolo dell'asta dalla guida verticale, ANG + T";
}

TEST_F(WindowOnXvfb, TheTitleSaysWhereTheLessonIsAndWhatItWaitsFor) {
  using namespace suggested;
  const Keys keys = ReadKeys();
  Window window = 0;
  auto run = Start({"--scale", "1", "--hold"}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  const auto expectTitle = [&](const std::string& title) {
    EXPECT_EQ(x.WaitForTitle(window, title, kShowTimeout), title);
  };
  expectTitle(Waiting("introduzione"));
  ASSERT_TRUE(x.Type(keys.introduction));
  expectTitle(Typing("YA"));
  ASSERT_TRUE(x.Type(keys.ya + keys.xb));
  expectTitle(Typing("STEP"));
  ASSERT_TRUE(x.Type(keys.step));
  expectTitle(Position("base", 1, kFixedPositions));
  ASSERT_TRUE(x.Type(keys.sweeps.substr(0, 11)));
  expectTitle(Position("base", 12, kFixedPositions));
  ASSERT_TRUE(x.Type(keys.sweeps.substr(11, kFixedPositions - 11)));
  expectTitle(Position("rulletta", 1, kMovingPositions));
  ASSERT_TRUE(x.Type(keys.sweeps.substr(kFixedPositions)));
  expectTitle(Typing("AP"));
  ASSERT_TRUE(x.Type(keys.ap));
  // The ellipsograph's positions go by; the hold says how it ends.
  expectTitle("vuk" + kDot + "fine" + kDot + "un tasto chiude la finestra");
  ASSERT_TRUE(x.Key("space"));
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, TheEnglishLessonShowsTheHeadlessEnglishPagesUnderAnEnglishTitle) {
  const std::vector<ShotImage> shots = HeadlessShots("x200\n60\n5\n", {"--lang", "en"});
  ASSERT_GE(shots.size(), 2u);
  Window window = 0;
  auto run = Start({"--scale", "1", "--lang", "en"}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  const std::string introduction = "vuk" + kDot + "introduction" + kDot + "press a key to go on";
  EXPECT_EQ(x.WaitForTitle(window, introduction, kShowTimeout), introduction);
  ExpectShown(window, shots[0], 1, "the English introduction");
  ASSERT_TRUE(x.Type("x200\n60\n5\n"));
  const std::string first = "vuk" + kDot + "fixed centrode 1/" +
                            std::to_string(suggested::kFixedPositions) + kDot +
                            "press a key to go on" + kDot +
                            "\xCE\xB8 = 33.4\xC2\xB0, instantaneous centre (114.9, 174.3)" +
                            kDot + "\xCE\xB8: the rod's angle from the vertical guide, ANG + T";
  EXPECT_EQ(x.WaitForTitle(window, first, kShowTimeout), first);
  ExpectShown(window, shots[1], 1, "the first fixed-centrode position in English");
  x.Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

// The languages added from their files: the headless introduction under the title in the
// language's words, its accented letters and all.
TEST_F(WindowOnXvfb, EachLanguageShowsItsHeadlessIntroductionUnderItsTitle) {
  const struct {
    const char* code;
    const char* title;
  } languages[] = {
      {"de", "Einf\xC3\xBChrung \xC2\xB7 weiter mit einer Taste"},
      {"fr", "introduction \xC2\xB7 une touche pour continuer"},
      {"es", "introducci\xC3\xB3n \xC2\xB7 una tecla para seguir"},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.code);
    const std::vector<ShotImage> shots = HeadlessShots("", {"--lang", language.code});
    ASSERT_GE(shots.size(), 1u);
    Window window = 0;
    auto run = Start({"--scale", "1", "--lang", language.code}, window);
    ASSERT_NE(window, 0u);
    const std::string title = "vuk" + kDot + language.title;
    EXPECT_EQ(Xvfb().WaitForTitle(window, title, kShowTimeout), title);
    ExpectShown(window, shots[0], 1, std::string("the introduction in ") + language.code);
    Xvfb().Close(window);
    EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
  }
}

TEST_F(WindowOnXvfb, AutoPressesTheSingleKeyWaitsKeysAndTheGifFollowsTheWindow) {
  // The lesson by its values types the entries; --auto goes on at the introduction and at
  // every position of the first two sweeps.
  using namespace suggested;
  const Keys keys = ReadKeys();
  const std::vector<ShotImage> shots = HeadlessShots(keys.all());
  ASSERT_EQ(shots.size(), std::size_t{kShots});
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--no-hold", "--auto", "0.01",
                    "--shots", "w", "--gif", "w.gif"},
                   window);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(run->Wait(milliseconds(60000)), std::optional<int>(0)) << run->Err();
  EXPECT_EQ(run->Err(), "");
  const std::vector<std::string> names = FilesIn(dir_.File("w"));
  ASSERT_EQ(names.size(), shots.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::optional<ShotImage> shot = ReadShot(dir_.File("w/" + names[i]));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->pixels == shots[i].pixels) << "shot " << names[i] << " is not headless's";
  }

  // The GIF of the window's run has the headless run's frames, each single-key wait's
  // picture its shot, timed as the window showed them: the waits --auto ended after 0.01 s
  // are at the GIF's shortest delay, not at headless's 0.25 s.
  const std::optional<GifImage> gif = ReadGif(dir_.File("w.gif"));
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->frames.size(), std::size_t{kGifFrames});
  EXPECT_EQ(gif->loops, std::optional<int>(0));
  const std::size_t firstSweep = 1 + (keys.ya + keys.xb + keys.step).size();
  const std::size_t firstEllipsograph = firstSweep + kPresses + keys.ap.size();
  GifComposer composer(*gif);
  int ellipsograph = 0;  // centiseconds
  for (std::size_t frame = 0; frame < gif->frames.size(); ++frame) {
    const GifFrame& f = gif->frames[frame];
    composer.Draw(f);
    const bool sweepWait = frame >= firstSweep && frame < firstSweep + kPresses;
    std::optional<std::size_t> shot;
    if (frame == 0) shot = 0;
    if (sweepWait) shot = 1 + frame - firstSweep;
    if (frame + 1 == gif->frames.size()) shot = kFinalShot - 1;
    if (shot) {
      EXPECT_TRUE(composer.picture() == shots[*shot].pixels) << "frame " << frame;
    }
    if (sweepWait) {
      EXPECT_LT(f.delay, 25) << "frame " << frame;
    }
    if (frame >= firstEllipsograph && frame + 1 < gif->frames.size()) ellipsograph += f.delay;
  }
  EXPECT_EQ(gif->frames.back().delay, 400);
  // The positions at the display's rate (Xvfb: 60 Hz), each at least the GIF's 2 cs.
  EXPECT_GE(ellipsograph, kEllipsographPositions * 2);
  EXPECT_LT(ellipsograph, kEllipsographPositions * 5);
}

// A key script means its keys in order at the waits with --auto too: --auto presses a key
// only where the script has run out, so the suggested script plays the suggested lesson.
TEST_F(WindowOnXvfb, AutoWithTheSuggestedScriptPlaysTheSuggestedLesson) {
  using namespace suggested;
  const std::vector<ShotImage> shots = HeadlessShots(ReadKeys().all());
  // At 0 s the pace is due at once: the script's key must still come before the auto key.
  for (const char* seconds : {"0.01", "0"}) {
    SCOPED_TRACE(std::string("--auto ") + seconds);
    Window window = 0;
    auto run = Start({"--scale", "1", "--keys-file", kKeysFile, "--auto", seconds, "--shots", "w"},
                     window);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(run->Wait(milliseconds(60000)), std::optional<int>(0)) << run->Err();
    EXPECT_EQ(run->Err(), "");
    ExpectLastShot(shots, "the suggested lesson's final picture");
  }
}

// The right mouse button shows the true path of P over the page and hides it again: the
// window's pixels are the page's but for the orange path and its half-axes, whose ends lie
// at AP across and L - AP up from the crossing of the guides; the title says how it differs.
TEST_F(WindowOnXvfb, TheRightButtonShowsTheTruePathOfPOverThePage) {
  using namespace suggested;
  const ShotImage final = HeadlessShots(ReadKeys().all()).back();
  Window window = 0;
  auto run = Start({"--scale", "1", "--hold", "--lesson", "200,60,5,100", "--auto", "0"}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  const std::string held = "vuk" + kDot + "fine" + kDot + "un tasto chiude la finestra";
  ASSERT_EQ(x.WaitForTitle(window, held, kShowTimeout), held);
  ExpectShown(window, final, 1, "the final picture");
  const auto rightClick = [&] {
    // (above the bar, which stays while the pointer rests on it)
    return x.Xdotool({"mousemove", "--window", std::to_string(window), "600", "300", "click", "3"});
  };
  ASSERT_TRUE(rightClick());
  const std::string withPath =
      held + kDot +
      "traccia vera di P (arancione): semiassi AP = 100,0 e L \xE2\x88\x92 AP = 108,8; la "
      "traccia ciano ha L \xE2\x88\x92 CP = 113,0 e CP = 95,8 (CP = AP\xC2\xB7" "cos ANG, presa "
      "con la fase T)";
  ASSERT_EQ(x.WaitForTitle(window, withPath, kShowTimeout), withPath);
  int w = 0, h = 0;
  const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  constexpr std::uint32_t kOrange = 0xFF8C00;
  const std::vector<std::uint8_t> seen = PageSeen(pixels, w, h, 1);
  std::size_t orange = 0, otherwise = 0;
  // Read around the path only: the player's bar may show over the page's bottom.
  for (int py = 100; py < 380; ++py) {
    for (int px = 200; px < 440; ++px) {
      const std::size_t i = static_cast<std::size_t>(py) * w + px;
      if (pixels[i] == kOrange) ++orange;
      else if (seen[i] != final.pixels[i]) ++otherwise;
    }
  }
  EXPECT_GT(orange, 600u);  // the ellipse is about 660 pixels round
  EXPECT_EQ(otherwise, 0u) << "pixels neither the page's nor the true path's";
  const auto at = [&](int px, int py) { return pixels[static_cast<std::size_t>(py) * w + px]; };
  EXPECT_EQ(at(320 + 100, 240), kOrange);       // AP across
  EXPECT_EQ(at(320, 240 - 109), kOrange);       // L - AP = 108.8 up
  EXPECT_NE(at(320 + 102, 240), kOrange);
  ASSERT_TRUE(rightClick());
  ASSERT_EQ(x.WaitForTitle(window, held, kShowTimeout), held);
  ExpectShown(window, final, 1, "the final picture again");
  ASSERT_TRUE(x.Key("space"));
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

// --velocities, --rolling and --bold-traces draw over the final picture: the entered rod of
// 200, 60 has its centre at (60, 200), page (380, 40); A's velocity runs 30 pixels down the
// vertical guide, B's 100 along the horizontal one; the moving centrode, on AB as diameter, is
// the circle about page (350, 140) of radius 104.4; the magenta points become discs.
TEST_F(WindowOnXvfb, TheOverlaysDrawTheVelocitiesTheRollingCentrodeAndBoldTraces) {
  using namespace suggested;
  const ShotImage final = HeadlessShots(ReadKeys().all()).back();
  Window window = 0;
  auto run = Start({"--scale", "1", "--hold", "--lesson", "200,60,5,100", "--auto", "0",
                    "--velocities", "--rolling", "--bold-traces"},
                   window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  const std::string held = "vuk" + kDot + "fine" + kDot + "un tasto chiude la finestra";
  ASSERT_EQ(x.WaitForTitle(window, held, kShowTimeout), held);
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  constexpr std::uint32_t kVelocity = 0x78FF5A, kRolling = 0x5AAAFF;
  const auto at = [&](int px, int py) { return pixels[static_cast<std::size_t>(py) * w + px]; };
  for (const auto end = Clock::now() + kShowTimeout; Clock::now() < end;) {
    pixels = x.Capture(window, w, h);
    if (w == 640 && h == 480 && at(320, 55) == kVelocity) break;
    std::this_thread::sleep_for(milliseconds(50));
  }
  ASSERT_EQ(w, 640);
  EXPECT_EQ(at(320, 55), kVelocity) << "A's arrow";
  EXPECT_EQ(at(430, 240), kVelocity) << "B's arrow";
  EXPECT_NE(at(320, 75), kVelocity) << "A's arrow is 30 long";
  std::size_t rolling = 0, onCircle = 0;
  for (int py = 0; py < 400; ++py) {
    for (int px = 0; px < 640; ++px) {
      if (at(px, py) != kRolling) continue;
      ++rolling;
      onCircle += std::fabs(std::hypot(px - 350.0, py - 140.0) - 104.4) < 1.5;
    }
  }
  EXPECT_GT(rolling, 400u);
  EXPECT_GT(onCircle * 10, rolling * 9) << "the rolling centrode is not the circle on AB";
  // A lone magenta point of the page is a disc on screen.
  std::size_t discs = 0, lone = 0;
  for (int py = 41; py < 400; ++py) {
    for (int px = 1; px < 639; ++px) {
      const std::size_t i = static_cast<std::size_t>(py) * 640 + px;
      if (final.pixels[i] != 5 || final.pixels[i + 1] != 0 || final.pixels[i - 1] != 0) continue;
      ++lone;
      discs += at(px + 1, py) == 0xAA00AA && at(px - 1, py) == 0xAA00AA;
    }
  }
  EXPECT_GT(lone, 50u);
  EXPECT_GT(discs * 10, lone * 9) << "the magenta points are not discs";
  ASSERT_TRUE(x.Key("space"));
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, UnderAutoAKeyFromTheKeyboardGoesOnAtOnce) {
  using namespace suggested;
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--auto", "3600"}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  EXPECT_EQ(x.WaitForTitle(window, Waiting("introduzione"), kShowTimeout),
            Waiting("introduzione"));
  ASSERT_TRUE(x.Key("space"));
  // The lesson's entries follow at once, and each key goes on at once though --auto would
  // wait an hour.
  EXPECT_EQ(x.WaitForTitle(window, Position("base", 1, kFixedPositions), kShowTimeout),
            Position("base", 1, kFixedPositions));
  ASSERT_TRUE(x.Key("Return", 2));
  EXPECT_EQ(x.WaitForTitle(window, Position("base", 3, kFixedPositions), kShowTimeout),
            Position("base", 3, kFixedPositions));
  x.Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, TheErrorStopShowsItsReportAndWaitsForAKeyInTheWindow) {
  // YA = 0: "Division by zero" right after the entry of STEP.
  const std::vector<ShotImage> shots = HeadlessShots("x0\n60\n5\n ");
  ASSERT_EQ(shots.size(), 3u);  // the introduction, the error stop's wait, the end
  Window window = 0;
  // Its shots tell when the program has come to a wait: the error stop pauses before its
  // key wait and drops the keys typed meanwhile.
  auto run = Start({"--scale", "1", "--shots", "w"}, window);
  ASSERT_NE(window, 0u);
  ExpectShown(window, shots[0], 1, "the introduction");
  ASSERT_TRUE(Xvfb().Type("x0\n60\n5\n"));
  ExpectShown(window, shots[1], 1, "the error report");
  ASSERT_TRUE(AppearsWithin(dir_.File("w/0002.png"), kShowTimeout));
  EXPECT_FALSE(run->Wait(milliseconds(200))) << "the error stop did not wait for its key";
  ASSERT_TRUE(Xvfb().Key("space"));
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(1)) << run->Err();
}

// The page at twice its size with black around it: full screen (1280 x 1024, 32 rows of black
// above and below), and a window resized to room for twice the size with 50 rows to spare.
TEST_F(WindowOnXvfb, ThePageIsShownAtTheLargestScaleThatFitsWithBlackAround) {
  const std::vector<ShotImage> shots = HeadlessShots(" ");
  ASSERT_FALSE(shots.empty());
  const struct {
    const char* what;
    std::vector<std::string> args;
    bool resized;      // shown at scale 1, then resized to 1280 x 1010
    int w, h;          // the window's size
    std::vector<int> black;  // rows outside the page
  } cases[] = {
      // (below the page, the guidance of the side panel at waits)
      {"full screen", {"--fullscreen"}, false, 1280, 1024, {0, 1, 31}},
      {"a resized window", {"--scale", "1"}, true, 1280, 1010, {0, 24, 985, 1009}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window window = 0;
    auto run = Start(c.args, window);
    ASSERT_NE(window, 0u);
    if (c.resized) {
      ExpectShown(window, shots[0], 1, "the introduction");
      Xvfb().Resize(window, c.w, c.h);
    }
    ExpectShown(window, shots[0], 2, "the introduction at twice its size");
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = Xvfb().Capture(window, w, h);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.w) * c.h);
    std::size_t lit = 0;
    for (int y : c.black) {
      for (int x = 0; x < w; ++x) lit += pixels[static_cast<std::size_t>(y) * w + x] != 0;
    }
    EXPECT_EQ(lit, 0u) << "the border is not black";
    Xvfb().Close(window);
    EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
  }
}

TEST_F(WindowOnXvfb, AScaleTooLargeForTheScreenIsReducedWithOneLine) {
  const std::vector<ShotImage> shots = HeadlessShots(" ");
  ASSERT_FALSE(shots.empty());
  Window window = 0;
  auto run = Start({"--scale=3"}, window);  // 1920 x 1440 on a screen of 1280 x 1024
  ASSERT_NE(window, 0u);
  ExpectShown(window, shots[0], 2, "the introduction at scale 2");
  int w = 0, h = 0;
  Xvfb().Capture(window, w, h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(run->Err(), "vuk: --scale 3 does not fit the screen (1280 x 1024): scale 2 is used\n");
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, AKeyScriptIsPlayedFirstThenTheKeyboardTakesOver) {
  const suggested::Keys keys = suggested::ReadKeys();
  const std::vector<ShotImage> shots =
      HeadlessShots(keys.introduction + keys.ya + keys.xb + keys.step);
  ASSERT_GE(shots.size(), 2u);
  Window window = 0;
  auto run = Start({"--scale", "1", "--keys", keys.introduction + keys.ya}, window);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Xvfb().Type(keys.xb + keys.step));
  ExpectShown(window, shots[1], 1, "the first fixed-centrode position");
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

// At the normal end the window says, as the headless run does, how many keys of its script
// were left unused; a script used to its last key says nothing.
TEST_F(WindowOnXvfb, KeysOfTheScriptLeftUnusedAreSaidAtTheEndAsHeadless) {
  const std::string all = suggested::ReadKeys().all();
  struct Case {
    std::string keys;
    std::string err;
  };
  const Case cases[] = {
      {all, ""},
      {all + "\n", "vuk: the program ended with 1 key of the key script not used\n"},
      {all + "abc", "vuk: the program ended with 3 keys of the key script not used\n"},
  };
  for (const Case& c : cases) {
    const RunResult headless = RunVuk(dir_, {"--headless", "--keys", c.keys});
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.err, c.err);
    Window window = 0;
    auto run = Start({"--scale", "1", "--keys", c.keys}, window);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(run->Wait(milliseconds(60000)), std::optional<int>(0)) << run->Err();
    EXPECT_EQ(run->Err(), c.err) << c.keys.size() - all.size() << " keys more";
  }
}

TEST_F(WindowOnXvfb, KeysTypedWhileTheScriptPlaysWaitForItsLastKey) {
  // The script plays the run up to the entry of AP and AP is typed at once, while the sweeps
  // still play: its keys wait behind the script's and come as if typed ahead of the
  // script's last key, which the headless run says with an {Ahead} group (a typed key
  // taken at a sweep's wait would shift every key after it).
  const suggested::Keys keys = suggested::ReadKeys();
  const std::string toAp = keys.introduction + keys.ya + keys.xb + keys.step + keys.sweeps;
  const std::vector<ShotImage> shots = HeadlessShots(
      toAp.substr(0, toAp.size() - 1) + "{Ahead}" + toAp.back() + keys.ap + "{/Ahead}");
  Window window = 0;
  auto run = Start({"--scale", "1", "--keys", toAp, "--shots", "w"}, window);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Xvfb().Type(keys.ap));
  ASSERT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
  ExpectLastShot(shots, "the final shot is headless's");
}

// --- the lesson player: the mouse and the media keys -----------------------------------------

// The suggested run's keys up to the wait of base `n`.
std::string SuggestedTo(const suggested::Keys& keys, int n) {
  return keys.introduction + keys.ya + keys.xb + keys.step + keys.sweeps.substr(0, n - 1);
}

TEST_F(WindowOnXvfb, TheWheelTheSideButtonsAndTheMediaKeysGoBackAndForward) {
  using namespace suggested;
  const Keys keys = ReadKeys();
  const std::vector<ShotImage> shots = HeadlessShots(keys.all());
  const auto base = [&](int n) { return shots[static_cast<std::size_t>(n)]; };  // shot n + 1
  Window window = 0;
  auto run = Start({"--scale", "1", "--keys", SuggestedTo(keys, 10)}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  ASSERT_EQ(x.WaitForTitle(window, Position("base", 10, kFixedPositions), kShowTimeout),
            Position("base", 10, kFixedPositions));
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "320", "100"}));
  const struct {
    std::vector<std::string> xdotool;
    int base;
    const char* what;
  } steps[] = {
      {{"click", "--repeat", "3", "--delay", "50", "4"}, 7, "the wheel up three times"},
      {{"click", "5"}, 8, "the wheel down"},
      {{"click", "8"}, 7, "the side button back"},
      {{"click", "9"}, 8, "the side button forward"},
      {{"key", "XF86AudioPrev"}, 7, "the media key previous"},
      {{"key", "XF86AudioNext"}, 8, "the media key next"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(x.Xdotool(step.xdotool)) << step.what;
    EXPECT_EQ(x.WaitForTitle(window, Position("base", step.base, kFixedPositions), kShowTimeout),
              Position("base", step.base, kFixedPositions))
        << step.what;
    // the page once the bar, shown by the mouse, has gone again
    ExpectShown(window, base(step.base), 1, step.what);
  }
  x.Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, NoKeyTheProgramReadsIsTakenByThePlayer) {
  using namespace suggested;
  const Keys keys = ReadKeys();
  Window window = 0;
  auto run = Start({"--scale", "1", "--keys", SuggestedTo(keys, 1)}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  // Each named key at a single-key wait goes on to the next position, as any key does.
  const char* named[] = {"Return", "space", "Escape", "Tab", "BackSpace", "Delete", "Insert",
                         "Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "F1",
                         "F5", "F10", "F12", "ctrl+a", "alt+x", "a", "1",
                         // a presenter's remote's without --presenter
                         "b", "period", "shift+F5"};
  int at = 1;
  ASSERT_EQ(x.WaitForTitle(window, Position("base", at, kFixedPositions), kShowTimeout),
            Position("base", at, kFixedPositions));
  for (const char* key : named) {
    ASSERT_TRUE(x.Key(key)) << key;
    ++at;
    EXPECT_EQ(x.WaitForTitle(window, Position("base", at, kFixedPositions), kShowTimeout),
              Position("base", at, kFixedPositions))
        << key << " did not go on";
  }
  x.Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, PlayGivesTheMomentsOfAuto) {
  // A short lesson (STEP 60: 11 + 6 key waits) to its first position by the script: play,
  // pressed there by the media key at x4 (the bar's speed clicked twice), presses Enter at
  // every single-key wait by --auto's rule, so the shots are the headless run's of those
  // keys, as --auto's are (the test above).
  const std::vector<ShotImage> shots = HeadlessShots("\n200\n60\n60\n" + std::string(17, '\n') +
                                                     "100\n");
  ASSERT_EQ(shots.size(), 1u + 11 + 6 + 1);
  Window window = 0;
  auto run = Start({"--scale", "1", "--keys", "\n200\n60\n60\n", "--shots", "w"}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  ASSERT_EQ(x.WaitForTitle(window, Position("base", 1, 11), kShowTimeout),
            Position("base", 1, 11));
  // The bar at scale 1: the speed box 80 x 44 at (216, 428), its right half faster.
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "276", "450"}));
  ASSERT_TRUE(x.Xdotool({"click", "--repeat", "2", "--delay", "100", "1"}));
  ASSERT_TRUE(x.Key("XF86AudioPlay"));
  ASSERT_EQ(x.WaitForTitle(window, Typing("AP"), milliseconds(30000)), Typing("AP"));
  ASSERT_TRUE(x.Type("100\n"));
  ASSERT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
  const std::vector<std::string> names = FilesIn(dir_.File("w"));
  ASSERT_EQ(names.size(), shots.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(ReadShot(dir_.File("w/" + names[i]))->pixels == shots[i].pixels) << names[i];
  }
}

// To base 10 by the script, then back by the wheel and on by the keyboard: a single-key wait
// reached by going back takes the kept key whatever is pressed (the rest of the lesson
// stays), while another STEP typed in its entry changes the path (the bar says so once) and
// drops what came after. Either way the shots, the state and the GIF are the headless run's
// of the keys of the path taken, none left over from the longer path before.
TEST_F(WindowOnXvfb, WhatIsRecordedAfterGoingBackIsTheHeadlessRunOfThePathTaken) {
  using namespace suggested;
  const Keys keys = ReadKeys();
  const std::string rest(kPresses - 4, 'k');  // typed from base 5 on
  // STEP 8's single-key waits: its lesson's shots but the introduction and the end.
  ASSERT_EQ(RunVuk(dir_, {"--headless", "--lesson", "200,60,8,100", "--shots", "h8"}).status, 0);
  const std::size_t step8Waits = FilesIn(dir_.File("h8")).size() - 2;
  const std::string step8 = "8\n" + std::string(step8Waits, '\n');
  const std::string toStep = keys.introduction + keys.ya + keys.xb;
  const struct {
    const char* what;
    int back;  // wheel clicks from base 10
    std::string typed, path;
    std::string unused;  // what the end says of the script's keys
    bool changes;        // the bar says the lesson changes
  } cases[] = {
      {"back five, then other keys", 5, rest, SuggestedTo(keys, 10) + rest.substr(5) + keys.ap,
       "", false},
      {"back to the STEP entry, another STEP", 11, step8, toStep + step8 + keys.ap,
       "vuk: the program ended with " +
           std::to_string(SuggestedTo(keys, 10).size() - toStep.size()) +
           " keys of the key script not used\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir_.File("w"));
    const std::vector<ShotImage> shots = HeadlessShots(c.path);
    Window window = 0;
    auto run = Start({"--scale", "1", "--keys", SuggestedTo(keys, 10), "--shots", "w", "--state",
                      "w.json", "--gif", "w.gif", "--numbers", "w.csv"},
                     window);
    ASSERT_NE(window, 0u);
    const auto& x = Xvfb();
    ASSERT_EQ(x.WaitForTitle(window, Position("base", 10, kFixedPositions), kShowTimeout),
              Position("base", 10, kFixedPositions));
    ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "320", "100"}));
    ASSERT_TRUE(x.Xdotool({"click", "--repeat", std::to_string(c.back), "--delay", "50", "4"}));
    const std::string there = c.changes ? Typing("STEP") : Position("base", 5, kFixedPositions);
    ASSERT_EQ(x.WaitForTitle(window, there, kShowTimeout), there);
    ASSERT_TRUE(x.Type(c.typed));
    ASSERT_EQ(x.WaitForTitle(window, Typing("AP"), kShowTimeout), Typing("AP"));
    ASSERT_TRUE(x.Type(keys.ap));
    ASSERT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
    EXPECT_EQ(run->Err(), c.unused);
    const std::vector<std::string> names = FilesIn(dir_.File("w"));
    ASSERT_EQ(names.size(), shots.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_TRUE(ReadShot(dir_.File("w/" + names[i]))->pixels == shots[i].pixels) << names[i];
    }
    const RunResult headless =
        RunVuk(dir_, {"--headless", "--keys", c.path, "--state", "h.json", "--gif", "h.gif",
                      "--numbers", "h.csv"});
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(ReadFile(dir_.File("w.json")), ReadFile(dir_.File("h.json")));
    // The numbers of every moment are those of the path taken, as headless.
    EXPECT_EQ(ReadFile(dir_.File("w.csv")), ReadFile(dir_.File("h.csv")));
    // The GIF goes on from where the player went back, timed as the window showed it.
    ExpectHeadlessFramesTimedAsShown(dir_.File("w.gif"), dir_.File("h.gif"));
  }
}

// --at opens the window at the moment, paused there: the headless --at's picture; a key goes
// on to the next position. A moment the lesson never meets is said before any window opens.
TEST_F(WindowOnXvfb, AtOpensTheWindowAtTheMomentPausedThere) {
  const auto lastShot = [this](const std::string& at) {
    const RunResult headless = RunVuk(dir_, {"--headless", "--lesson", "200,60,5,100", "--at",
                                             at, "--shots", "h-" + at});
    EXPECT_EQ(headless.status, 0) << headless.err;
    const std::vector<std::string> names = FilesIn(dir_.File("h-" + at));
    return ReadShot(dir_.File("h-" + at + "/" + names.back()));
  };
  const auto base40 = lastShot("base-40");
  const auto base41 = lastShot("base-41");
  ASSERT_TRUE(base40 && base41);
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--at", "base-40"}, window);
  ASSERT_NE(window, 0u);
  ExpectShown(window, *base40, 1, "base 40, opened at");
  EXPECT_FALSE(run->Wait(milliseconds(300))) << "went on from the moment by itself";
  ASSERT_TRUE(Xvfb().Key("Return"));
  ExpectShown(window, *base41, 1, "base 41, a key later");
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();

  WindowRun never(Xvfb().Environment(), dir_, {"--lesson", "200,60,5,100", "--at", "base-200"});
  EXPECT_EQ(never.Wait(kEndTimeout), std::optional<int>(2));
  EXPECT_EQ(never.Err(),
            "vuk: --at base-200: the fixed centrode has 126 positions (see vuk --help)\n");
}

// During a sweep the red rod's end B dragged along the horizontal guide goes to the position
// whose B is nearest: from base 40 to base 45's B, the headless --at base-45's picture.
TEST_F(WindowOnXvfb, TheDrawnRodsEndDraggedAlongItsGuideGoesToThatPosition) {
  const RunResult headless = RunVuk(dir_, {"--headless", "--lesson", "200,60,5,100", "--at",
                                           "base-45", "--shots", "h"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  const std::optional<ShotImage> base45 = ReadShot(dir_.File("h/" + FilesIn(dir_.File("h")).back()));
  ASSERT_TRUE(base45);
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--at", "base-40"}, window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  ASSERT_EQ(x.WaitForTitle(window, Position("base", 40, suggested::kFixedPositions),
                           kShowTimeout),
            Position("base", 40, suggested::kFixedPositions));
  // B of the suggested rod at position k: 320 + L sin(ANG + T), T = ANG + (k - 1) / 20, on
  // the page centred in the window at scale 1.
  int w = 0, h = 0;
  x.Capture(window, w, h);
  const long double l = std::hypot(200.0L, 60.0L), ang = std::atan(60.0L / 200.0L);
  const auto b = [&](int k) {
    const long double t = ang + (k - 1) / 20.0L;
    return std::to_string(static_cast<int>(std::lround((w - kPageWidth) / 2 + 320 +
                                                       l * std::sin(ang + t))));
  };
  const std::string y = std::to_string((h - kPageHeight) / 2 + 240);
  const std::string id = std::to_string(window);
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, b(40), y, "mousedown", "1"}));
  for (int k = 41; k <= 45; ++k) {
    ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, b(k), y}));
    std::this_thread::sleep_for(milliseconds(50));
  }
  ASSERT_TRUE(x.Xdotool({"mouseup", "1"}));
  EXPECT_EQ(x.WaitForTitle(window, Position("base", 45, suggested::kFixedPositions),
                           kShowTimeout),
            Position("base", 45, suggested::kFixedPositions));
  ExpectShown(window, *base45, 1, "base 45, B dragged to it");
  x.Close(window);
  EXPECT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
}

TEST_F(WindowOnXvfb, ThreeHundredBacksThenPlayRecordTheHeadlessRunOfThePath) {
  // The lesson played to its held end by --auto 0, then the wheel turned back 300 moments at
  // once (one replay: the backs go together) and played on to the end again: the shots, the
  // state and the GIF's frames are the headless run's of the same lesson.
  using namespace suggested;
  const RunResult headless = RunVuk(dir_, {"--headless", "--lesson", "200,60,5,100", "--shots",
                                           "h", "--state", "h.json", "--gif", "h.gif"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  std::vector<ShotImage> shots;
  for (const std::string& name : FilesIn(dir_.File("h"))) {
    shots.push_back(*ReadShot(dir_.File("h/" + name)));
  }
  ASSERT_EQ(shots.size(), std::size_t{kShots});
  Window window = 0;
  auto run = Start({"--scale", "1", "--hold", "--lesson", "200,60,5,100", "--auto", "0",
                    "--shots", "w", "--state", "w.json", "--gif", "w.gif"},
                   window);
  ASSERT_NE(window, 0u);
  const auto& x = Xvfb();
  const std::string held = "vuk" + kDot + "fine" + kDot + "un tasto chiude la finestra";
  ASSERT_EQ(x.WaitForTitle(window, held, kEndTimeout), held);
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "320", "100"}));
  ASSERT_TRUE(x.Xdotool({"click", "--repeat", "300", "--delay", "1", "4"}));
  // Gone back (the title leaves the end), then played to the end again.
  const auto until = std::chrono::steady_clock::now() + kShowTimeout;
  while (x.Title(window).value_or("") == held && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(milliseconds(2));
  }
  ASSERT_NE(x.Title(window).value_or(""), held) << "the backs were not taken";
  ASSERT_EQ(x.WaitForTitle(window, held, kEndTimeout), held);
  x.Close(window);
  ASSERT_EQ(run->Wait(kEndTimeout), std::optional<int>(0)) << run->Err();
  const std::vector<std::string> names = FilesIn(dir_.File("w"));
  ASSERT_EQ(names.size(), shots.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(ReadShot(dir_.File("w/" + names[i]))->pixels == shots[i].pixels) << names[i];
  }
  EXPECT_EQ(ReadFile(dir_.File("w.json")), ReadFile(dir_.File("h.json")));
  ExpectHeadlessFramesTimedAsShown(dir_.File("w.gif"), dir_.File("h.gif"));
}

TEST(WindowWithoutDisplay, SaysSoInOneLineWithStatus2) {
  const ScratchDir dir;
  const struct {
    const char* what;
    std::vector<std::string> env;
  } cases[] = {
      {"no display named", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
      {"a display that is not there", {"DISPLAY=:4097", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
  };
  for (const auto& c : cases) {
    // The shot folder the run made is taken away again, and no temporary stays.
    WindowRun run(c.env, dir,
                  {"--state", "state.json", "--gif", "run.gif", "--shots", "new/shots"});
    EXPECT_EQ(run.Wait(kEndTimeout), std::optional<int>(2)) << c.what;
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{}) << c.what;
    const std::string err = run.Err();
    EXPECT_EQ(err.rfind("vuk: cannot open a window: ", 0), 0u) << c.what << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": one line: " << err;
    EXPECT_NE(err.find(", try --headless\n"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(run.Out(), "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.File("state.json"))) << c.what << ": nothing ran";
  }
}

}  // namespace
}  // namespace vuk
