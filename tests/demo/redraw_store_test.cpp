// The redraw of a point store against the loop it stands for, written out statement by
// statement: the same pixels, the same I after it and the same stop, for every kind of limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "demo/loops.h"
#include "demo/state.h"
#include "display/lines.h"
#include "display/page.h"
#include "support/end_of.h"
#include "support/fake_host.h"

namespace vuk {
namespace {

// I = 1; while I <= limit: PlotPoint at (X1(I), Y1(I)); I = I + 1.
void PlainRedraw(Single count, int colour) {
  const Single limit = count;
  Let(I) = 1;
  while (I <= limit) {
    PlotPoint(X1(I), Y1(I), colour);
    Let(I) = I + 1;
  }
}

struct Outcome {
  Page page;
  Single i;
  std::string stop;  // how the redraw ended the program (see EndOf), "" if it did not
};

class RedrawStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    // Entries all over the page and off it, a few of them on the same pixel.
    for (int k = 1; k < PointStore::kSize; ++k) {
      X1(k) = Single::Of(static_cast<float>(k % 700) - 20.25f);
      Y1(k) = Single::Of(static_cast<float>(k / 61) + 0.5f);
    }
  }
  void TearDown() override { ResetSharedState(); }

  template <class F>
  Outcome Run(F redraw) {
    FakeHost host;
    host.Type("x");  // the key the error stop waits for
    BindDisplay(host);
    TheDisplay().colour = 6;
    I = Single(-7);
    Outcome out;
    out.stop = EndOf(redraw);
    if (!out.stop.empty()) TheDisplay().page.pixels.fill(0);  // the stop's report, no picture
    out.page = TheDisplay().page;
    out.i = I;
    return out;
  }

  void ExpectSame(Single count, int colour) {
    const Outcome plain = Run([&] { PlainRedraw(count, colour); });
    const Outcome store = Run([&] { RedrawStore(count, X1, Y1, colour); });
    EXPECT_TRUE(plain.page.pixels == store.page.pixels) << "count " << count.value();
    EXPECT_EQ(plain.i, store.i) << "count " << count.value();
    EXPECT_EQ(plain.stop, store.stop) << "count " << count.value();
  }
};

TEST_F(RedrawStoreTest, PlotsAndCountsAsThePlainLoopForEveryLimit) {
  const float counts[] = {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.5f, 300.0f, 4095.75f, 32767.0f,
                          std::numeric_limits<float>::quiet_NaN()};
  for (float count : counts) {
    ExpectSame(Single::Of(count), 3);
    ExpectSame(Single::Of(count), kCurrentColour);
  }
  EXPECT_EQ(Run([] { RedrawStore(Single(3), X1, Y1, 3); }).i, Single(4));
}

// A point whose coordinate does not round into 32 bits stops the program with I on it, the
// points before it plotted; a limit past the store's last entry stops at its end.
TEST_F(RedrawStoreTest, StopsWhereThePlainLoopStops) {
  X1(41) = Single::Of(3e9f);
  ExpectSame(Single(100), 15);
  const Outcome stopped = Run([] { RedrawStore(Single(100), X1, Y1, 15); });
  EXPECT_EQ(stopped.stop, "Overflow");
  EXPECT_EQ(stopped.i, Single(41));

  X1(41) = Single(1);
  ExpectSame(Single(40000), 15);
  const Outcome beyond = Run([] { RedrawStore(Single(40000), X1, Y1, 15); });
  EXPECT_EQ(beyond.stop, "Overflow");  // the subscript 32768 does not fit 16 bits
  EXPECT_EQ(beyond.i, Single(PointStore::kSize));
}

}  // namespace
}  // namespace vuk
