// Lines and points: rounding to pixels, the raster rule, the clipping at each edge and its
// "Overflow", the colour rules. Pictures are read back from the page of the display.
#include "display/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "display/page.h"
#include "support/end_of.h"
#include "support/fake_host.h"
#include "support/inner_page.h"

namespace vuk {
namespace {

using Pixels = std::vector<std::pair<int, int>>;  // (x, y), sorted by y then x

class Lines : public ::testing::Test {
 protected:
  void SetUp() override { BindDisplay(host_); }
  static void Clear() { TheDisplay().page.pixels.fill(0); }
  static std::uint8_t At(int x, int y) { return TheDisplay().page.at(x, y); }
  static Pixels SetPixels() {
    Pixels set;
    const auto& pixels = TheDisplay().page.pixels;
    for (auto it = pixels.begin(); (it = std::find_if(it, pixels.end(), NonZero)) != pixels.end(); ++it) {
      const int i = static_cast<int>(it - pixels.begin());
      set.emplace_back(i % kPageWidth, i / kPageWidth);
    }
    return set;
  }
  static bool NonZero(std::uint8_t colour) { return colour != 0; }
  static Pixels Drawn(int x1, int y1, int x2, int y2) {
    Clear();
    DrawLine(x1, y1, x2, y2);
    return SetPixels();
  }
  // How the call ends the program (see EndOf), the page cleared after a stop's report.
  template <class F>
  std::string StopOf(F call) {
    host_.Type("x");  // the key the error stop waits for
    const std::string end = EndOf(call);
    if (!end.empty()) Clear();
    return end;
  }
  FakeHost host_;
};

Pixels Sorted(Pixels p) {
  std::sort(p.begin(), p.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
  return p;
}

Pixels Column(int x, int yFrom, int yTo) {
  Pixels p;
  for (int y = yFrom; y <= yTo; ++y) p.emplace_back(x, y);
  return p;
}

Pixels Row(int y, int xFrom, int xTo) {
  Pixels p;
  for (int x = xFrom; x <= xTo; ++x) p.emplace_back(x, y);
  return p;
}

TEST_F(Lines, RasterRuleInBothDirections) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    Pixels pixels;
  } cases[] = {
      {"shallow, the first example", 0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"shallow, the second example", 0, 0, 10, 3,
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}}},
      {"shallow, rising", 0, 4, 4, 3, {{0, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {"steep", 0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {"steep, rising", 0, 4, 1, 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 4}}},
      {"diagonal", 2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"column", 5, 7, 5, 3, Column(5, 3, 7)},
      {"row", 9, 6, 3, 6, Row(6, 3, 9)},
      {"one pixel", 3, 3, 3, 3, {{3, 3}}},
  };
  for (const Case& c : cases) {
    const Pixels forward = Drawn(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Drawn(c.x2, c.y2, c.x1, c.y1), forward) << c.what;
    EXPECT_EQ(forward, Sorted(c.pixels)) << c.what;
  }
  // The long diagonal: one pixel per column, both corners set.
  Drawn(639, 0, 0, 479);
  EXPECT_EQ(SetPixels().size(), 640u);
  EXPECT_EQ(At(0, 479), 15);
  EXPECT_EQ(At(639, 0), 15);
}

// The pixels of the raster rule computed straight from its formula, from the left end point.
Pixels ByTheFormula(int x1, int y1, int x2, int y2) {
  if (x2 < x1) return ByTheFormula(x2, y2, x1, y1);
  const int dx = x2 - x1, dy = y2 - y1, ady = std::abs(dy), sign = dy < 0 ? -1 : 1;
  Pixels p;
  if (dx == 0) return Sorted(Column(x1, std::min(y1, y2), std::max(y1, y2)));
  if (ady < dx) {
    for (int k = 0; k <= dx; ++k) p.emplace_back(x1 + k, y1 + sign * ((4 * k * ady + 3 * dx) / (4 * dx)));
  } else {
    for (int k = 0; k <= ady; ++k) p.emplace_back(x1 + (4 * k * dx + 3 * ady) / (4 * ady), y1 + sign * k);
  }
  return Sorted(p);
}

TEST_F(Lines, RasterRuleHoldsForEverySlopeAndLength) {
  for (int major = 1; major < kPageWidth; major += major < 40 ? 1 : 7) {
    for (int minor : {0, 1, major / 3, major / 2, major - 1, major}) {
      const int lines[][4] = {
          {0, 0, major, minor},               // shallow, falling
          {639 - major, 479, 639, 479 - minor},  // shallow, rising
          {0, 0, minor, major},               // steep, falling
          {639, 479, 639 - minor, 479 - major},  // steep, rising, drawn from the right
      };
      for (const auto& l : lines) {
        if (std::max(l[1], l[3]) >= kPageHeight || std::min(l[1], l[3]) < 0) continue;  // too tall
        ASSERT_EQ(Drawn(l[0], l[1], l[2], l[3]), ByTheFormula(l[0], l[1], l[2], l[3]))
            << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
      }
    }
  }
}

TEST_F(Lines, AxesEndOnePixelBeyondThePage) {
  EXPECT_EQ(Drawn(320, 0, 320, 480), Column(320, 0, 479));
  EXPECT_EQ(Drawn(0, 240, 640, 240), Row(240, 0, 639));
}

TEST_F(Lines, LinesOffThePageDrawNothing) {
  const int cases[][4] = {
      {-5, 10, -1, 300},      // both left
      {640, 0, 900, 479},     // both right
      {0, -1, 639, -400},     // both above
      {10, 480, 600, 32767},  // both below
      {-10, 5, 5, -10},       // passes the corner: moved onto x = 0 it lies above
      {-32768, -32768, -1, 32767},
  };
  for (const auto& c : cases) EXPECT_TRUE(Drawn(c[0], c[1], c[2], c[3]).empty()) << c[0] << "," << c[1];
}

// Each end result worked out by hand from q, r, t and R, e.g. for (-1, 10)-(3, 8) moved onto
// x = 0: q = -2/4 = 0, r = -2, t = 2*(-2)*1/4 = -1, R = -1: y = 9 (9.5 rounded down, since R
// rounds the offset -0.5 away from zero).
TEST_F(Lines, ClippingMovesTheOutsidePointOntoTheEdge) {
  struct Case {
    const char* what;
    int line[4];
    int clipped[4];
  } cases[] = {
      {"left", {-10, 0, 10, 10}, {0, 5, 10, 10}},
      {"left, half a pixel rounds the offset", {-1, 10, 3, 8}, {0, 9, 3, 8}},
      {"right", {640, 100, 636, 102}, {639, 101, 636, 102}},
      {"top", {100, -1, 102, 3}, {101, 0, 102, 3}},
      {"bottom", {100, 481, 97, 475}, {99, 479, 97, 475}},
      {"left, then top", {-3, -7, 4, 6}, {1, 0, 4, 6}},
      {"both ends, the first first", {16639, 8240, -15361, -7760}, {639, 240, 158, 0}},
  };
  for (const Case& c : cases) {
    const int* l = c.line;
    const int* e = c.clipped;
    const Pixels expected = Drawn(e[0], e[1], e[2], e[3]);
    EXPECT_EQ(Drawn(l[0], l[1], l[2], l[3]), expected) << c.what;
    EXPECT_EQ(Drawn(l[2], l[3], l[0], l[1]), expected) << c.what << ", reversed";
  }
}

TEST_F(Lines, ClippingDivisionOverflows) {
  // Moved onto x = 0: 2*r*(xb - x1) = 2*16000*30000 has 30 bits, x2 - x1 = 32767 has 15.
  EXPECT_EQ(StopOf([] { DrawLine(-30000, 0, 2767, 16000); }), "Overflow");
  // The other way round the first point is moved onto x = 639 and then y = 479, which puts
  // it left of the page beside the other one: nothing to draw, no division left.
  EXPECT_EQ(StopOf([] { DrawLine(2767, 16000, -30000, 0); }), "");
  EXPECT_TRUE(SetPixels().empty());
  // Just inside: 2*16000*16000 has 29 bits against 32000's 15 (see the clipping case above).
  EXPECT_EQ(StopOf([] { DrawLine(16639, 8240, -15361, -7760); }), "");
  EXPECT_EQ(At(639, 240), 15);
  EXPECT_EQ(At(158, 0), 15);
}

// Lines that stay within 16 bits, clipped or not, set pixels close to the exact segment, and
// a segment that runs through the inner page is never dropped.
TEST_F(Lines, ClippedLinesFollowTheExactSegment) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-16000, 16000), near(-700, 1300);
  int checked = 0;
  for (int n = 0; n < 3000; ++n) {
    auto& pick = n % 2 ? coordinate : near;
    const int x1 = pick(random), y1 = pick(random), x2 = pick(random), y2 = pick(random);
    Clear();
    if (!StopOf([&] { DrawLine(x1, y1, x2, y2); }).empty()) continue;  // "Overflow"
    ++checked;
    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    const Pixels set = SetPixels();
    for (auto [x, y] : set) {
      const double across = length == 0 ? 0 : std::fabs((x - x1) * dy - (y - y1) * dx) / length;
      ASSERT_LE(across, 2.0) << x1 << "," << y1 << " " << x2 << "," << y2 << " at " << x << "," << y;
    }
    if (CrossesInnerPage(x1, y1, x2, y2)) {
      ASSERT_FALSE(set.empty()) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
  }
  EXPECT_GT(checked, 2500);
}

