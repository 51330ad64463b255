// The window in a teacher's hands, on an Xvfb of its own: full screen toggled by F11 and by a
// double click (F11 no key of the lesson's), a presenter's remote at a sweep's wait, in an
// entry and at the end (each picture the headless one of the moment reached; its forward
// closing the held end), the bar's
// label whole at the longest places in both languages and at three sizes, a drag on the
// timeline, the rest of the lesson kept after going back (or its change said once), the
// title and the bar agreeing in a held ellipsograph, and a lesson's whole run on the
// timeline from the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "display/font.h"
#include "display/page.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/replay.h"
#include "platform/record/shots.h"
#include "platform/window/player_bar.h"
#include "support/gif_read.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kTimeout{15000};
const std::string kDot = " \xC2\xB7 ";

class Teacher : public ::testing::Test {
 protected:
  // The program on `x`, its window once mapped and focused.
  std::unique_ptr<WindowRun> Start(const VirtualDisplay& x, const std::vector<std::string>& args,
                                   Window& window) {
    auto run = std::make_unique<WindowRun>(x.Environment(), dir_, args);
    const std::optional<Window> found = x.FindWindow("vuk", kTimeout);
    EXPECT_TRUE(found) << "no window; stderr: " << run->Err();
    window = found.value_or(0);
    if (window != 0) x.Focus(window);
    return run;
  }

  std::vector<ShotImage> HeadlessShots(const std::string& keys,
                                       const std::vector<std::string>& more = {}) {
    std::filesystem::remove_all(dir_.File("h"));
    std::vector<std::string> args{"--headless", "--keys", keys, "--shots", "h"};
    args.insert(args.end(), more.begin(), more.end());
    RunVuk(dir_, args);
    std::vector<ShotImage> shots;
    for (const std::string& name : FilesIn(dir_.File("h"))) {
      if (auto shot = ReadShot(dir_.File("h/" + name))) shots.push_back(std::move(*shot));
    }
    return shots;
  }

  // Waits until the window at the page's own size shows `expected`.
  static bool Shows(const VirtualDisplay& x, Window window, const ShotImage& expected) {
    for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
      int w = 0, h = 0;
      const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
      if (PageSeen(pixels, w, h, 1) == expected.pixels) return true;
      std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
  }

  // Waits until the window is `w` x `h` large.
  static bool SizedWithin(const VirtualDisplay& x, Window window, int w, int h) {
    for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x.x(), window, &a) != 0 && a.width == w && a.height == h) {
        return true;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
  }

  const ScratchDir dir_;
};

std::string SuggestedTo(const suggested::Keys& keys, int n) {
  return keys.introduction + keys.ya + keys.xb + keys.step + keys.sweeps.substr(0, n - 1);
}

