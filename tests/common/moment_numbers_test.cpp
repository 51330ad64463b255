// Tests of the numbers of each moment over whole runs of the suggested lesson: at every key
// wait and every ellipsograph position they are the values the program has just stored,
// reading them changes nothing, and the lines say them in both languages.
#include "platform/common/play/moment_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "demo/state.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"

namespace vuk {
namespace {

std::vector<float> AllSingles() {
  std::vector<float> values;
  for (const NamedSingle& s : kSharedSingles) values.push_back(s.variable->value());
  return values;
}

// The suggested lesson, the lesson followed, and `look` called with the numbers at every
// single-key wait and at the first erasure of each ellipsograph position (its rod drawn,
// its point stored).
class LookingHost final : public Host {
 public:
  explicit LookingHost(std::function<void(const MomentNumbers&)> look)
      : keyboard_({}, LessonTyping(std::get<LessonValues>(ParseLesson("200,60,5,100")), true)),
        look_(std::move(look)) {}

  Key WaitKey(KeyWait why) override {
    lesson_.AtWait(why);
    if (why == KeyWait::SingleKey) Look();
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override { lesson_.Pausing(); }
  void Erasing() override {
    if (!positionComing_) return;
    positionComing_ = false;
    Look();
  }
  void ClearStartingDisplay() override {}
  void EntryBegins() override {
    lesson_.EntryBegins();
    keyboard_.EntryBegins();
  }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    lesson_.SweepAt(sweep, position, positions);
    positionComing_ = lesson_.InEllipsograph();
  }

 private:
  void Look() {
    const std::vector<float> before = AllSingles();
    const MomentNumbers numbers = ReadMomentNumbers(lesson_.point());
    EXPECT_EQ(AllSingles(), before) << "reading the numbers changed the state";
    look_(numbers);
  }

