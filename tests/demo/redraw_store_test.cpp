// The redraw of a point store against the loop it stands for, written out statement by
// statement: the same pixels, the same I after it and the same stop, for every kind of limit,
// and after every redraw of sequences that change the page and the entries in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "demo/loops.h"
#include "demo/state.h"
#include "display/lines.h"
#include "display/page.h"
#include "display/text.h"
#include "support/end_of.h"
#include "support/fake_host.h"
#include "support/plain_redraw.h"
#include "support/page_hash.h"

namespace vuk {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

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

  // The page as the redraw leaves it, or as it stands at the error stop's key wait.
  Outcome Run(Single count, int colour, bool plain) {
    FakeHost host;
    host.Type("x");  // the key the error stop waits for
    BindDisplay(host);
    TheDisplay().colour = 6;
    I = Single(-7);
    Outcome out;
    host.atSingleKeyWait = [&] {
      out.page = TheDisplay().page;
      out.i = I;
    };
    const Where where;
    out.stop = EndOf([&] {
      if (plain) PlainRedraw(count, X1, Y1, colour, where);
      else RedrawStore(count, X1, Y1, colour, where);
      out.page = TheDisplay().page;
      out.i = I;
    });
    return out;
  }

  void ExpectSame(Single count, int colour) {
    const Outcome plain = Run(count, colour, true);
    const Outcome store = Run(count, colour, false);
    EXPECT_TRUE(plain.page.pixels == store.page.pixels) << "count " << count.value();
    EXPECT_EQ(plain.i, store.i) << "count " << count.value();
    EXPECT_EQ(plain.stop, store.stop) << "count " << count.value();
  }
};

TEST_F(RedrawStoreTest, PlotsAndCountsAsThePlainLoopForEveryLimit) {
  const float counts[] = {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.5f, 300.0f, 4095.75f, 32767.0f, kNaN};
  for (float count : counts) {
    ExpectSame(Single::Of(count), 3);
    ExpectSame(Single::Of(count), kCurrentColour);
  }
  EXPECT_EQ(Run(Single(3), 3, false).i, Single(4));
}

// A point whose coordinate does not round into 32 bits stops the program with I on it, the
// points before it plotted (the page is looked at when the stop waits for its key); a limit
// past the store's last entry stops at its end.
TEST_F(RedrawStoreTest, StopsWhereThePlainLoopStops) {
  X1(41) = Single::Of(3e9f);
  ExpectSame(Single(100), 15);
  const Outcome stopped = Run(Single(100), 15, false);
  EXPECT_EQ(stopped.stop, "Overflow");
  EXPECT_EQ(stopped.i, Single(41));

  X1(41) = Single(1);
  ExpectSame(Single(40000), 15);
  const Outcome beyond = Run(Single(40000), 15, false);
  EXPECT_EQ(beyond.stop, "Overflow");  // the subscript 32768 does not fit 16 bits
  EXPECT_EQ(beyond.i, Single(PointStore::kSize));
}

// ---- Sequences of redraws ----

// What the sequences call to redraw a pair of stores.
using Redraw = std::function<void(Single count, PointStore& xs, PointStore& ys, int colour)>;
using Script = std::function<void(const Redraw&)>;

// The page and I after each redraw of a sequence, and how it ended.
struct Trace {
  std::vector<std::uint64_t> pages;
  std::vector<float> is;
  std::string stop;
  std::uint64_t pageAtStop = 0;  // at the error stop's key wait
  float iAtStop = 0;
  Page last;
};

Trace Play(const Script& script, bool plain) {
  FakeHost host;
  host.Type("x");
  Trace trace;
  host.atSingleKeyWait = [&] {
    trace.pageAtStop = PageHash(TheDisplay().page);
    trace.iAtStop = I.value();
  };
  BindDisplay(host);
  ResetSharedState();
  SetScreenMode(12);
  const Where where;  // one place for the statements of both loops
  const Redraw redraw = [&](Single count, PointStore& xs, PointStore& ys, int colour) {
    if (plain) PlainRedraw(count, xs, ys, colour, where);
    else RedrawStore(count, xs, ys, colour, where);
    trace.pages.push_back(PageHash(TheDisplay().page));
    trace.is.push_back(I.value());
  };
  trace.stop = EndOf([&] { script(redraw); });
  trace.last = TheDisplay().page;
  ResetSharedState();
  return trace;
}