// Waits until the window's title starts with `start`.
bool TitledWithin(const VirtualDisplay& x, Window window, const std::string& start) {
  for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
    if (x.Title(window).value_or("").starts_with(start)) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

std::string BaseTitle(int n) {
  return "vuk" + kDot + "base " + std::to_string(n) + "/" +
         std::to_string(suggested::kFixedPositions) + kDot + "un tasto per proseguire";
}

// The title up to its numbers.
std::string TitleStart(const VirtualDisplay& x, Window window, std::size_t length) {
  return x.Title(window).value_or("").substr(0, length);
}

TEST_F(Teacher, F11AndADoubleClickToggleFullScreenAndF11IsNoKeyOfTheLesson) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const suggested::Keys keys = suggested::ReadKeys();
  const std::vector<ShotImage> shots = HeadlessShots(SuggestedTo(keys, 2));
  Window window = 0;
  auto run = Start(x, {"--scale", "1", "--keys", SuggestedTo(keys, 1)}, window);
  ASSERT_NE(window, 0u);
  const std::string base1 = BaseTitle(1);
  ASSERT_TRUE(TitledWithin(x, window, base1));
  const std::string id = std::to_string(window);
  const struct {
    std::vector<std::string> xdotool;
    bool full;
    const char* what;
  } steps[] = {
      {{"key", "F11"}, true, "F11 into full screen"},
      {{"key", "F11"}, false, "F11 out of it"},
      {{"mousemove", "--window", id, "320", "100", "click", "--repeat", "2", "--delay", "80", "1"},
       true, "a double click into full screen"},
      {{"mousemove", "--window", id, "320", "100", "click", "--repeat", "2", "--delay", "80", "1"},
       false, "a double click out of it"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(x.Xdotool(step.xdotool));
    EXPECT_TRUE(SizedWithin(x, window, step.full ? 1280 : 640, step.full ? 1024 : 480));
    EXPECT_TRUE(TitleStart(x, window, base1.size()) == base1) << "the lesson went on";
  }
  ASSERT_TRUE(Shows(x, window, shots[1])) << "not the first position's picture";
  ASSERT_TRUE(x.Key("space"));  // the keys of the lesson still go on
  const std::string base2 = BaseTitle(2);
  EXPECT_TRUE(TitledWithin(x, window, base2));
  EXPECT_TRUE(Shows(x, window, shots[2]));
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// --presenter: each key of the remote, in turn, at a sweep's wait, in an entry and at the
// end; after each, the page the headless run shows at the moment reached (a black screen
// for b and ., which the next key ends without going on).
TEST_F(Teacher, APresentersRemoteGoesBackForwardToTheStartAndToBlack) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  using namespace suggested;
  const Keys keys = ReadKeys();
  // Shot 1 the introduction, shot n + 1 base n; then the ellipsograph's positions, the end.
  const std::vector<ShotImage> shots = HeadlessShots(keys.all(), {"--position-shots"});
  ASSERT_EQ(shots.size(), std::size_t{kShots + kEllipsographPositions});
  ShotImage black;
  black.pixels.assign(shots[0].pixels.size(), 0);  // every pixel colour 0
  const ShotImage& introduction = shots[0];
  const ShotImage& last = shots.back();
  const ShotImage& ellipsograph126 = shots[shots.size() - 2];
  const auto base = [&](int n) -> const ShotImage& { return shots[static_cast<std::size_t>(n)]; };
  // In YA's entry the remote's keys are typed: "1", "b", ".", Left, "5" as headless.
  const ShotImage typed = HeadlessShots(keys.introduction + "1b.{Left}5{PgUp}").back();
  struct Step {
    const char* key;
    const ShotImage* shown;
  };
  const ShotImage yaEntry = HeadlessShots(keys.introduction).back();
  const struct {
    const char* what;
    std::vector<std::string> args;
    const ShotImage* first;  // where the script leaves the run
    std::vector<Step> steps;
  } cases[] = {
      {"a sweep's wait",
       {"--keys", SuggestedTo(keys, 5)},
       &base(5),
       {{"Prior", &base(4)}, {"Left", &base(3)}, {"shift+F5", &base(2)}, {"Next", &base(3)},
        {"Right", &base(4)}, {"space", &base(5)}, {"b", &black}, {"Left", &base(5)},
        {"period", &black}, {"a", &base(5)}, {"F5", &introduction}}},
      {"an entry",
       {"--keys", keys.introduction},
       &yaEntry,
       {{"1", nullptr}, {"b", nullptr}, {"period", nullptr}, {"Left", nullptr}, {"5", nullptr},
        {"Prior", &typed}}},
      {"the end",
       {"--keys", keys.all(), "--hold"},
       &last,
       {{"b", &black}, {"space", &last}, {"Left", &ellipsograph126}, {"Right", &last},
        {"F5", &introduction}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--scale", "1", "--presenter"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Window window = 0;
    auto run = Start(x, args, window);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Shows(x, window, *c.first)) << "not at the case's wait";
    for (const Step& step : c.steps) {
      ASSERT_TRUE(x.Key(step.key)) << step.key;
      if (step.shown != nullptr) {
        EXPECT_TRUE(Shows(x, window, *step.shown)) << "after " << step.key;
      }
    }
    EXPECT_FALSE(run->Wait(milliseconds(100))) << "the remote's keys ended the run";
    x.Close(window);
    EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
  }
}

// --presenter at the held end: the remote's forward keys close the window, as any key does
// there, at the end the script reached and at the end reached again by going back and on;
// the remote's other keys keep the hold.
TEST_F(Teacher, AtTheHeldEndTheRemotesForwardClosesTheWindow) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  using namespace suggested;
  const Keys keys = ReadKeys();
  const std::vector<ShotImage> shots = HeadlessShots(keys.all(), {"--position-shots"});
  ASSERT_EQ(shots.size(), std::size_t{kShots + kEllipsographPositions});
  ShotImage black;
  black.pixels.assign(shots[0].pixels.size(), 0);
  const ShotImage& last = shots.back();
  const ShotImage& ellipsograph126 = shots[shots.size() - 2];
  const std::string held = "vuk" + kDot + "fine" + kDot + "un tasto chiude la finestra";
  struct Step {
    const char* key;
    const ShotImage* shown;
    bool atHold;  // the hold has begun again after it
  };
  const struct {
    const char* closing;
    std::vector<Step> before;
  } cases[] = {
      {"space", {}},
      {"Next", {}},
      {"Right", {}},
      {"Next", {{"b", &black, false}, {"a", &last, true}}},
      {"space", {{"Left", &ellipsograph126, false}, {"Right", &last, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.closing) + " after " + std::to_string(c.before.size()) + " keys");
    Window window = 0;
    auto run = Start(x, {"--scale", "1", "--presenter", "--keys", keys.all(), "--hold"}, window);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(Shows(x, window, last)) << "not at the end";
    ASSERT_TRUE(TitledWithin(x, window, held)) << "not held";
    for (const Step& step : c.before) {
      ASSERT_TRUE(x.Key(step.key)) << step.key;
      ASSERT_TRUE(Shows(x, window, *step.shown)) << "after " << step.key;
      if (step.atHold) {
        ASSERT_TRUE(TitledWithin(x, window, held)) << "after " << step.key;
      }
    }
    EXPECT_FALSE(run->Wait(milliseconds(100))) << "the hold ended before " << c.closing;
    ASSERT_TRUE(x.Key(c.closing));
    const std::optional<int> status = run->Wait(kTimeout);
    EXPECT_EQ(status, std::optional<int>(0)) << c.closing << " kept the hold; " << run->Err();
    if (!status) {
      x.Close(window);
      run->Wait(kTimeout);
    }
  }
}

// Where `text` is drawn in the program's font, white, each font pixel `unit` device pixels,
// in `pixels`: the column and row of its top left corner.
std::optional<std::pair<int, int>> FindText(const std::vector<std::uint32_t>& pixels, int w,
                                            int h, const std::string& text, int unit) {
  const int tw = static_cast<int>(text.size()) * 8 * unit, th = 16 * unit;
  const auto lit = [&](int i, int column, int row) {
    return (kFont8x16[static_cast<unsigned char>(text[static_cast<std::size_t>(i)])][row] &
            (0x80 >> column)) != 0;
  };
  for (int y = 0; y + th <= h; ++y) {
    for (int x = 0; x + tw <= w; ++x) {
      bool same = true;
      for (int py = 0; py < th && same; ++py) {
        for (int px = 0; px < tw && same; ++px) {
          const bool white = pixels[static_cast<std::size_t>(y + py) * w + x + px] == 0xFFFFFF;
          same = white == lit(px / (8 * unit), px / unit % 8, py / unit);
        }
      }
      if (same) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

TEST_F(Teacher, TheBarsLabelIsWholeAtTheLongestPlacesInBothLanguagesAndEverySize) {
  using namespace suggested;
  const Keys keys = ReadKeys();
  const std::string toLastMoving = SuggestedTo(keys, kFixedPositions + kMovingPositions);
  const struct {
    const char* lang;
    std::string base, moving, ellipsograph, ellipsographTitle;
  } languages[] = {
      {"it", "base 124 di 126",
       "rulletta " + std::to_string(kMovingPositions) + " di " + std::to_string(kMovingPositions),
       "Ellissografo 120 di 126", "Ellissografo 120/126"},
      {"en", "fixed centrode 124 of 126",
       "moving centrode " + std::to_string(kMovingPositions) + " of " +
           std::to_string(kMovingPositions),
       "ellipsograph 120 of 126", "ellipsograph 120/126"},
  };
  const struct {
    const char* what;
    int screenW, screenH;
    std::vector<std::string> args;
  } sizes[] = {
      {"scale 1", 1280, 1024, {"--scale", "1"}},
      {"scale 2", 1280, 1024, {"--scale", "2"}},
      {"full screen at 1024 x 768", 1024, 768, {"--fullscreen"}},
  };
  for (const auto& size : sizes) {
    const VirtualDisplay x(size.screenW, size.screenH);
    if (!x.problem().empty()) GTEST_SKIP() << x.problem();
    for (const auto& language : languages) {
      const struct {
        std::string keys;
        int wheelBack;  // from where the script ends
        std::string label;
      } places[] = {
          {SuggestedTo(keys, 124), 0, language.base},
          {toLastMoving, 0, language.moving},
          {keys.all(), 7, language.ellipsograph},  // the end, back 7 moments
      };
      for (const auto& place : places) {
        SCOPED_TRACE(std::string(size.what) + ", " + language.lang + ": " + place.label);
        std::vector<std::string> args = size.args;
        args.insert(args.end(), {"--lang", language.lang, "--keys", place.keys, "--hold"});
        Window window = 0;
        auto run = Start(x, args, window);
        ASSERT_NE(window, 0u);
        const std::string id = std::to_string(window);
        ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, "100", "100"}));
        if (place.wheelBack > 0) {
          const std::string end = language.lang == std::string("it") ? "fine" : "end";
          ASSERT_TRUE(TitledWithin(x, window, "vuk" + kDot + end));
          ASSERT_TRUE(x.Xdotool({"click", "--repeat", std::to_string(place.wheelBack), "--delay",
                                 "60", "4"}));
          const std::string title = "vuk" + kDot + language.ellipsographTitle;
          EXPECT_TRUE(TitledWithin(x, window, title));
        }
        // The pointer rests on the bar: it stays.
        int w = 0, h = 0;
        x.Capture(window, w, h);
        ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, std::to_string(w / 2),
                               std::to_string(h - 20)}));
        std::optional<std::pair<int, int>> found;
        for (const auto end = Clock::now() + kTimeout; !found && Clock::now() < end;) {
          const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
          found = FindText(pixels, w, h, place.label, LayOutBar(w, h).unit);
        }
        EXPECT_TRUE(found) << "the label \"" << place.label << "\" is not whole in the bar";
        if (&language == &languages[0] && &place == &places[0]) {  // once a size
          std::this_thread::sleep_for(milliseconds(PlayerBar::kShownMs + 300));
          const std::vector<std::uint32_t> later = x.Capture(window, w, h);
          EXPECT_TRUE(FindText(later, w, h, place.label, LayOutBar(w, h).unit))
              << "the bar hid with the pointer on it";
        }
        x.Close(window);
        EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
      }
    }
  }
}

