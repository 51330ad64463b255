// The lesson's values changed in place in the window, on an Xvfb of its own: the handle A
// dragged up, P dragged to the rod's middle, the panel's − and +, the wheel over a value, a
// value typed and one refused; each picture the headless run's of the new lesson at the same
// moment (vuk --lesson ... --at ...), the handles drawn over the page and never into it; the
// lesson before a change compared, faintly over the new page; and what is recorded after a
// change, the new lesson's headless run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/font.h"
#include "platform/record/shots.h"
#include "platform/window/panel.h"
#include "platform/window/value_panel.h"
#include "platform/window/view.h"
#include "support/picture_diff.h"
#include "support/run_vuk.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kTimeout{15000};
const std::string kDot = " \xC2\xB7 ";
// A window wider than the page's 4:3, at its own size: the page at scale 1 in the middle, the
// panel in the strips either side.
constexpr int kWideW = 1040, kWideH = 480;
constexpr int kLeft = (kWideW - kPageWidth) / 2;

class WhatIfInTheWindow : public XvfbTest {
 protected:
  std::unique_ptr<WindowRun> Start(const std::vector<std::string>& args, Window& window,
                                   bool wide) {
    auto run = std::make_unique<WindowRun>(Xvfb().Environment(), dir_, args);
    const std::optional<Window> found = Xvfb().FindWindow("vuk", kTimeout);
    EXPECT_TRUE(found) << "no window; stderr: " << run->Err();
    window = found.value_or(0);
    if (window == 0) return run;
    Xvfb().Focus(window);
    if (wide) {
      Xvfb().Resize(window, kWideW, kWideH);
      bool resized = false;
      for (const auto end = Clock::now() + kTimeout; Clock::now() < end && !resized;) {
        XWindowAttributes a;
        resized = XGetWindowAttributes(Xvfb().x(), window, &a) != 0 && a.width == kWideW;
        if (!resized) std::this_thread::sleep_for(milliseconds(20));
      }
      EXPECT_TRUE(resized) << "the window is not " << kWideW << " wide";
    }
    return run;
  }

  // Waits until the wide window shows the panel's value block as laid out for `values`, so
  // that a click aimed at one of its controls finds it there (a page of the right size
  // alone does not say the window is as wide as the layout takes it to be).
  bool PanelShown(Window window, const ValuePanel& values) {
    return TextShown(window, ValuesLaidOut(values).texts);
  }

  // The last shot of the headless run of `lesson` stopped at `at`.
  ShotImage HeadlessAt(const std::string& lesson, const std::string& at) {
    const std::string folder = "h-" + lesson + "-" + at;
    const RunResult headless =
        RunVuk(dir_, {"--headless", "--lesson", lesson, "--at", at, "--shots", folder});
    EXPECT_EQ(headless.status, 0) << headless.err;
    const std::vector<std::string> names = FilesIn(dir_.File(folder));
    if (names.empty()) return {};
    return ReadShot(dir_.File(folder + "/" + names.back())).value_or(ShotImage{});
  }