// Plays the script with both loops; gives the number of redraws.
std::size_t ExpectSameTraces(const Script& script) {
  const Trace plain = Play(script, true);
  const Trace store = Play(script, false);
  EXPECT_EQ(plain.pages.size(), store.pages.size());
  for (std::size_t k = 0; k < plain.pages.size() && k < store.pages.size(); ++k) {
    EXPECT_EQ(plain.pages[k], store.pages[k]) << "page after redraw " << k + 1;
    EXPECT_EQ(plain.is[k], store.is[k]) << "I after redraw " << k + 1;
    if (plain.pages[k] != store.pages[k] || plain.is[k] != store.is[k]) break;
  }
  EXPECT_EQ(plain.stop, store.stop);
  EXPECT_EQ(plain.pageAtStop, store.pageAtStop);
  EXPECT_EQ(plain.iAtStop, store.iAtStop);
  EXPECT_TRUE(plain.last.pixels == store.last.pixels);
  return plain.pages.size();
}

void Put(PointStore& xs, PointStore& ys, int entry, float x, float y) {
  xs(entry) = Single::Of(x);
  ys(entry) = Single::Of(y);
}

// Entries 1 to n round a small circle, many of them on the same pixel, as a sweep with a
// small step stores them.
void StoreCircle(PointStore& xs, PointStore& ys, int from, int to, float cx, float cy) {
  for (int k = from; k <= to; ++k) {
    const double a = 0.013 * k;
    Put(xs, ys, k, static_cast<float>(cx + 40 * std::cos(a)), static_cast<float>(cy - 40 * std::sin(a)));
  }
}

struct Sequence {
  const char* name;
  Script script;
};