// Each line tells the host its ends as pixels, wrapped or rounded but not clipped, and then
// shows the page, unless its clipping stops the program; a point does neither.
TEST_F(Lines, EveryDrawLineTellsItsEndsAndShowsThePageOnce) {
  DrawLine(0, 0, 10, 10);
  DrawLine(-5, -5, -1, -1);  // off the page
  DrawLine(-100, 240, 700, 240);  // clipped at both ends
  DrawLine(65536 + 3, 2, 4, -65536 + 5);  // wrapped to 16 bits
  DrawLine(Ext(1.5), Ext(2.5), Ext(3), Ext(4), 3);  // rounded halves to even
  EXPECT_EQ(host_.drawn, 5);
  EXPECT_EQ(StopOf([] { DrawLine(-30000, 0, 2767, 16000); }), "Overflow");  // in the clipping
  const std::vector<std::array<int, 4>> ends = {{0, 0, 10, 10},   {-5, -5, -1, -1},
                                                {-100, 240, 700, 240}, {3, 2, 4, 5},
                                                {2, 2, 3, 4},     {-30000, 0, 2767, 16000}};
  EXPECT_EQ(host_.lines, ends);
  const int drawnWithTheStop = host_.drawn;  // the stop's report is text, shown as drawn
  PlotPoint(Single(5), Single(5));
  EXPECT_EQ(host_.lines.size(), ends.size());
  EXPECT_EQ(host_.drawn, drawnWithTheStop);
}

