// What the page notes of its changes while they are watched (the GIF's frames compare only
// there): every pixel that changes lies in a noted span, and lines and points note no more
// than the pixels they gave a new colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/lines.h"
#include "display/page.h"
#include "display/text.h"
#include "support/fake_host.h"

namespace vuk {
namespace {

class PageChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindDisplay(host_);
    SetScreenMode(12);
    DrawLine(0, 240, 639, 240, 15);  // something to draw over: two axes,
    DrawLine(320, 0, 320, 479, 15);
    PlotPoint(Single(123), Single(240), 0);  // a pixel missing in each,
    PlotPoint(Single(320), Single(401), 0);
    DrawLine(200, 100, 260, 100, 4);  // and two red stretches
    DrawLine(500, 50, 500, 80, 4);
  }
  FakeHost host_;
};

// Every pixel that differs from `before` lies in its row's noted span; with `tight`, the
// ends of every noted span and the first and last rows noted are such pixels.
void ExpectNoted(const Page& before, bool tight) {
  const Display& d = TheDisplay();
  const PageChanges& changes = d.changes;
  int first = -1, last = -1;
  for (int y = 0; y < kPageHeight; ++y) {
    const PageChanges::Span span = changes.span(y);
    bool any = false;
    for (int x = 0; x < kPageWidth; ++x) {
      if (before.at(x, y) == d.page.at(x, y)) continue;
      any = true;
      EXPECT_TRUE(y >= changes.top() && y <= changes.bottom() && x >= span.left &&
                  x <= span.right)
          << "pixel (" << x << ", " << y << ") changed unnoted";
    }
    if (any && first < 0) first = y;
    if (any) last = y;
    if (tight && span.left <= span.right) {
      EXPECT_NE(before.at(span.left, y), d.page.at(span.left, y)) << "row " << y;
      EXPECT_NE(before.at(span.right, y), d.page.at(span.right, y)) << "row " << y;
    }
  }
  if (tight && first < 0) {
    EXPECT_GT(changes.top(), changes.bottom()) << "nothing changed, yet rows are noted";
  } else if (tight) {
    EXPECT_EQ(changes.top(), first);
    EXPECT_EQ(changes.bottom(), last);
  }
}

TEST_F(PageChangesTest, EveryChangeIsNotedAndLinesAndPointsNoteOnlyTheirNewPixels) {
  const int offsets[] = {240 * kPageWidth + 10, 240 * kPageWidth + 11, 100 * kPageWidth + 7};
  const struct {
    const char* what;
    std::function<void()> draw;
    bool tight;
  } cases[] = {
      {"a line crossing the axes in a new colour", [] { DrawLine(100, 50, 500, 400, 4); }, true},
      {"a row over part of an axis, in its colour", [] { DrawLine(300, 240, 639, 240, 15); },
       true},
      {"a row mending the pixel missing in an axis", [] { DrawLine(0, 240, 639, 240, 15); },
       true},
      {"a column mending the pixel missing in an axis", [] { DrawLine(320, 0, 320, 479, 15); },
       true},
      {"a row beyond both ends of a stretch in its colour",
       [] { DrawLine(150, 100, 300, 100, 4); }, true},
      {"a column beyond both ends of a stretch in its colour",
       [] { DrawLine(500, 90, 500, 20, 4); }, true},
      {"a single pixel as a line", [] { DrawLine(7, 8, 7, 8, 9); }, true},
      {"three lines far apart across the same rows", [] {
         DrawLine(10, 0, 30, 479, 2);
         DrawLine(600, 0, 610, 479, 2);
         DrawLine(200, 0, 400, 479, 2);
       }, true},
      {"the erasing of a steep line", [] { DrawLine(320, 10, 330, 470, 0); }, true},
      {"a line clipped at two edges", [] { DrawLine(-300, 100, 900, 300, 2); }, true},
      {"a line wholly off the page", [] { DrawLine(-30, -10, -5, -90, 2); }, true},
      {"a point in a new colour", [] { PlotPoint(Single(17), Single(33), 5); }, true},
      {"a point in its pixel's colour", [] { PlotPoint(Single(320), Single(9), 15); }, true},
      {"points of a store, some on the axis", [&] { PlotOffsets(offsets, 3, 15); }, true},
      {"a text", [] {
         Locate(3, 78);
         PrintText("abcd");  // wraps onto the next row
       }, false},
      {"a scroll", [] {
         Locate(29, 1);
         PrintLine("x");
       }, false},
      {"a clear", [] { ClearScreen(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TheDisplay().changes.Watch();
    const Page before = TheDisplay().page;
    c.draw();
    ExpectNoted(before, c.tight);
  }
}

TEST_F(PageChangesTest, NothingIsNotedUntilWatchedAndWatchDropsWhatWasNoted) {
  DrawLine(100, 50, 500, 400, 4);
  PrintText("abc");
  EXPECT_FALSE(TheDisplay().changes.watched());
  EXPECT_GT(TheDisplay().changes.top(), TheDisplay().changes.bottom());

  TheDisplay().changes.Watch();
  DrawLine(100, 60, 500, 410, 4);
  EXPECT_LE(TheDisplay().changes.top(), TheDisplay().changes.bottom());
  TheDisplay().changes.Watch();
  EXPECT_GT(TheDisplay().changes.top(), TheDisplay().changes.bottom());
  for (int y = 0; y < kPageHeight; ++y) {
    EXPECT_GT(TheDisplay().changes.span(y).left, TheDisplay().changes.span(y).right) << y;
  }
}

}  // namespace
}  // namespace vuk