  // The page the window shows now.
  std::vector<std::uint8_t> Seen(Window window, std::vector<std::uint32_t>* raw = nullptr) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = Xvfb().Capture(window, w, h);
    std::vector<std::uint8_t> page = PageSeen(pixels, w, h, 1);
    if (raw != nullptr) *raw = std::move(pixels);
    return page;
  }

  // Waits until the window shows `expected`, but within `spare` page pixels of the points
  // `around` (the handles' rings); on a timeout what it showed is kept for a look.
  bool Shows(Window window, const ShotImage& expected, const std::string& what,
             const std::vector<std::pair<int, int>>& around = {}, int spare = 14) {
    std::vector<std::uint8_t> seen;
    std::size_t wrong = 0;
    for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
      seen = Seen(window);
      wrong = 0;
      for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
          bool spared = false;
          for (const auto& [cx, cy] : around) {
            spared = spared || (std::abs(x - cx) <= spare && std::abs(y - cy) <= spare);
          }
          const std::size_t i = static_cast<std::size_t>(y) * kPageWidth + x;
          if (!spared && seen[i] != expected.pixels[i]) ++wrong;
        }
      }
      if (wrong == 0) return true;
      std::this_thread::sleep_for(milliseconds(20));
    }
    Page shown;
    for (std::size_t i = 0; i < seen.size(); ++i) shown.pixels[i] = seen[i] == kNoColour ? 13 : seen[i];
    const std::string kept = MakeTemporaryFolder("vuk-what-if");
    WritePagePng(shown, kept + "/shown.png");
    ADD_FAILURE() << what << ": " << wrong << " pixels are not the headless shot's; what the "
                  << "window showed is in " << kept;
    return false;
  }

  // Whether the window's pixels hold, at each of `texts` (the panel's, at the window's own
  // size), its characters in the program's font, white on black.
  bool TextShown(Window window, const std::vector<PanelText>& texts) {
    for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
      int w = 0, h = 0;
      const std::vector<std::uint32_t> pixels = Xvfb().Capture(window, w, h);
      bool all = !texts.empty();
      for (const PanelText& t : texts) {
        for (std::size_t c = 0; c < t.bytes.size() && all; ++c) {
          const auto& glyph = kFont8x16[static_cast<unsigned char>(t.bytes[c])];
          for (int row = 0; row < 16 && all; ++row) {
            for (int column = 0; column < 8 && all; ++column) {
              const int x = t.x + (static_cast<int>(c) * 8 + column) * t.unit, y = t.y + row * t.unit;
              if (x >= w || y >= h) {
                all = false;
                break;
              }
              const bool on = (glyph[row] & (0x80 >> column)) != 0;
              all = pixels[static_cast<std::size_t>(y) * w + x] == (on ? 0xFFFFFFu : 0u);
            }
          }
        }
      }
      if (all) return true;
      std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
  }

  // The panel's value block as the window lays it out in the wide window for `values`.
  static PanelLayout ValuesLaidOut(const ValuePanel& values, Language language = Language::Italian) {
    Panel panel;
    panel.Set("values", values.Controls(false, language));
    panel.Set("values-compare", values.CompareButton(language));
    panel.Set("values-said", values.Said(language));
    return panel.LayOut(kWideW, kWideH, FilledView(kWideW, kWideH).rect, false);
  }

  static SDL_Rect ControlBox(const PanelLayout& layout, int id) {
    for (const auto& [box, control] : layout.controls) {
      if (control == id) return box;
    }
    ADD_FAILURE() << "no control " << id;
    return {};
  }

  // SDL takes no press within 10 ms of the window gaining the focus (a click that focuses a
  // window is not the window's). The focus came as the window was shown, before its first
  // picture; the tests press only once a picture is seen, and the first press waits a
  // little more so that the program never has the focus and the press in the same breath.
  void BeforeFirstPress() {
    if (pressed_) return;
    pressed_ = true;
    std::this_thread::sleep_for(milliseconds(50));
  }

  // xdotool on the window: `args` after a move to the window's (x, y).
  bool At(Window window, int x, int y, std::vector<std::string> args = {}) {
    if (!args.empty()) BeforeFirstPress();
    std::vector<std::string> all{"mousemove", "--window", std::to_string(window),
                                 std::to_string(x), std::to_string(y)};
    all.insert(all.end(), args.begin(), args.end());
    return Xvfb().Xdotool(all);
  }

  // A press and a drag from (x, y) of the window by (dx, dy), in `steps` steps as fast as
  // xdotool gives them (faster than the lessons are made: the latest place wins), and the
  // release.
  bool Drag(Window window, int x, int y, int dx, int dy, int steps = 5) {
    BeforeFirstPress();
    std::vector<std::string> args{"mousemove", "--window", std::to_string(window),
                                  std::to_string(x), std::to_string(y), "mousedown", "1"};
    for (int i = 1; i <= steps; ++i) {
      args.insert(args.end(), {"mousemove", "--window", std::to_string(window),
                               std::to_string(x + dx * i / steps),
                               std::to_string(y + dy * i / steps)});
    }
    args.insert(args.end(), {"sleep", "0.2", "mouseup", "1"});
    return Xvfb().Xdotool(args);
  }

  const ScratchDir dir_;
  bool pressed_ = false;
};