const Sequence kSequences[] = {
    {"lines and text over the stored pixels between redraws",
     [](const Redraw& redraw) {
       for (int n = 1; n <= 900; ++n) {
         StoreCircle(X1, Y1, n, n, 200, 200);
         redraw(Single(n), X1, Y1, kCurrentColour);
         DrawLine(140, 200 + n % 50, 260, 210 - n % 30, n % 3 == 0 ? 0 : 4);  // through it
         if (n % 97 == 0) {
           Locate(12, 22 + n % 9);
           PrintText("Visualizza");
         }
       }
     }},
    {"an entry rewritten below the count, as the closing overlay does",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 300, 300, 150);
       redraw(Single(300), X1, Y1, 15);
       DrawLine(250, 100, 350, 200, 0);
       for (int entry : {300, 1, 150, 150, 299}) {
         Put(X1, Y1, entry, 10.0f + entry, 400.5f);
         redraw(Single(300), X1, Y1, 15);
         DrawLine(0, 0, 639, 479, 0);
       }
       Y1(Single(7)) = Single::Of(-3.0f);  // one coordinate alone, now off the page
       redraw(Single(300), X1, Y1, 15);
     }},
    {"two entries on one pixel, the first moved away and back",
     [](const Redraw& redraw) {
       Put(X1, Y1, 1, 50.5f, 60.0f);  // 50.5 rounds to 50
       Put(X1, Y1, 2, 50.0f, 60.0f);
       Put(X1, Y1, 3, 51.0f, 60.0f);
       for (float x : {52.0f, 50.0f, 50.5f, 49.5f}) {  // 49.5 rounds to 50 too
         redraw(Single(3), X1, Y1, 15);
         DrawLine(40, 60, 60, 60, 0);
         redraw(Single(1), X1, Y1, 3);
         Put(X1, Y1, 1, x, 60.0f);
         redraw(Single(2), X1, Y1, 5);
       }
     }},
    {"limits down and up again, not whole, not numbers",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 200, 320, 240);
       for (float limit : {50.0f, 20.0f, 20.5f, 0.0f, -3.0f, kNaN, 60.0f, 199.99f, 200.0f, 1.0f,
                           1e30f}) {
         DrawLine(270, 190, 370, 290, 0);
         redraw(Single::Of(limit), X1, Y1, 15);  // 1e30 stops at the store's end
       }
     }},
    {"colours changing between redraws",
     [](const Redraw& redraw) {
       StoreCircle(X2, Y2, 1, 400, 100, 100);
       for (int c : {3, 3, 15, kCurrentColour, 0, 99, -5, 3}) {
         SetColour(static_cast<int>(1 + (c & 7)));
         redraw(Single(400), X2, Y2, c);
       }
     }},
    {"the arrays redrawn in other pairs in between",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 100, 200, 300);
       StoreCircle(X2, Y2, 1, 100, 400, 300);
       for (int round = 0; round < 4; ++round) {
         redraw(Single(100), X1, Y1, 15);
         redraw(Single(100), X1, Y2, 3);
         Put(X1, Y1, 50, 33.0f + round, 44.0f);
         redraw(Single(100), X2, Y1, 4);
         Put(X2, Y2, 20, 55.0f, 66.0f + round);
         redraw(Single(100), X2, Y2, 3);
         redraw(Single(100), X1, Y1, 15);
         ClearScreen();
       }
     }},
    {"arrays cleared and copied between redraws",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 120, 200, 300);
       redraw(Single(120), X1, Y1, 15);
       const PointStore saved = X1;
       X1.Clear();
       redraw(Single(120), X1, Y1, 15);
       StoreCircle(X2, Y2, 1, 120, 500, 100);
       X1 = X2;
       redraw(Single(120), X1, Y1, 3);
       X1 = saved;
       redraw(Single(120), X1, Y1, 15);
       ResetSharedState();
       redraw(Single(120), X1, Y1, 15);
     }},
    {"a new display between redraws",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 80, 200, 300);
       redraw(Single(80), X1, Y1, 15);
       BindDisplay(*TheDisplay().host);
       SetScreenMode(12);
       redraw(Single(80), X1, Y1, 15);
     }},
    {"entries that wrap in 16 bits, off the page and on the largest coordinates that fit",
     [](const Redraw& redraw) {
       const float xs[] = {65536.0f + 100, -65536.0f + 7.5f, 640.0f, -0.5f, -0.51f, 639.49f,
                           2147483520.0f, -2147483648.0f, 98304.0f + 320, 1e9f};
       for (int k = 1; k <= 10; ++k) {
         Put(X1, Y1, k, xs[k - 1], 100.0f + k);
         redraw(Single(k), X1, Y1, 15);
         DrawLine(0, 100 + k, 639, 100 + k, 0);
       }
     }},
    {"a stored point that stops the program after others were plotted",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 40, 200, 300);
       redraw(Single(40), X1, Y1, 15);
       DrawLine(150, 250, 250, 350, 0);
       Put(X1, Y1, 41, 3e9f, 100.0f);
       redraw(Single(40), X1, Y1, 15);
       redraw(Single(41), X1, Y1, 15);
     }},
    {"the stopping entry rewritten before it is reached, then another one stops",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 100, 200, 300);
       Put(X1, Y1, 41, 100.0f, kNaN);
       redraw(Single(30), X1, Y1, 15);
       redraw(Single(40), X1, Y1, 15);
       Put(X1, Y1, 41, 100.0f, 100.0f);
       redraw(Single(100), X1, Y1, 15);
       Put(X1, Y1, 70, -2147483904.0f, 100.0f);
       DrawLine(150, 250, 250, 350, 0);
       redraw(Single(100), X1, Y1, 15);
     }},
    {"a run stopped by a stored point, then the next run on the same stores",
     [](const Redraw& redraw) {
       StoreCircle(X1, Y1, 1, 60, 200, 300);
       Put(X1, Y1, 41, 3e9f, 100.0f);
       EndThrownBy([&] { redraw(Single(60), X1, Y1, 15); });
       ResetSharedState();
       ClearScreen();
       StoreCircle(X1, Y1, 1, 60, 200, 300);
       redraw(Single(60), X1, Y1, 15);
     }},
    {"the store at its end",
     [](const Redraw& redraw) {
       StoreCircle(X2, Y2, 1, 32700, 320, 240);
       for (int n = 32700; n <= 32767; ++n) {
         StoreCircle(X2, Y2, n, n, 320, 240);
         redraw(Single(n), X2, Y2, 3);
         DrawLine(280, 240, 360, 240 - n % 40, 0);
       }
       redraw(Single::Of(32767.5f), X2, Y2, 3);
       redraw(Single(32768), X2, Y2, 3);  // the subscript 32768 stops
     }},
};

