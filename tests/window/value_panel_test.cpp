// The window's values changed in place, as arithmetic: − and + by the page's slider steps
// within the prompts' ranges, the refusals' sentences, the panel's controls (AP's only once
// reached, typing and its keys), the handles' places and the values a drag to a place gives,
// and a line of controls side by side in the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/handles.h"
#include "platform/window/panel.h"
#include "platform/window/value_panel.h"
#include "platform/window/view.h"

namespace vuk {
namespace {

TEST(ValueSteps, AreTheSlidersStepsWithinThePromptsRanges) {
  const struct {
    Entry entry;
    const char* from;
    int steps;
    std::optional<std::string> to;
  } cases[] = {
      {Entry::YA, "200", -1, "199"},
      {Entry::YA, "200", 1, "200"},    // the top of the prompt's range
      {Entry::YA, "250", -1, "249"},   // typed above it: steps from where it is
      {Entry::YA, "250", 1, "251"},
      {Entry::XB, "30", -3, "30"},
      {Entry::XB, "60", 3, "63"},
      {Entry::STEP, "5", 1, "5.5"},
      {Entry::STEP, "5.3", 1, "6"},    // onto the grid of halves, as a slider moves
      {Entry::STEP, "1", -1, "1"},
      {Entry::AP, "100", 1, "100.1"},
      {Entry::AP, "100", -3, "99.7"},
      {Entry::AP, "203", 1, "203"},    // L 208.8: the slider ends at 203
      {Entry::AP, "0", -1, "0"},
      {Entry::YA, "&H10", 1, std::nullopt},  // no plain number to step
      {Entry::YA, "", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " by " + std::to_string(c.steps));
    EXPECT_EQ(Stepped(c.entry, c.from, c.steps, 208.8f), c.to);
  }
}

TEST(ValueRefusals, SayTheProgramsAnswerAndWhyInTheLanguage) {
  const struct {
    Entry entry;
    const char* text;
    WhatIfRefusal refusal;
    Language language;
    const char* said;
  } cases[] = {
      {Entry::XB, "6x", WhatIfRefusal::RedoFromStart, Language::Italian,
       "XB \"6x\" rifiutato: Redo from start (non \xC3\xA8 un numero)"},
      {Entry::YA, "1e99", WhatIfRefusal::Overflow, Language::English,
       "YA \"1e99\" refused: Overflow \xC2\xB7 Redo from start (too large)"},
      {Entry::AP, "300", WhatIfRefusal::ApOutOfRange, Language::Italian,
       "AP \"300\" rifiutato: AP va da 0 a L = 208,8: il programma lo chiede di nuovo"},
      {Entry::AP, "50", WhatIfRefusal::ApNotReached, Language::English,
       "AP \"50\" refused: AP can be changed once the lesson has reached AP"},
      {Entry::STEP, "", WhatIfRefusal::NoValue, Language::English,
       "STEP \"\" refused: type a value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalSentence(c.entry, c.text, c.refusal, 208.8f, c.language), c.said);
  }
}

ValuesAt AtBase40() {
  return {.texts = {"200", "60", "5", "100"}, .past = {true, true, true, false},
          .apReached = false, .rodLength = 208.8f};
}

std::vector<int> Ids(const PanelBlock& block) {
  std::vector<int> ids;
  for (const PanelControl& c : block.controls) ids.push_back(c.id);
  return ids;
}

TEST(ValuePanel, HasAPOnlyOnceReachedAndTheHandlesButton) {
  ValuePanel panel;
  panel.Show(AtBase40());
  using P = ValuePanel;
  const std::vector<int> three = {P::MinusId(Entry::YA),   P::PlusId(Entry::YA),
                                  P::ValueId(Entry::YA),   P::MinusId(Entry::XB),
                                  P::PlusId(Entry::XB),    P::ValueId(Entry::XB),
                                  P::MinusId(Entry::STEP), P::PlusId(Entry::STEP),
                                  P::ValueId(Entry::STEP), P::kHandlesId};
  const PanelBlock block = panel.Controls(false, Language::Italian);
  EXPECT_EQ(Ids(block), three);
  EXPECT_FALSE(block.inBand);
  EXPECT_EQ(block.controls[2].label, "YA 200");
  EXPECT_EQ(block.controls.back().label, "maniglie: no");
  EXPECT_EQ(panel.Controls(true, Language::English).controls.back().label, "handles: on");
  EXPECT_EQ(panel.Wheel(P::ValueId(Entry::AP), 1), std::nullopt) << "AP not reached";

  ValuesAt end = AtBase40();
  end.past[3] = end.apReached = true;
  panel.Show(end);
  EXPECT_EQ(panel.Controls(false, Language::Italian).controls.size(), three.size() + 3);
  EXPECT_EQ(panel.Wheel(P::ValueId(Entry::AP), -2), (ValueAsked{Entry::AP, "99.8"}));
}

TEST(ValuePanel, PressesWheelAndTypingAskForValues) {
  ValuePanel panel;
  panel.Show(AtBase40());
  std::optional<ValueAsked> asked;
  bool handles = false;
  EXPECT_TRUE(panel.Pressed(ValuePanel::PlusId(Entry::XB), asked, handles));
  EXPECT_EQ(asked, (ValueAsked{Entry::XB, "61"}));
  EXPECT_TRUE(panel.Pressed(ValuePanel::kHandlesId, asked, handles));
  EXPECT_TRUE(handles);
  EXPECT_EQ(asked, std::nullopt);
  EXPECT_FALSE(panel.Pressed(7, asked, handles)) << "another block's control";
  EXPECT_TRUE(ValuePanel::IsValueControl(ValuePanel::PlusId(Entry::AP)));
  EXPECT_FALSE(ValuePanel::IsValueControl(ValuePanel::kHandlesId));
  EXPECT_FALSE(ValuePanel::IsValueControl(ValuePanel::ValueId(Entry::YA) + 1));
  EXPECT_EQ(panel.Wheel(ValuePanel::MinusId(Entry::YA), -3), (ValueAsked{Entry::YA, "197"}))
      << "the wheel over any part of a value's line";

  // A click on the value types into the panel: Backspace takes back, Enter asks.
  EXPECT_TRUE(panel.Pressed(ValuePanel::ValueId(Entry::STEP), asked, handles));
  EXPECT_TRUE(panel.typing());
  panel.Type("1");
  panel.Type("0x");
  panel.Backspace();
  panel.Type("\x01");  // no control character reaches the line
  EXPECT_EQ(panel.Controls(false, Language::Italian).controls[8].label, "STEP? 10_");
  EXPECT_EQ(panel.Said(Language::English).paragraphs,
            std::vector<std::string>{"Enter takes it, Esc leaves it"});
  EXPECT_EQ(panel.Enter(), (ValueAsked{Entry::STEP, "10"}));
  EXPECT_FALSE(panel.typing());
  EXPECT_EQ(panel.Enter(), std::nullopt);

  // Esc leaves the value as it was; a refusal is said until cleared.
  panel.Pressed(ValuePanel::ValueId(Entry::YA), asked, handles);
  panel.Type("9");
  panel.Leave();
  EXPECT_EQ(panel.Controls(false, Language::Italian).controls[2].label, "YA 200");
  panel.Refused(Entry::YA, "x", WhatIfRefusal::RedoFromStart, Language::English);
  EXPECT_EQ(panel.Said(Language::English).paragraphs,
            std::vector<std::string>{"YA \"x\" refused: Redo from start (not a number)"});
  panel.ClearRefusal();
  EXPECT_TRUE(panel.Said(Language::English).paragraphs.empty());
}

TEST(Handles, StandOnTheEnteredRodAndGiveTheValuesOfWhereTheyAreDragged) {
  EXPECT_EQ(HandlesOf(ValuesAt{.texts = {"200", "60", "", ""}, .past = {}, .apReached = false, .rodLength = std::nullopt}), std::nullopt) << "no rod before L";
  ValuesAt values = AtBase40();
  values.rodLength = static_cast<float>(std::sqrt(200.0 * 200 + 60 * 60));
  values.apReached = true;
  const std::optional<RodHandles> h = HandlesOf(values);
  ASSERT_TRUE(h);
  EXPECT_FLOAT_EQ(h->a.x, 320);
  EXPECT_FLOAT_EQ(h->a.y, 40);
  EXPECT_FLOAT_EQ(h->b.x, 380);
  EXPECT_FLOAT_EQ(h->b.y, 240);
  EXPECT_NEAR(h->p.x, 320 + 60 * 100 / 208.806, 1e-3);
  EXPECT_NEAR(h->p.y, 40 + 200 * 100 / 208.806, 1e-3);
  const struct {
    HandleName handle;
    PagePoint at;
    ValueAsked value;
  } drags[] = {
      {HandleName::A, {320, 20}, {Entry::YA, "220"}},
      {HandleName::A, {333, 20.4f}, {Entry::YA, "220"}},  // along its guide only
      {HandleName::B, {410.6f, 250}, {Entry::XB, "91"}},
      {HandleName::B, {300, 240}, {Entry::XB, "-20"}},     // the program's to refuse or not
      {HandleName::P, {350, 140}, {Entry::AP, "104.4"}},   // the middle: L / 2 in tenths
      {HandleName::P, {300, 0}, {Entry::AP, "0"}},         // beyond A
      {HandleName::P, {400, 300}, {Entry::AP, "208.8"}},   // beyond B: L, never above it
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.value.text);
    EXPECT_EQ(HandleValue(d.handle, *h, d.at), d.value);
  }
}

TEST(Handles, AreTakenWithinReachThroughTheWindowsScaling) {
  ValuesAt values = AtBase40();
  values.texts[3] = "0";  // P on A
  values.apReached = true;
  const std::optional<RodHandles> h = HandlesOf(values);
  ASSERT_TRUE(h);
  const SDL_Rect twice{100, 0, 1280, 960};  // the page at scale 2, 100 pixels in
  // Page (320, 40) is the device's (741, 81); (380, 240) is (861, 481).
  EXPECT_EQ(HandleAt(*h, twice, 741, 81), std::optional(HandleName::P)) << "P over A is P";
  EXPECT_EQ(HandleAt(*h, twice, 861, 485), std::optional(HandleName::B));
  EXPECT_EQ(HandleAt(*h, twice, 861, 540), std::nullopt);
  const PagePoint at = PageAt(twice, 861, 481);
  EXPECT_FLOAT_EQ(at.x, 380.25f);
  EXPECT_FLOAT_EQ(at.y, 240.25f);
}

TEST(PanelLayout, ControlsBesideEachOtherShareALineAndTheLastTakesItsRest) {
  Panel panel;
  PanelBlock block;
  block.controls = {{1, "-"}, {2, "+", true}, {3, "YA 200", true}, {4, "mostra"}};
  panel.Set("values", block);
  const ViewRect page = FilledView(1040, 480).rect;
  const PanelLayout layout = panel.LayOut(1040, 480, page, false);
  ASSERT_EQ(layout.controls.size(), 4u);
  const SDL_Rect minus = layout.controls[0].first, plus = layout.controls[1].first;
  const SDL_Rect value = layout.controls[2].first, alone = layout.controls[3].first;
  EXPECT_EQ(minus.y, plus.y);
  EXPECT_EQ(plus.y, value.y);
  EXPECT_LT(minus.x + minus.w, plus.x);
  EXPECT_LT(plus.x + plus.w, value.x);
  EXPECT_EQ(value.x + value.w, minus.x + page.x - 2 * minus.x) << "to the strip's end";
  EXPECT_GT(alone.y, value.y);
  EXPECT_EQ(alone.w, 7 * 8) << "a control alone is as wide as its label";
  // Kept out of the band: a 4:3 full screen shows none of it.
  block.inBand = false;
  panel.Set("values", block);
  const PanelLayout band = panel.LayOut(1024, 768, FilledView(1024, 768).rect, true);
  EXPECT_TRUE(band.texts.empty());
  EXPECT_FALSE(band.band);
}


// The compare button toggles comparing; the values before the change are said only while it
// is on and once a change has kept them, those not known then left out.
TEST(ValuePanel, ComparingSaysTheValuesBeforeTheChange) {
  ValuePanel panel;
  ValuesAt before = AtBase40();
  before.texts[3] = "";  // AP not typed yet
  panel.Show(before);
  std::optional<ValueAsked> asked;
  bool handles = false;
  EXPECT_EQ(panel.CompareButton(Language::Italian).controls.at(0).label, "confronta: no");
  ASSERT_TRUE(panel.Pressed(ValuePanel::kCompareId, asked, handles));
  EXPECT_TRUE(panel.comparing());
  EXPECT_FALSE(handles);
  EXPECT_EQ(asked, std::nullopt);
  EXPECT_FALSE(ValuePanel::IsValueControl(ValuePanel::kCompareId));
  EXPECT_EQ(panel.CompareButton(Language::English).controls.at(0).label, "compare: on");
  EXPECT_TRUE(panel.Said(Language::Italian).paragraphs.empty()) << "nothing kept yet";

  panel.KeepBefore();
  ValuesAt now = before;
  now.texts[1] = "90";
  panel.Show(now);
  EXPECT_EQ(panel.Said(Language::Italian).paragraphs,
            std::vector<std::string>{"prima: YA 200 XB 60 STEP 5"});
  EXPECT_EQ(panel.Said(Language::German).paragraphs,
            std::vector<std::string>{"vorher: YA 200 XB 60 STEP 5"});
  ASSERT_TRUE(panel.Pressed(ValuePanel::kCompareId, asked, handles));
  EXPECT_TRUE(panel.Said(Language::Italian).paragraphs.empty()) << "off again";
}
}  // namespace
}  // namespace vuk