// A's handle dragged up by 20 page pixels: YA 220 (within one), the picture the headless
// base 40 of that lesson, the handles' rings only over it; hidden by the panel's button, the
// page pixel for pixel.
TEST_F(WhatIfInTheWindow, AHandleDraggedUpByTwentyGivesYaTwentyMoreAtTheSameMoment) {
  Window window = 0;
  auto run = Start({"--scale", "1", "--handles", "--lesson", "200,60,5,100", "--at", "base-40"},
                   window, /*wide=*/true);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Shows(window, HeadlessAt("200,60,5,100", "base-40"), "base 40 under the handles",
                    {{320, 40}, {380, 240}}));
  // A at (0, 200): page (320, 40).
  ASSERT_TRUE(Drag(window, kLeft + 320, 40, 0, -20, 20));
  ASSERT_TRUE(At(window, 40, 300));  // out of the way, in the strip above the bar
  std::vector<std::pair<int, ShotImage>> candidates;
  for (const int candidate : {220, 219, 221}) {
    candidates.emplace_back(candidate,
                            HeadlessAt(std::to_string(candidate) + ",60,5,100", "base-40"));
  }
  std::optional<int> ya;
  for (const auto end = Clock::now() + kTimeout; Clock::now() < end && !ya;) {
    const std::vector<std::uint8_t> seen = Seen(window);
    for (const auto& [candidate, expected] : candidates) {
      std::size_t wrong = 0;
      for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
          const bool spared = (std::abs(x - 320) <= 14 && std::abs(y - (240 - candidate)) <= 14) ||
                              (std::abs(x - 380) <= 14 && std::abs(y - 240) <= 14);
          const std::size_t i = static_cast<std::size_t>(y) * kPageWidth + x;
          if (!spared && seen[i] != expected.pixels[i]) ++wrong;
        }
      }
      if (wrong == 0) ya = candidate;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  ASSERT_TRUE(ya) << "the picture is base 40 of no lesson with YA 219 to 221";
  // The handles hidden: the page alone, exactly.
  ValuePanel values;
  values.Show({.texts = {std::to_string(*ya), "60", "5", ""}, .past = {true, true, true, false},
               .apReached = false, .rodLength = 1});
  const SDL_Rect button = ControlBox(ValuesLaidOut(values), ValuePanel::kHandlesId);
  ASSERT_TRUE(At(window, button.x + 4, button.y + 4, {"click", "1"}));
  ASSERT_TRUE(At(window, 40, 300));
  EXPECT_TRUE(Shows(window, HeadlessAt(std::to_string(*ya) + ",60,5,100", "base-40"),
                    "base 40 with the handles hidden"));
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// P's handle dragged to the entered rod's middle at the end: AP is half the rod, 104.4, and
// the true path of P (the right button) has equal half-axes, a circle.
TEST_F(WhatIfInTheWindow, PDraggedToTheRodsMiddleMakesTheTruePathACircle) {
  Window window = 0;
  auto run = Start({"--scale", "1", "--handles", "--lesson", "200,60,5,100", "--at", "end"},
                   window, /*wide=*/false);
  ASSERT_NE(window, 0u);
  // P at 100 from A along the rod from (320, 40) to (380, 240); the middle is (350, 140).
  const double length = std::sqrt(200.0 * 200 + 60 * 60);
  const int px = static_cast<int>(std::lround(320 + 60 * 100 / length));
  const int py = static_cast<int>(std::lround(40 + 200 * 100 / length));
  const std::string held = "vuk" + kDot + "fine" + kDot + "un tasto chiude la finestra";
  ASSERT_EQ(Xvfb().WaitForTitle(window, held, kTimeout), held);
  // The title is set as the hold begins, before its picture and the handles over it are
  // shown: the press waits for the picture, else it may find no handle under it yet.
  ASSERT_TRUE(Shows(window, HeadlessAt("200,60,5,100", "end"), "the end under the handles",
                    {{320, 40}, {380, 240}, {px, py}}));
  ASSERT_TRUE(Drag(window, px, py, 350 - px, 140 - py));
  EXPECT_TRUE(Shows(window, HeadlessAt("200,60,5,104.4", "end"), "the end of AP 104.4",
                    {{320, 40}, {380, 240}, {350, 140}}));
  ASSERT_TRUE(At(window, 600, 300, {"click", "3"}));
  const std::string circle =
      held + kDot +
      "traccia vera di P (arancione): semiassi AP = 104,4 e L \xE2\x88\x92 AP = 104,4; la "
      "traccia ciano ha L \xE2\x88\x92 CP = 108,8 e CP = 100,0 (CP = AP\xC2\xB7" "cos ANG, presa "
      "con la fase T)";
  EXPECT_EQ(Xvfb().WaitForTitle(window, circle, kTimeout), circle);
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// The panel's + on XB, the wheel over YA and STEP typed at base 40: each picture the headless
// one of the new lesson at the same moment; a value that is not a number is refused with the
// program's answer in the panel, and the page stays as it was.
TEST_F(WhatIfInTheWindow, ThePanelsButtonsWheelAndTypedValuesChangeTheLessonOrSayWhyNot) {
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--at", "base-40"}, window,
                   /*wide=*/true);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Shows(window, HeadlessAt("200,60,5,100", "base-40"), "base 40"));
  ValuePanel values;
  values.Show({.texts = {"200", "60", "5", "100"}, .past = {true, true, true, false},
               .apReached = false, .rodLength = 208.8f});
  ASSERT_TRUE(PanelShown(window, values)) << "the panel is not where it is laid out";
  const PanelLayout layout = ValuesLaidOut(values);
  const auto click = [&](int id, std::vector<std::string> more = {"click", "1"}) {
    const SDL_Rect box = ControlBox(layout, id);
    EXPECT_TRUE(At(window, box.x + box.w / 2, box.y + box.h / 2, more));
  };
  const struct {
    int control;
    std::vector<std::string> xdotool;
    std::string typed;  // then typed into the panel, with Enter
    std::string lesson, at, what;
  } cases[] = {
      {ValuePanel::PlusId(Entry::XB), {"click", "1"}, "", "200,61,5,100", "base-40", "XB +"},
      {ValuePanel::ValueId(Entry::YA), {"click", "--repeat", "3", "--delay", "300", "5"}, "",
       "197,61,5,100", "base-40", "the wheel down three times over YA"},
      // 140 positions for STEP 4.5: 40 of 126 is round(44.4); 63 for STEP 10: round(19.8).
      {ValuePanel::MinusId(Entry::STEP), {"click", "1"}, "", "197,61,4.5,100", "base-44",
       "STEP -"},
      {ValuePanel::ValueId(Entry::STEP), {"click", "1"}, "10", "197,61,10,100", "base-20",
       "STEP typed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    click(c.control, c.xdotool);
    if (!c.typed.empty()) {
      ASSERT_TRUE(Xvfb().Type(c.typed));
      ASSERT_TRUE(Xvfb().Key("Return"));
    }
    ASSERT_TRUE(At(window, 40, 300));
    ASSERT_TRUE(Shows(window, HeadlessAt(c.lesson, c.at), c.what)) << c.lesson << " at " << c.at;
  }
  // XB "6x": "Redo from start", said in the panel; the page as it was.
  click(ValuePanel::ValueId(Entry::XB));
  ASSERT_TRUE(Xvfb().Type("6x"));
  ASSERT_TRUE(Xvfb().Key("Return"));
  ASSERT_TRUE(At(window, 40, 300));
  ValuePanel refused;
  refused.Show({.texts = {"197", "61", "10", "100"}, .past = {true, true, true, false},
                .apReached = false, .rodLength = 1});
  refused.Refused(Entry::XB, "6x", WhatIfRefusal::RedoFromStart, Language::Italian);
  std::vector<PanelText> said;
  const PanelLayout withRefusal = ValuesLaidOut(refused);
  const int below = withRefusal.controls.back().first.y + withRefusal.controls.back().first.h;
  for (const PanelText& t : withRefusal.texts) {
    if (t.y >= below) said.push_back(t);
  }
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front().bytes.substr(0, 20), "XB \"6x\" rifiutato: R");
  EXPECT_TRUE(TextShown(window, said)) << "the refusal is not in the panel";
  EXPECT_TRUE(Shows(window, HeadlessAt("197,61,10,100", "base-20"), "the page after the refusal"));
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// "confronta" on and XB typed 90 at base 40: the picture of XB 60 is drawn faintly over the
// new page where only it had something, the new page as it is wherever the two agree, and
// the values before the change are said under the controls; off again, the layer goes and
// the window shows the headless shot of the new lesson exactly.
TEST_F(WhatIfInTheWindow, ComparingKeepsTheLessonBeforeTheChangeFaintlyOverTheNewOne) {
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--at", "base-40"}, window,
                   /*wide=*/true);
  ASSERT_NE(window, 0u);
  const ShotImage before = HeadlessAt("200,60,5,100", "base-40");
  const ShotImage after = HeadlessAt("200,90,5,100", "base-40");
  ASSERT_TRUE(Shows(window, before, "base 40"));
  ValuePanel values;
  values.Show({.texts = {"200", "60", "5", "100"}, .past = {true, true, true, false},
               .apReached = false, .rodLength = 208.8f});
  ASSERT_TRUE(PanelShown(window, values)) << "the panel is not where it is laid out";
  const PanelLayout layout = ValuesLaidOut(values);
  const auto click = [&](int id) {
    const SDL_Rect box = ControlBox(layout, id);
    EXPECT_TRUE(At(window, box.x + box.w / 2, box.y + box.h / 2, {"click", "1"}));
  };
  click(ValuePanel::kCompareId);
  click(ValuePanel::ValueId(Entry::XB));
  ASSERT_TRUE(Xvfb().Type("90"));
  ASSERT_TRUE(Xvfb().Key("Return"));
  ASSERT_TRUE(At(window, 40, 300));
  // Where only the old picture had something the window is not the new page; elsewhere it is.
  std::size_t onlyBefore = 0, faint = 0, wrong = 0;
  for (const auto end = Clock::now() + kTimeout; Clock::now() < end;) {
    const std::vector<std::uint8_t> seen = Seen(window);
    onlyBefore = faint = wrong = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (before.pixels[i] != after.pixels[i] && before.pixels[i] != 0) {
        ++onlyBefore;
        faint += seen[i] != after.pixels[i] ? 1 : 0;
      } else {
        wrong += seen[i] != after.pixels[i] ? 1 : 0;
      }
    }
    if (onlyBefore > 0 && faint == onlyBefore && wrong == 0) break;
    std::this_thread::sleep_for(milliseconds(20));
  }
  ASSERT_GT(onlyBefore, 0u);
  EXPECT_EQ(faint, onlyBefore) << "the picture before the change is not over the new page";
  EXPECT_EQ(wrong, 0u) << "the new page is not as it is where the pictures agree";
  // "prima: YA 200 XB 60 STEP 5 AP 100" under the controls.
  ValuePanel comparing;
  comparing.Show(values.values());
  std::optional<ValueAsked> asked;
  bool handles = false;
  ASSERT_TRUE(comparing.Pressed(ValuePanel::kCompareId, asked, handles));
  comparing.KeepBefore();
  comparing.Show({.texts = {"200", "90", "5", "100"}, .past = {true, true, true, false},
                  .apReached = false, .rodLength = 1});
  Panel panel;
  panel.Set("values", comparing.Controls(false, Language::Italian));
  panel.Set("values-compare", comparing.CompareButton(Language::Italian));
  panel.Set("values-said", comparing.Said(Language::Italian));
  const PanelLayout compared = panel.LayOut(kWideW, kWideH, FilledView(kWideW, kWideH).rect, false);
  const int below = compared.controls.back().first.y + compared.controls.back().first.h;
  std::vector<PanelText> said;
  std::string line;
  for (const PanelText& t : compared.texts) {
    if (t.y >= below) said.push_back(t), line += t.bytes;
  }
  EXPECT_EQ(line.substr(0, 6), "prima:");
  EXPECT_NE(line.find("XB 60"), std::string::npos) << line;
  EXPECT_TRUE(TextShown(window, said)) << "the values before the change are not in the panel";
  // Off again: the new lesson's page alone, exactly.
  click(ValuePanel::kCompareId);
  ASSERT_TRUE(At(window, 40, 300));
  EXPECT_TRUE(Shows(window, after, "the new page with comparing off"));
  Xvfb().Close(window);
  EXPECT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
}