// A drag on the timeline, paused and playing, from the end's thumb leftwards and from an
// early point rightwards in steps of 10 pixels: at each step the title is at the moment under
// the pointer; once let go the page is that moment's (the rows above the bar, which stays
// under the pointer), and what played plays on.
TEST_F(Teacher, ADragOnTheTimelineShowsEachMomentItPasses) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const std::string all = suggested::ReadKeys().all();
  Player learned;
  Learn(learned, std::get<std::vector<ScriptedKey>>(ParseKeyScript(all)));
  const std::vector<Moment> moments = learned.moments();
  const BarLayout bar = LayOutBar(640, 480);
  const int row = bar.timeline.y + bar.timeline.h / 2;
  const int first = bar.timeline.x, last = bar.timeline.x + bar.timeline.w - 1;
  const struct {
    const char* what;
    bool playing;
    int from, step;
  } cases[] = {
      {"paused, leftwards from the end", false, last, -10},
      {"paused, rightwards from an early point", false, first + 20, 10},
      {"playing, leftwards from the end", true, last, -10},
      {"playing, rightwards from an early point", true, first + 20, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window window = 0;
    auto run = Start(x, {"--scale", "1", "--hold", "--keys", all}, window);
    ASSERT_NE(window, 0u);
    const std::string id = std::to_string(window);
    ASSERT_TRUE(TitledWithin(x, window, "vuk" + kDot + "fine"));
    if (c.playing) {  // at x0.25 (the speed box's left half twice): 4 s a single-key wait
      ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, std::to_string(bar.speed.x + 10),
                             std::to_string(row), "click", "--repeat", "3", "--delay", "600",
                             "1"}));
      ASSERT_TRUE(x.Key("XF86AudioPlay"));
    }
    const auto titleAt = [&](int px) {
      const Moment& m = moments[TimelineMoment(bar, px, moments.size())];
      return LessonText(m.point, Language::Italian);
    };
    int px = c.from;
    ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, std::to_string(px), std::to_string(row),
                           "mousedown", "1"}));
    EXPECT_TRUE(TitledWithin(x, window, titleAt(px))) << "at " << px;
    for (int k = 0; k < 8; ++k) {
      px += c.step;
      ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, std::to_string(px), std::to_string(row)}));
      EXPECT_TRUE(TitledWithin(x, window, titleAt(px))) << "at " << px << ", seen "
                                                          << x.Title(window).value_or("");
    }
    ASSERT_TRUE(x.Xdotool({"mouseup", "1"}));
    const std::size_t at = TimelineMoment(bar, px, moments.size());
    ShowMoment(learned, at);
    const Page expected = TheDisplay().page;
    bool shown = false;
    std::size_t wrong = 0;
    for (const auto end = Clock::now() + kTimeout; !shown && Clock::now() < end;) {
      int w = 0, h = 0;
      const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
      const std::vector<std::uint8_t> seen = PageSeen(pixels, w, h, 1);
      wrong = 0;
      for (std::size_t i = 0; i < static_cast<std::size_t>(bar.bar.y) * kPageWidth; ++i) {
        wrong += seen[i] != expected.pixels[i];
      }
      shown = wrong == 0;
    }
    EXPECT_TRUE(shown) << "not the page of moment " << at << ": " << wrong << " pixels differ";
    if (c.playing && moments[at].kind == MomentKind::SingleKeyWait) {
      const Moment& next = moments[at + 1];
      EXPECT_TRUE(TitledWithin(x, window, LessonText(next.point, Language::Italian)))
          << "play did not go on once the thumb was let go";
    }
    x.Close(window);
    EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
  }
}

