// The pages of text: the introduction page with its sketch, the parameter entry with its
// length line and its arithmetic stops, and the AP line of the ellipsograph.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/demo_run.h"
#include "support/page_text.h"

namespace vuk {
namespace {

// The page as it stands at the introduction's key wait.
Page IntroductionPage() {
  FakeHost host;
  Page page;
  RunDemo(host, kSuggested, [&](Phase phase) {
    if (phase == Phase::Introduction) page = ThePage();
  });
  return page;
}

TEST(DemoIntroduction, TextRowsAndColours) {
  const Page page = IntroductionPage();
  struct Row {
    int row;
    const char* text;
    int colour;
  } rows[] = {
      {1, "Questo programma permette di visualizzare la base e la rulletta", 15},
      {3, "considerate nel sistema fisso come assi cartesiani .", 15},
      {8, "l' asta e lo step; in seguito \x8A chiesta la distanza del punto P", 15},
      {9, "solidale dall' estremo A della sbarra.", 15},
      {10, "misure consigliate per un buon rendimento visivo", 4},
      {11, "YA = 200     XB = 60    STEP 5", 4},
      {6, "", -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RowText(page, r.row), r.text) << "row " << r.row;
    if (r.colour > 0) {
      EXPECT_EQ(CellColour(page, r.row, 1), r.colour) << "row " << r.row;
    }
  }
  EXPECT_TRUE(CellShows(page, 8, 31, 0x8A));
  EXPECT_EQ(CellsText(page, 28, 30, 41), "creato da Talvesi Umbrano  -- giugno 1991");
  EXPECT_EQ(CellsText(page, 28, 1, 25), std::string(25, ' '));  // column 26 has the guide
  EXPECT_EQ(CellColour(page, 28, 30), 15);
}

TEST(DemoIntroduction, SketchAndLabels) {
  const Page page = IntroductionPage();
  // The end pixels of the nine lines, each in the colour of the last line through it.
  struct Pixel {
    int x, y, colour;
  } ends[] = {
      {200, 200, 15}, {200, 460, 15}, {50, 330, 15},  {350, 330, 15}, {190, 200, 15},
      {210, 200, 15}, {200, 190, 15}, {350, 320, 15}, {350, 340, 15}, {360, 330, 15},
      {200, 250, 4},  {250, 330, 4},  {225, 290, 4},  {200, 330, 15}, {200, 461, 0},
      {361, 330, 0},  {49, 330, 0},
  };
  for (const Pixel& p : ends) EXPECT_EQ(page.at(p.x, p.y), p.colour) << p.x << "," << p.y;
  struct Label {
    int row, column;
    const char* text;
  } labels[] = {{16, 24, "YA"}, {22, 32, "XB"}};
  for (const Label& l : labels) {
    EXPECT_EQ(CellsText(page, l.row, l.column, 2), l.text);
    EXPECT_EQ(CellColour(page, l.row, l.column), 3);
    EXPECT_EQ(CellColour(page, l.row, l.column + 1), 3);
  }
  // Rows 12 to 27 hold no text but the labels: every other cell is empty or part of the
  // sketch, which matches no glyph.
  for (int row = 12; row <= 27; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if ((row == 16 && (column == 24 || column == 25)) ||
          (row == 22 && (column == 32 || column == 33)))
        continue;
      const int code = CellCode(page, row, column);
      EXPECT_TRUE(code == ' ' || code == -1) << row << "," << column << ": " << code;
    }
  }
}

TEST(DemoParameters, LengthLineAndStops) {
  const char* const kBlank = "                          ";
  struct Case {
    const char* entries;
    EndKind kind;
    const char* message;
    const char* row3;  // columns 1 to 26 at the first wait of the sweep, or at the stop
  } cases[] = {
      {"200\n60\n5\n100\n", EndKind::Normal, "", "LUNGHEZZA AB   = 208.8061 "},
      {"100\n30\n5\n50\n", EndKind::Normal, "", "LUNGHEZZA AB   = 104.4031 "},
      {"0\n60\n5\n", EndKind::Error, "Division by zero", kBlank},
      {"0\n0\n5\n", EndKind::Error, "Overflow", kBlank},
      {"3E38\n3E38\n5\n", EndKind::Error, "Overflow", kBlank},  // the length does not fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    FakeHost host;
    std::string row3;
    const DemoResult r = RunDemo(host, c.entries, [&](Phase phase) {
      if (phase == Phase::FixedCentrode && row3.empty()) row3 = CellsText(ThePage(), 3, 1, 26);
    });
    EXPECT_EQ(r.end.kind, c.kind);
    EXPECT_EQ(r.end.message, c.message);
    if (c.kind == EndKind::Error) row3 = CellsText(ThePage(), 3, 1, 26);
    EXPECT_EQ(row3, c.row3);
    // The three prompts with their entries, whatever happens after them.
    EXPECT_EQ(CellsText(ThePage(), 1, 1, 17), "YA0 <100,200> =? ");
    EXPECT_EQ(CellsText(ThePage(), 2, 1, 17), "XB0 <30 ,100> =? ");
    EXPECT_EQ(CellsText(ThePage(), 5, 1, 18), "STEP <1 ,8>   =? 5");
  }
  // The length is worked out in extended precision and rounded once.
  FakeHost host;
  RunDemo(host, kSuggested);
  EXPECT_EQ(L, Single::Of(static_cast<float>(std::sqrt(43600.0L))));
  EXPECT_EQ(ANG, Single::Of(static_cast<float>(std::atan(60.0L / 200.0L))));
  EXPECT_EQ(PG, Single(3.1415424));
  EXPECT_EQ(X0, Single(320));
  EXPECT_EQ(Y0, Single(240));
}

TEST(DemoParameters, LengthAndAngleOfTheEnteredRod) {
  FakeHost reference;
  RunDemo(reference, "200\n60\n-1\n0\n");
  const Single length = L, angle = ANG;
  struct Case {
    const char* entries;
    Single l, ang;
  } cases[] = {
      {"100\n30\n-1\n0\n", Single::Of(static_cast<float>(std::sqrt(10900.0L))), angle},
      {"-200\n60\n-1\n0\n", length, Single::Of(-angle.value())},
      {"-150\n0\n-1\n0\n", Single(150), Single(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    FakeHost host;
    ASSERT_EQ(RunDemo(host, c.entries).end.kind, EndKind::Normal);
    EXPECT_EQ(L, c.l);
    EXPECT_EQ(ANG, c.ang);
  }
}

// Entries so large that a pixel coordinate leaves the 32-bit range (YS about -1E10), or that
// the first rod, from (320, -25058) to (19294, 240), overflows the 16-bit clipping arithmetic.
// Both stop at the first rod, before the sweep's first wait.
TEST(DemoParameters, HugeEntriesStopInTheDrawing) {
  const char* cases[] = {"1E10\n60\n5\n", "30000\n10000\n5\n"};
  for (const char* entries : cases) {
    SCOPED_TRACE(entries);
    FakeHost host;
    const DemoResult r = RunDemo(host, entries);
    EXPECT_EQ(r.end.kind, EndKind::Error);
    EXPECT_EQ(r.end.message, "Overflow");
    EXPECT_EQ(r.Waits(Phase::FixedCentrode), 1);  // the error stop's key wait
    EXPECT_EQ(T, ANG);
  }
}

TEST(DemoEllipsograph, APLine) {
  struct Case {
    const char* entries;
    const char* row4;  // columns 1 to 24
    float ap;
  } cases[] = {
      {"200\n60\n5\n100\n", "AP  <010 203> =? 100    ", 100},
      {"100\n30\n5\n50\n", "AP  <010 99 > =? 50     ", 50},
      // Out of range twice: the same columns written again, nothing else cleared.
      {"200\n60\n5\n1000\n-3\n7\n", "AP  <010 203> =? 7300   ", 7},
      // Above the bound shown but not above L.
      {"200\n60\n5\n205\n", "AP  <010 203> =? 205    ", 205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    FakeHost host;
    const DemoResult r = RunDemo(host, c.entries);
    ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
    EXPECT_EQ(CellsText(ThePage(), 4, 1, 24), c.row4);
    EXPECT_EQ(AP, Single::Of(c.ap));
    EXPECT_EQ(CellsText(ThePage(), 5, 1, 18), "STEP <1 ,8>   =? 5");  // no message below
    EXPECT_EQ(CellsText(ThePage(), 2, 60, 21), "Ellissografo         ");
  }
}

// The one PollKey of the ellipsograph takes one key typed ahead, if any, into LASTKEY; a key
// without a character gives 0 and its scan code. Keys typed ahead at the last wait of the
// moving-centrode sweep: the wait itself takes the first of them.
TEST(DemoEllipsograph, OnePollKeyIntoLASTKEY) {
  struct Case {
    std::vector<Key> typedAhead;
    std::string lastKey;
  } cases[] = {
      {{}, ""},
      {{Key{'p', 0}, Key{'k', 0}}, "k"},
      {{Key{'p', 0}, Key{0, 77}}, std::string("\0\x4D", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastKey);
    FakeHost host;
    int movingWaits = 0;
    const DemoResult r = RunDemo(host, kSuggested, [&](Phase phase) {
      if (phase == Phase::MovingCentrode && ++movingWaits == 63)
        host.typedAhead.assign(c.typedAhead.begin(), c.typedAhead.end());
    });
    ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
    EXPECT_EQ(LASTKEY, c.lastKey);
    EXPECT_EQ(AP, Single(100));
  }
}

TEST(DemoEllipsograph, BoundsOfAPAreInclusive) {
  // L for YA = 200, XB = 60, and the single just above it.
  const Single l = Single::Of(static_cast<float>(std::sqrt(43600.0L)));
  const Single above = Single::Of(std::nextafter(l.value(), 1000.0f));
  struct Case {
    std::string ap;
    Single expected;  // 7 when the entry is asked again
    bool accepted;
  } cases[] = {
      {"0", Single(0), true},
      {Typed(l), l, true},
      {"-0.001", Single(7), false},
      {Typed(above), Single(7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ap);
    FakeHost host;
    const DemoResult r = RunDemo(host, "200\n60\n5\n" + c.ap + "\n7\n");
    ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
    EXPECT_EQ(AP, c.expected);
    EXPECT_EQ(host.keys.size(), c.accepted ? 2u : 0u);  // "7" and Enter left untyped
  }
}

}  // namespace
}  // namespace vuk