  ScriptedKeyboard keyboard_;
  LessonStatus lesson_;
  std::function<void(const MomentNumbers&)> look_;
  bool positionComing_ = false;
};

void RunSuggested(std::function<void(const MomentNumbers&)> look) {
  LookingHost host(std::move(look));
  EXPECT_EQ(RunProgramOn(host).kind, EndKind::Normal);
}

TEST(MomentNumbers, AreTheStoredValuesAtEveryMoment) {
  int fixed = 0, moving = 0, ellipse = 0;
  RunSuggested([&](const MomentNumbers& n) {
    if (n.point.stage != Stage::Sweep) {
      EXPECT_FALSE(n.T);
      return;
    }
    ASSERT_TRUE(n.T && n.L && n.ANG && n.A && n.B);
    EXPECT_FLOAT_EQ(*n.L, L.value());
    EXPECT_FLOAT_EQ(*n.T, static_cast<float>(T.value() * 180 / M_PI));
    switch (n.point.sweep) {
      case SweepKind::FixedCentrode:
        ++fixed;
        EXPECT_EQ(*n.centre, (WorldPoint{BX.value(), AY.value()}));
        EXPECT_EQ(*n.A, (WorldPoint{0, AY.value()}));
        EXPECT_EQ(*n.B, (WorldPoint{BX.value(), 0}));
        EXPECT_FALSE(n.CP);
        break;
      case SweepKind::MovingCentrode:
        ++moving;
        EXPECT_EQ(*n.centreOnRod, (WorldPoint{XR.value(), YR.value()}));
        EXPECT_EQ(*n.A, (WorldPoint{0, YA.value()}));  // the rod held where it was entered
        break;
      case SweepKind::Ellipsograph: {
        ++ellipse;
        ASSERT_TRUE(n.P && n.CP && n.halfAxes);
        EXPECT_EQ(*n.P, (WorldPoint{XP.value(), YP.value()}));
        EXPECT_EQ(*n.A, (WorldPoint{0, AY.value()}));
        // P lies on the drawn ellipse: half-axes L - CP across and CP upwards.
        const double u = n.P->x / n.halfAxes->x, v = n.P->y / n.halfAxes->y;
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-5) << "position " << n.point.position;
        // and on the page where the program stored it.
        const int k = static_cast<int>(N2.value());
        EXPECT_NEAR(n.P->x + 320, X2.at(k).value(), 1e-3);
        EXPECT_NEAR(240 - n.P->y, Y2.at(k).value(), 1e-3);
        break;
      }
    }
  });
  EXPECT_EQ(fixed, 126);
  EXPECT_EQ(moving, 63);
  EXPECT_EQ(ellipse, 126);
}

TEST(MomentNumbers, BaseOneAndTwelveInBothLanguages) {
  std::vector<MomentNumbers> base;
  RunSuggested([&](const MomentNumbers& n) {
    if (n.point.stage == Stage::Sweep && n.point.sweep == SweepKind::FixedCentrode) base.push_back(n);
  });
  ASSERT_EQ(base.size(), 126u);
  // At base 1 T is ANG, the entered rod's angle: atan(0.3), 16.7 degrees; the rod is drawn
  // at ANG + T, and that is the angle the numbers call θ.
  EXPECT_EQ(Decimal(*base[0].T, Language::Italian), "16,7");
  EXPECT_EQ(*base[0].T, *base[0].ANG);
  EXPECT_EQ(Decimal(*base[0].theta, Language::Italian), "33,4");
  const std::string x = Decimal(base[11].centre->x, Language::Italian);
  const std::string y = Decimal(base[11].centre->y, Language::Italian);
  EXPECT_EQ(MomentLine(base[11], Language::Italian),
            "base 12 di 126: \xCE\xB8 = " + Decimal(*base[11].theta, Language::Italian) +
                "\xC2\xB0, centro istantaneo (" + x + "; " + y + ")");
  EXPECT_EQ(MomentLine(base[11], Language::English),
            "fixed centrode 12 of 126: \xCE\xB8 = " + Decimal(*base[11].theta, Language::English) +
                "\xC2\xB0, instantaneous centre (" + Decimal(base[11].centre->x, Language::English) +
                ", " + Decimal(base[11].centre->y, Language::English) + ")");
  EXPECT_EQ(MomentLine(base[11], Language::Italian).find('.'), std::string::npos);
  // T = ANG + 11 steps of 0.05 rad, θ = ANG + T.
  EXPECT_NEAR(*base[11].T, 16.6992 + 11 * 0.05 * 180 / M_PI, 0.01);
  EXPECT_NEAR(*base[11].theta, 2 * 16.6992 + 11 * 0.05 * 180 / M_PI, 0.01);
  // The last position stands past a whole turn: θ is given within one.
  EXPECT_NEAR(*base[125].theta, 2 * 16.6992 + 125 * 0.05 * 180 / M_PI - 360, 0.01);
}

TEST(MomentNumbers, TheLinesOfTheMomentGrowAsTheLessonGoesOn) {
  std::vector<std::vector<std::string>> lines;
  LessonPoint lastPoint;
  RunSuggested([&](const MomentNumbers& n) {
    if (lines.empty() || !(n.point.sweep == lastPoint.sweep && n.point.stage == lastPoint.stage)) {
      lines.push_back(MomentLines(n, Language::Italian));
    }
    lastPoint = n.point;
  });
  ASSERT_EQ(lines.size(), 4u);  // the introduction, base, rulletta, Ellissografo
  EXPECT_TRUE(lines[0].empty());
  const auto names = [](const std::vector<std::string>& all) {
    std::string joined;
    for (const std::string& line : all) joined += line.substr(0, line.find(" =")) + "|";
    return joined;
  };
  const std::string angles = "\xCE\xB8|T (parametro del programma)|A|B|";
  EXPECT_EQ(names(lines[1]), angles + "centro istantaneo||vA|||vB||L|ANG|");
  EXPECT_EQ(names(lines[2]),
            angles + "centro istantaneo sull'asta|punto bianco appena tracciato||vA|||vB||L|ANG|");
  EXPECT_EQ(names(lines[3]), angles + "centro istantaneo|P||vA|||vB|||vP||semiassi|L|ANG|AP|CP|");
}

// The player bar's line: the title's words in the font's code page (θ is written Θ, byte
// 0xE9, the degree sign is byte 0xF8, the apostrophe stays), cut to the columns the bar has.
TEST(MomentNumbers, TheBarsLineIsTheShortLineInTheFontsBytes) {
  MomentNumbers rod;
  rod.point.stage = Stage::Sweep;
  rod.point.sweep = SweepKind::MovingCentrode;
  rod.T = 48.2f;
  rod.theta = 64.9f;
  rod.centreOnRod = WorldPoint{120, 170};  // the point stored, not the centre: not shown
  rod.I = WorldPoint{139.26f, 156.2f};
  struct Case {
    Language language;
    std::size_t columns;
    std::string line;
  };
  const Case cases[] = {
      {Language::Italian, 80, "\xE9 = 64,9\xF8, centro istantaneo sull'asta (139,3; 156,2)"},
      {Language::English, 80, "\xE9 = 64.9\xF8, instantaneous centre on the rod (139.3, 156.2)"},
      {Language::Italian, 9, "\xE9 = 64,9\xF8"},
      {Language::Italian, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MomentShortCp437(rod, c.language, c.columns), c.line) << c.columns;
  }
  EXPECT_EQ(MomentShortCp437(MomentNumbers{}, Language::Italian, 80), "");  // no sweep yet
}

// The legend says, once per sweep, what θ is there (ANG + T while a sweep turns, ANG for the
// entered rod at the end), in which frame the coordinates are, and which P the speeds take.
TEST(MomentNumbers, TheLegendDefinesTheNamesOfEachSweep) {
  std::map<std::string, std::string> legends;
  RunSuggested([&](const MomentNumbers& n) {
    const char* names[] = {"base", "rulletta", "Ellissografo"};
    if (n.point.stage == Stage::Sweep) {
      legends[names[static_cast<int>(n.point.sweep)]] = MomentLegend(n, Language::Italian);
      legends[std::string(names[static_cast<int>(n.point.sweep)]) + " en"] =
          MomentLegend(n, Language::English);
    } else {
      EXPECT_EQ(MomentLegend(n, Language::Italian), "");
    }
  });
  // The run has ended: its state is the end's, where the entered rod is drawn again.
  LessonPoint end;
  end.stage = Stage::End;
  legends["fine"] = MomentLegend(ReadMomentNumbers(end), Language::Italian);
  struct Case {
    const char* legend;
    std::vector<std::string> says, saysNot;
  };
  const std::string theta = "\xCE\xB8";
  const Case cases[] = {
      {"base",
       {theta + " = ANG + T", "A = (0; L", "origine all'incrocio delle guide", "|v| = distanza da I"},
       {"riferimento dell'asta", "traccia ciano"}},
      {"rulletta",
       {theta + " = ANG + T", "le guide ruotano di T", "riferimento dell'asta", "ANG indietro"},
       {"traccia ciano"}},
      {"Ellissografo",
       {theta + " = ANG + T", "P: il punto della traccia ciano"},
       {"riferimento dell'asta"}},
      {"base en", {theta + " = ANG + T with T the program's parameter", "y upwards"}, {"ciano"}},
      {"rulletta en", {"the guides turn clockwise by T", "the rod's frame"}, {}},
      {"Ellissografo en", {"P: the cyan path's point"}, {}},
      {"fine", {"l'asta inserita: " + theta + " = ANG", "origine all'incrocio delle guide"},
       {"ANG + T", "traccia ciano"}},
  };
  for (const Case& c : cases) {
    const std::string& legend = legends[c.legend];
    for (const std::string& part : c.says) {
      EXPECT_NE(legend.find(part), std::string::npos) << c.legend << ": " << part;
    }
    for (const std::string& part : c.saysNot) {
      EXPECT_EQ(legend.find(part), std::string::npos) << c.legend << ": " << part;
    }
  }
}

TEST(MomentNumbers, DecimalsAreRoundedWithTheLanguagesPoint) {
  EXPECT_EQ(Decimal(139.26f, Language::Italian), "139,3");
  EXPECT_EQ(Decimal(139.26f, Language::English), "139.3");
  EXPECT_EQ(Decimal(-0.04f, Language::Italian), "0,0");
  EXPECT_EQ(Decimal(-12.35f, Language::English), "-12.4");  // -12.3500004 as a single
}

}  // namespace
}  // namespace vuk