TEST(RedrawStoreSequences, EveryPageAndIAsThePlainLoopGives) {
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.name);
    EXPECT_GT(ExpectSameTraces(s.script), 0u);
  }
}

// Random work on both pairs of stores and on the page, with a redraw now and then: entries
// appended and rewritten, most of them on a few pixels, some off the page or wrapping in 16
// bits, rarely one that stops the program; lines, text, colours and clears over them; limits
// of every kind, and the arrays redrawn in a crossed pair.
void RandomWork(unsigned seed, const Redraw& redraw) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const float kFractions[] = {0.0f, 0.5f, -0.5f, 0.49f, 0.25f, 1.5f};
  const auto coordinate = [&](int size) {
    const int kind = below(1000);
    const float pixel = static_cast<float>(below(size)) + kFractions[below(6)];
    if (kind < 600) return static_cast<float>(size / 2 - 20 + below(40)) + kFractions[below(6)];
    if (kind < 800) return pixel;
    if (kind < 900) return below(2) ? -1.0f - below(50) : static_cast<float>(size + below(50));
    if (kind < 990) return pixel + 65536.0f * static_cast<float>(below(5) - 2);
    const float edges[] = {2147483520.0f, -2147483648.0f, 3e9f, -3e9f, kNaN, 2147483648.0f};
    return kind < 998 ? edges[below(2)] : edges[2 + below(4)];
  };
  PointStore* const xs[] = {&X1, &X2};
  PointStore* const ys[] = {&Y1, &Y2};
  int counts[] = {0, 0};
  const int colours[] = {0, 0, 4, 15, 3, 5, kCurrentColour};
  for (int step = 0; step < 1500; ++step) {
    const int p = below(2);
    const int what = below(100);
    if (what < 40 && counts[p] < 32767) {
      ++counts[p];
      Put(*xs[p], *ys[p], counts[p], coordinate(kPageWidth), coordinate(kPageHeight));
    } else if (what < 48 && counts[p] > 0) {
      const int entry = 1 + below(counts[p]);
      if (below(3) != 0) (*xs[p])(entry) = Single::Of(coordinate(kPageWidth));
      if (below(3) != 0) (*ys[p])(entry) = Single::Of(coordinate(kPageHeight));
    } else if (what < 60) {
      DrawLine(below(700) - 30, below(540) - 30, below(700) - 30, below(540) - 30,
               colours[below(7)]);
    } else if (what < 64) {
      Locate(1 + below(29), 1 + below(70));
      PrintText("Ellissografo");
    } else if (what < 67) {
      SetColour(below(16));
    } else if (what < 93) {
      const float limits[] = {static_cast<float>(counts[p]), static_cast<float>(counts[p]),
                              static_cast<float>(counts[p] - below(5)),
                              static_cast<float>(counts[p] + below(3)) + 0.5f};
      redraw(Single::Of(limits[below(4)]), *xs[p], *ys[p], colours[below(7)]);
    } else if (what < 95) {
      redraw(Single(std::min(counts[0], counts[1])), X1, Y2, colours[below(7)]);
    } else if (what < 96) {
      xs[p]->Clear();
    } else if (what < 97) {
      *ys[p] = *ys[1 - p];
    } else if (what < 99) {
      ClearScreen();
    } else if (below(20) == 0) {
      redraw(Single(40000), *xs[p], *ys[p], 15);  // past the store's end: stops
    }
  }
}

TEST(RedrawStoreSequences, RandomWorkAsThePlainLoopGives) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ExpectSameTraces([seed](const Redraw& redraw) { RandomWork(seed, redraw); });
  }
}

}  // namespace
}  // namespace vuk