TEST_F(Lines, SinglesAreRoundedHalvesToEvenAndWrapToSixteenBits) {
  const struct {
    float value;
    int pixel;
  } cases[] = {
      {0.5f, 0},          {1.5f, 2},         {2.5f, 2},           {-0.5f, 0},
      {-1.5f, -2},        {-2.5f, -2},       {0.49999997f, 0},    {639.4f, 639},
      {65636.0f, 100},    {32768.0f, -32768}, {-32769.0f, 32767}, {8388605.5f, -2},
      {8388609.0f, 1},    {2147483520.0f, -128}, {-2147483648.0f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PixelCoordinate(Single::Of(c.value)), c.pixel) << c.value;

  const float outside[] = {2147483648.0f, -2147483904.0f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
  for (float f : outside)
    EXPECT_EQ(StopOf([f] { PixelCoordinate(Single::Of(f)); }), "Overflow") << f;
  EXPECT_EQ(StopOf([] { PlotPoint(Single(3e9), Single(1)); }), "Overflow");
  EXPECT_EQ(StopOf([] { DrawLine(Ext(1), Ext(1), Ext(1), Ext(-3e9)); }), "Overflow");
}

TEST_F(Lines, PointsOnAndOffThePage) {
  PlotPoint(Single(0.5), Single(479.4));
  PlotPoint(Single(65636), Single(1.5));  // wraps to x = 100
  EXPECT_EQ(SetPixels(), (Pixels{{100, 2}, {0, 479}}));
  Clear();
  const float off[][2] = {{-1, 10}, {640, 10}, {10, -1}, {10, 480}, {-0.6f, 0}, {639.5f, 0}};
  for (const auto& p : off) PlotPoint(Single::Of(p[0]), Single::Of(p[1]));
  EXPECT_TRUE(SetPixels().empty());
}

TEST_F(Lines, ColourRules) {
  TheDisplay().colour = 5;
  PlotPoint(Single(1), Single(1));  // the current colour
  PlotPoint(Single(2), Single(1), 4);
  PlotPoint(Single(3), Single(1), 16);
  PlotPoint(Single(4), Single(1), 255);
  PlotPoint(Single(5), Single(1), -2);  // not a colour either: drawn in 15 like those above
  PlotPoint(Single(6), Single(1), 0);
  DrawLine(0, 2, 1, 2);
  DrawLine(0, 3, 1, 3, 3);
  DrawLine(0, 4, 1, 4, 99);
  const int expected[][3] = {{1, 1, 5},  {2, 1, 4},  {3, 1, 15}, {4, 1, 15}, {5, 1, 15},
                             {6, 1, 0},  {1, 2, 5},  {1, 3, 3},  {1, 4, 15}};
  for (const auto& e : expected) EXPECT_EQ(At(e[0], e[1]), e[2]) << e[0] << "," << e[1];
  EXPECT_EQ(TheDisplay().colour, 5);
}

TEST_F(Lines, ExpressionsAreRoundedToSingleFirstAndReportTheirFaults) {
  // 0.5 + 2^-30 is 0.5 as a single, so it rounds to pixel 0, not 1.
  const Ext nearHalf = Ext(0.5) + Ext::Raw(1.0L / (1 << 30));
  DrawLine(nearHalf, Ext(1.5), Ext(4), Ext(2.5));
  EXPECT_EQ(SetPixels(), Row(2, 0, 4));
  Clear();
  PlotPoint(nearHalf, Ext(3));
  EXPECT_EQ(At(0, 3), 15);

  const Single zero = 0;
  Clear();
  // A stopped line draws nothing: at the stop's key wait row 1 is still empty (the report
  // itself starts on row 2).
  bool drawnOnRow1 = false;
  host_.atSingleKeyWait = [&] {
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x) drawnOnRow1 = drawnOnRow1 || At(x, y) != 0;
  };
  EXPECT_EQ(StopOf([&] { DrawLine(Ext(1), Ext(1) / zero, Ext(2), Ext(2)); }), "Division by zero");
  EXPECT_EQ(StopOf([&] { PlotPoint(Ext(1), Ext(zero) / zero); }), "Overflow");
  EXPECT_FALSE(drawnOnRow1);
}

}  // namespace
}  // namespace vuk