// A value changed at base 40, then the lesson played to its end: the title says the new
// lesson's numbers at once, and the shots, the state, the numbers and the GIF are the
// headless run's of the new lesson from its start, nothing of the old one left in them.
TEST_F(WhatIfInTheWindow, WhatIsRecordedIsTheChangedLessonsHeadlessRun) {
  const RunResult headless =
      RunVuk(dir_, {"--headless", "--lesson", "200,61,5,100", "--shots", "h", "--state",
                    "h.json", "--gif", "h.gif", "--numbers", "h.csv"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  const std::vector<std::string> shots = FilesIn(dir_.File("h"));
  // Paused at the moment; play (the media key) then goes on at --auto's pace, 0 s.
  Window window = 0;
  auto run = Start({"--scale", "1", "--lesson", "200,60,5,100", "--at", "base-40", "--no-hold",
                    "--auto", "0", "--shots", "w", "--state", "w.json", "--gif", "w.gif",
                    "--numbers", "w.csv"},
                   window, /*wide=*/true);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Shows(window, HeadlessAt("200,60,5,100", "base-40"), "base 40"));
  ValuePanel values;
  values.Show({.texts = {"200", "60", "5", "100"}, .past = {true, true, true, false},
               .apReached = false, .rodLength = 208.8f});
  ASSERT_TRUE(PanelShown(window, values)) << "the panel is not where it is laid out";
  const SDL_Rect plus = ControlBox(ValuesLaidOut(values), ValuePanel::PlusId(Entry::XB));
  ASSERT_TRUE(At(window, plus.x + plus.w / 2, plus.y + plus.h / 2, {"click", "1"}));
  ASSERT_TRUE(At(window, 40, 300));
  ASSERT_TRUE(Shows(window, HeadlessAt("200,61,5,100", "base-40"), "base 40 of XB 61"));
  // The same place, the new lesson's numbers in the title.
  const std::string title = "vuk" + kDot + "base 40/126" + kDot + "un tasto per proseguire" +
                            kDot + "\xCE\xB8 = 145,7\xC2\xB0, centro istantaneo (118,0; -172,6)" +
                            kDot + "\xCE\xB8: angolo dell'asta dalla guida verticale, ANG + T";
  EXPECT_EQ(Xvfb().WaitForTitle(window, title, kTimeout), title);
  ASSERT_TRUE(Xvfb().Key("XF86AudioPlay"));  // AP is the lesson's, typed by itself
  ASSERT_EQ(run->Wait(kTimeout), std::optional<int>(0)) << run->Err();
  const std::vector<std::string> names = FilesIn(dir_.File("w"));
  ASSERT_EQ(names, shots);
  for (const std::string& name : names) {
    EXPECT_TRUE(ReadShot(dir_.File("w/" + name))->pixels == ReadShot(dir_.File("h/" + name))->pixels)
        << name;
  }
  EXPECT_EQ(ReadFile(dir_.File("w.json")), ReadFile(dir_.File("h.json")));
  EXPECT_EQ(ReadFile(dir_.File("w.csv")), ReadFile(dir_.File("h.csv")));
  EXPECT_TRUE(ReadFile(dir_.File("w.gif")) == ReadFile(dir_.File("h.gif")));
}

}  // namespace
}  // namespace vuk
