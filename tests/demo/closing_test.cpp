// The closing overlay: the last moving-centrode entry replaced by the last rod's ends, both
// stores plotted once more, and the end of the program.
#include <gtest/gtest.h>

#include <cmath>

#include "support/demo_run.h"

namespace vuk {
namespace {

TEST(DemoClosing, LastEntryTakesTheLastRodAndEveryPointIsBack) {
  FakeHost host;
  Single storedX, storedY;  // entry 63 as the moving-centrode sweep stored it
  const DemoResult r = RunDemo(host, kSuggested, [&](Phase) {
    storedX = X1.at(63);
    storedY = Y1.at(63);
  });
  ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
  ASSERT_EQ(N1, Single(63));
  ASSERT_EQ(N2, Single(126));
  EXPECT_NE(storedX, X1.at(63));

  // The screen x of B and the screen y of A of the last rod, on the fixed centrode.
  EXPECT_EQ(X1.at(63), XS);
  EXPECT_EQ(Y1.at(63), YS);
  EXPECT_EQ(XS, Round(BX + X0));
  EXPECT_EQ(YS, Round(480 - (AY + Y0)));
  EXPECT_NEAR(std::hypot(XS.value() - 320, YS.value() - 240), L.value(), 0.01);

  const Page& page = ThePage();
  for (int i = 1; i <= 126; ++i)
    EXPECT_EQ(page.at(Px(X2.at(i)), Px(Y2.at(i))), 3) << "path point " << i;
  for (int i = 1; i <= 63; ++i) {
    const int colour = page.at(Px(X1.at(i)), Px(Y1.at(i)));
    EXPECT_TRUE(colour == 15 || colour == 3) << "moving-centrode point " << i;
  }
  // The entered rod is the last line drawn: its ends are red.
  EXPECT_EQ(page.at(320, 40), 4);
  EXPECT_EQ(page.at(380, 240), 4);
}

TEST(DemoClosing, NegativeStepPlotsNothing) {
  FakeHost host;
  const DemoResult r = RunDemo(host, "200\n60\n-5\n100\n");
  ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;
  EXPECT_EQ(N1, Single(0));
  EXPECT_EQ(N2, Single(0));
  EXPECT_EQ(XS, Single(0));
  EXPECT_EQ(YS, Single(0));
  EXPECT_EQ(X1.at(0), Single(0));
  EXPECT_EQ(Y1.at(0), Single(0));
  int colours[16] = {};
  for (std::uint8_t p : ThePage().pixels) ++colours[p];
  EXPECT_EQ(colours[3], 0);
  EXPECT_EQ(colours[5], 0);
  EXPECT_EQ(colours[6], 0);
  EXPECT_GT(colours[4], 0);  // the entered rod
}

}  // namespace
}  // namespace vuk