// A finished lesson, back to base 16 by the timeline, then a key as all along: the lesson
// goes on along its path (the kept key taken), the timeline still ends at its end, and the
// GIF and the state are the headless run's of the kept keys.
TEST_F(Teacher, AKeyAfterGoingBackKeepsTheRestOfTheLesson) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const std::string all = suggested::ReadKeys().all();
  Player learned;
  Learn(learned, std::get<std::vector<ScriptedKey>>(ParseKeyScript(all)));
  const std::vector<Moment>& moments = learned.moments();
  std::size_t base16 = 0;
  while (!(moments[base16].point.stage == Stage::Sweep && moments[base16].point.position == 16)) {
    ++base16;
  }
  const BarLayout bar = LayOutBar(640, 480);
  const int row = bar.timeline.y + bar.timeline.h / 2;
  const int px = bar.timeline.x + static_cast<int>(base16 * (bar.timeline.w - 1) /
                                                   (moments.size() - 1));
  const int off = static_cast<int>(TimelineMoment(bar, px, moments.size())) -
                  static_cast<int>(base16);  // the wheel makes up the rest
  Window window = 0;
  auto run = Start(x, {"--scale", "1", "--hold", "--keys", all, "--gif", "w.gif", "--state",
                       "w.json"},
                   window);
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  ASSERT_TRUE(TitledWithin(x, window, "vuk" + kDot + "fine"));
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, std::to_string(px), std::to_string(row),
                         "click", "1"}));
  if (off != 0) {
    ASSERT_TRUE(x.Xdotool({"click", "--repeat", std::to_string(std::abs(off)), "--delay", "60",
                           off > 0 ? "4" : "5"}));
  }
  ASSERT_TRUE(TitledWithin(x, window, BaseTitle(16)));
  ASSERT_TRUE(x.Key("k"));  // not the kept key (the suggested sweeps' keys are Enter)
  ASSERT_TRUE(TitledWithin(x, window, BaseTitle(17)));
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id,
                         std::to_string(bar.timeline.x + bar.timeline.w - 1), std::to_string(row),
                         "click", "1"}));
  EXPECT_TRUE(TitledWithin(x, window, "vuk" + kDot + "fine")) << "the timeline's end is gone";
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, "320", "100"}));
  ASSERT_TRUE(x.Key("space"));
  ASSERT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
  const RunResult headless =
      RunVuk(dir_, {"--headless", "--keys", all, "--state", "h.json", "--gif", "h.gif"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_EQ(ReadFile(dir_.File("w.json")), ReadFile(dir_.File("h.json")));
  // The GIF went on from where the player went back, timed as the window showed it.
  ExpectHeadlessFramesTimedAsShown(dir_.File("w.gif"), dir_.File("h.gif"));
}

// Another STEP typed after going back to its entry changes the lesson: the bar says so,
// once.
TEST_F(Teacher, AnotherLineInAnEntryAfterGoingBackIsSaidOnceInTheBar) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const suggested::Keys keys = suggested::ReadKeys();
  Window window = 0;
  auto run = Start(x, {"--scale", "1", "--keys", SuggestedTo(keys, 3)}, window);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(TitledWithin(x, window, BaseTitle(3)));
  // Back to the first key of STEP's entry: base 2, base 1, STEP's Enter, STEP's "5".
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "320", "100", "click",
                         "--repeat", "4", "--delay", "60", "4"}));
  ASSERT_TRUE(TitledWithin(x, window, "vuk" + kDot + "STEP"));
  const std::string notice = "la lezione cambia da qui";
  const auto said = [&] {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
    return FindText(pixels, w, h, notice, 1).has_value();
  };
  ASSERT_TRUE(x.Type("8"));
  bool seen = false;
  for (const auto end = Clock::now() + kTimeout; !seen && Clock::now() < end;) seen = said();
  EXPECT_TRUE(seen) << "the bar does not say the lesson changes";
  std::this_thread::sleep_for(milliseconds(PlayerBar::kShownMs + 300));
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "330", "110"}));
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_FALSE(said()) << "said again";
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// Paused in the ellipsograph (the media key), the title and the bar's label say the same
// position.
TEST_F(Teacher, PausedInTheEllipsographTheTitleAndTheBarAgree) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  const suggested::Keys keys = suggested::ReadKeys();
  Window window = 0;
  auto run = Start(x, {"--scale", "1", "--keys", SuggestedTo(keys, suggested::kPresses + 1)},
                   window);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(TitledWithin(x, window, "vuk" + kDot + "AP"));
  ASSERT_TRUE(x.Type(keys.ap));
  const std::string ellipsograph = "vuk" + kDot + "Ellissografo ";
  ASSERT_TRUE(TitledWithin(x, window, ellipsograph));
  std::this_thread::sleep_for(milliseconds(300));
  ASSERT_TRUE(x.Key("XF86AudioPlay"));
  std::this_thread::sleep_for(milliseconds(500));  // held now
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "320", "470"}));
  const std::string title = x.Title(window).value_or("");
  ASSERT_TRUE(title.starts_with(ellipsograph)) << title;
  const std::string place = title.substr(ellipsograph.size());  // "52/126"
  const std::string label = "Ellissografo " + place.substr(0, place.find('/')) + " di " +
                            place.substr(place.find('/') + 1);
  std::optional<std::pair<int, int>> found;
  for (const auto end = Clock::now() + kTimeout; !found && Clock::now() < end;) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
    found = FindText(pixels, w, h, label, 1);
  }
  EXPECT_TRUE(found) << "the bar does not say " << label << " as the title does";
  EXPECT_EQ(x.Title(window).value_or(""), title) << "not held";
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// A lesson by its values is learned ahead: at base 4 the thumb is near the timeline's start,
// and the timeline ends with the lesson's end (the end's colour, dimmed as not yet reached).
TEST_F(Teacher, ALessonsWholeRunIsOnTheTimelineFromTheStart) {
  const VirtualDisplay x(1280, 1024);
  if (!x.problem().empty()) GTEST_SKIP() << x.problem();
  Window window = 0;
  auto run = Start(x, {"--scale", "1", "--lesson", "200,60,5,100"}, window);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Key("space", 4));
  const std::string base4 = BaseTitle(4);
  ASSERT_TRUE(TitledWithin(x, window, base4));
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(window), "320", "470"}));
  const BarLayout layout = LayOutBar(640, 480);
  const int row = layout.timeline.y + layout.timeline.h / 2;
  int thumb = -1;  // the thumb's column, once seen
  std::uint32_t end = 0;
  // Until the bar is drawn whole: a capture may come while the bar is still coming in.
  for (const auto until = Clock::now() + kTimeout;
       !(thumb >= 0 && end == 0x380000u) && Clock::now() < until;) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = x.Capture(window, w, h);
    ASSERT_EQ(w, 640);
    thumb = -1;
    for (int px = layout.timeline.x; px < layout.timeline.x + layout.timeline.w && thumb < 0;
         ++px) {
      if (pixels[static_cast<std::size_t>(row) * w + px] == 0xFFFFFF) thumb = px;
    }
    end = pixels[static_cast<std::size_t>(row) * w + layout.timeline.x + layout.timeline.w - 1];
  }
  ASSERT_GE(thumb, 0) << "no thumb on the timeline";
  EXPECT_LT(thumb - layout.timeline.x, layout.timeline.w / 2);
  EXPECT_EQ(end, 0x380000u) << "the timeline does not end with the lesson's end, dimmed";
  x.Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

}  // namespace
}  // namespace vuk
