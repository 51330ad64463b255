// The side panel's and the bar's layouts, as arithmetic: the panel's text beside the page, in
// the letterbox below it or in a band over it, never over the page where strips have room,
// at least 2.5 % of the height, in the font's own bytes, wrapped at blanks; its controls found
// again; the bar's label wide enough for the longest places at every size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/panel.h"
#include "platform/window/player_bar.h"
#include "platform/window/view.h"

namespace vuk {
namespace {

TEST(PanelText, IsInTheFontsBytesWithStandInsForWhatItLacks) {
  const struct {
    std::string utf8, bytes;
  } cases[] = {
      {"base 3/126", "base 3/126"},
      {"T = 16,7\xC2\xB0", "T = 16,7\xF8"},             // ° is the font's
      {"\xCE\xB8 = 16,7", "\xE9 = 16,7"},               // θ as Θ
      {"L \xE2\x88\x92 AP", "L - AP"},                  // the minus sign as a hyphen
      {"AP\xC2\xB7" "cos", "AP\xFA" "cos"},             // the middle dot is the font's
      {"\xE2\x82\xAC \xFF", "? ?"},                     // no euro; a broken byte
  };
  for (const auto& c : cases) EXPECT_EQ(PanelBytes(c.utf8), c.bytes) << c.utf8;
}

TEST(PanelText, WrapsAtBlanksAndCutsOnlyAWordLongerThanALine) {
  const struct {
    std::string text;
    int columns;
    std::vector<std::string> lines;
  } cases[] = {
      {"un tasto per proseguire", 14, {"un tasto per", "proseguire"}},
      {"centro istantaneo = (131,8; 162,0)", 14, {"centro", "istantaneo =", "(131,8; 162,0)"}},
      {"Ellissografo", 5, {"Ellis", "sogra", "fo"}},
      {"  a  b  ", 1, {"a", "b"}},
      {"", 10, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.columns), c.lines) << c.text;
}

// A panel as the window fills it: the lesson's words on the left, the numbers on the right.
Panel Guided() {
  Panel panel;
  PanelBlock lesson;
  lesson.paragraphs = {"base 3/126", "un tasto per proseguire"};
  panel.Set("lesson", lesson);
  PanelBlock numbers;
  numbers.side = PanelSide::Right;
  numbers.paragraphs = {"T = 22,4\xC2\xB0", "centro istantaneo = (131,8; 162,0)"};
  panel.Set("numbers", numbers);
  return panel;
}

enum class Where { Strips, Below, Band, Nowhere };

TEST(PanelLayout, GoesBesideThePageBelowItOrOverItsEdgeAndNeverOverItWithStrips) {
  using enum Where;
  const struct {
    const char* what;
    int w, h;
    bool band;
    Where where;
  } cases[] = {
      {"16:9 full screen", 1920, 1080, true, Strips},
      {"16:9, no band asked", 1920, 1080, false, Strips},
      {"16:10 full screen", 1680, 1050, true, Band},  // strips of 140: too narrow
      {"5:4 full screen", 1280, 1024, true, Below},
      {"4:3 full screen", 1024, 768, true, Band},
      {"4:3 window", 640, 480, false, Nowhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ViewRect page = FilledView(c.w, c.h).rect;
    const PanelLayout layout = Guided().LayOut(c.w, c.h, page, c.band);
    if (c.where == Nowhere) {
      EXPECT_TRUE(layout.texts.empty());
      continue;
    }
    ASSERT_FALSE(layout.texts.empty());
    EXPECT_EQ(layout.band.has_value(), c.where == Band);
    bool left = false, right = false;
    for (const PanelText& t : layout.texts) {
      SCOPED_TRACE(t.bytes);
      const int tw = static_cast<int>(t.bytes.size()) * 8 * t.unit, th = 16 * t.unit;
      EXPECT_GE(th * 1000, c.h * 25) << "text smaller than 2.5 % of the height";
      EXPECT_GE(t.x, 0);
      EXPECT_LE(t.x + tw, c.w);
      EXPECT_LE(t.y + th, c.h);
      const bool overPage = t.x + tw > page.x && t.x < page.x + page.w && t.y + th > page.y &&
                            t.y < page.y + page.h;
      EXPECT_EQ(overPage, c.where == Band);
      if (c.where == Band) {
        EXPECT_GE(t.y, page.y + page.h * 3 / 4) << "not at its bottom edge";
      }
      if (c.where == Below) {
        EXPECT_GE(t.y, page.y + page.h);
      }
      left = left || t.x < page.x;
      right = right || t.x >= page.x + page.w;
    }
    if (c.where == Strips) {
      EXPECT_TRUE(left && right) << "the words on the left, the numbers on the right";
    }
  }
}

TEST(PanelLayout, ABlockIsReplacedWholeAndItsControlsAreFoundAgain) {
  Panel panel = Guided();
  PanelBlock lesson;
  lesson.paragraphs = {"fine"};
  lesson.controls = {{7, "AP + 10"}};
  panel.Set("lesson", lesson);
  const ViewRect page = FilledView(1920, 1080).rect;
  const PanelLayout layout = panel.LayOut(1920, 1080, page, false);
  std::vector<std::string> left;
  for (const PanelText& t : layout.texts) {
    if (t.x < page.x) left.push_back(t.bytes);
  }
  EXPECT_EQ(left, (std::vector<std::string>{"fine", "AP + 10"}));
  ASSERT_EQ(layout.controls.size(), 1u);
  const SDL_Rect box = layout.controls[0].first;
  EXPECT_EQ(panel.Hit(box.x + 1, box.y + 1), std::nullopt) << "not drawn yet";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  panel.Draw(renderer, 1920, 1080, page, false);
  EXPECT_EQ(panel.Hit(box.x + 1, box.y + 1), std::optional<int>(7));
  EXPECT_EQ(panel.Hit(box.x + box.w, box.y + box.h), std::nullopt);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  panel.Remove("numbers");
  EXPECT_EQ(panel.LayOut(1920, 1080, page, false).texts.size(), 2u);
}

// The bar's label has room for the longest places of a lesson at every size; the timeline
// keeps room too.
TEST(BarLayout, TheLabelHasRoomForTheLongestPlaceAtEverySize) {
  const std::string longest[] = {"moving centrode 124 of 126", "fixed centrode 124 of 126",
                                 "Ellissografo 120 di 126", "moving centrode 6284 of 6284"};
  const struct {
    int w, h;
  } sizes[] = {{640, 480}, {1280, 960}, {1024, 768}, {1920, 1080}, {1280, 800}};
  for (const auto& size : sizes) {
    for (const std::string& label : longest) {
      SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ": " + label);
      const BarLayout l = LayOutBar(size.w, size.h, static_cast<int>(label.size()));
      EXPECT_LE(l.label.x + static_cast<int>(label.size()) * 8 * l.unit, size.w);
      EXPECT_GT(l.timeline.w, 40);
      EXPECT_GE(l.numbers.h * 1000, size.h * 25) << "the numbers' line is too small";
      EXPECT_GE(l.label.y, l.bar.y);
    }
  }
}

}  // namespace
}  // namespace vuk
