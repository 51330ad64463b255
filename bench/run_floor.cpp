// The floor of a whole run: the work that changes the page, done by the bare loops of
// bench/bare.h. The program is played once in this process with a key at every wait, and what
// it drew is noted: the ends of every line, the new points, and at each redraw of a store the
// pixels of its points that did not already show its colour. Then the bare loops are timed
// over the same: the raster of every line, the arithmetic of every position, a plot per new
// point and a byte per pixel a redraw changed. It writes the key script it played; bench/run
// times the real program on it.
// Usage: vuk_run_floor YA XB STEP AP SCRIPT_OUT [REPEATS]
//
// The lines are the ones the host is told of (Host::DrawingLine), their ends as pixels before
// clipping. The redraws are noted where the program redraws a store: WatchStorePlots
// (demo/store_pixels.h) sends every call of StorePixels::Plot here first, which goes on to
// the real one.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bare.h"
#include "bench/playing_host.h"
#include "demo/state.h"
#include "demo/store_pixels.h"
#include "display/host.h"
#include "display/lines.h"
#include "display/page.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

using Clock = std::chrono::steady_clock;

struct PixelLine {
  int x1, y1, x2, y2;  // the ends as pixels, before clipping
};

// Every line the program drew, its ends as pixels before clipping.
std::vector<PixelLine> drawn;

// The part on the page of every line drawn (those wholly off it left out), and how many
// pixels they set in all.
std::vector<bare::PageLine> lines;
std::uint64_t linePixels = 0;

bool OnPage(int x, int y) {
  return static_cast<unsigned>(x) < unsigned{kPageWidth} &&
         static_cast<unsigned>(y) < unsigned{kPageHeight};
}

// A line with both ends on the page is its own part. One that is clipped is drawn alone on a
// blank page to find its part, once for each set of ends (the program draws the same few
// clipped lines again and again).
void AddPart(PixelLine l) {
  if (OnPage(l.x1, l.y1) && OnPage(l.x2, l.y2)) {
    lines.push_back({l.x1, l.y1, l.x2, l.y2});
    linePixels += static_cast<std::uint64_t>(std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1))) + 1;
    return;
  }
  struct Clipped {
    bool shown;
    bare::PageLine part;
    std::size_t pixels;
  };
  static std::map<std::array<int, 4>, Clipped> clipped;
  const std::array<int, 4> ends{l.x1, l.y1, l.x2, l.y2};
  auto known = clipped.find(ends);
  if (known == clipped.end()) {
    Page& page = TheDisplay().page;
    page.pixels.fill(0);
    Clipped c{false, {}, 0};
    c.shown = bare::VisiblePart(page, l.x1, l.y1, l.x2, l.y2,
                                [&] { DrawLine(l.x1, l.y1, l.x2, l.y2, 15); }, c.part, c.pixels);
    known = clipped.emplace(ends, c).first;
  }
  if (!known->second.shown) return;
  lines.push_back(known->second.part);
  linePixels += known->second.pixels;
}

// The pixels each redraw changed: those of its points that showed another colour before it,
// each once. The redraw that notes a pixel marks it with its number.
std::vector<int> changedPixels;
std::vector<std::uint32_t> markedBy(kPageWidth * kPageHeight, 0);
std::uint32_t redraws = 0;

int NoteRedraw(StorePixels& pixels, const Single* xs, const Single* ys, int n, int colour) {
  ++redraws;
  const std::uint8_t* const page = TheDisplay().page.pixels.data();
  const std::uint8_t c = lines_detail::ColourOf(colour);
  for (int k = 1; k <= n; ++k) {
    const int offset = PointOffset(xs[k], ys[k]);
    if (offset == kTooLarge) break;
    if (offset == kOffPage || page[offset] == c || markedBy[offset] == redraws) continue;
    markedBy[offset] = redraws;
    changedPixels.push_back(offset);
  }
  return pixels.Plot(xs, ys, n, colour);
}

// The plots that put something new on the page, in the bare loop: a point a position of the
// fixed-centrode sweep (at points of the ellipse: those points are not stored), and each
// entry of the two stores once, as the position that stores it plots it first.
double TimePlots(const PointStore& xs1, const PointStore& ys1, int n1, const PointStore& xs2,
                 const PointStore& ys2, int n2, int fixedPositions) {
  std::uint8_t* const pixels = TheDisplay().page.pixels.data();
  // Plain pointers: the members of a vector would be read again after every byte stored.
  const Single *x1 = &xs1.at(1), *y1 = &ys1.at(1), *x2 = &xs2.at(1), *y2 = &ys2.at(1);
  const auto start = Clock::now();
  for (int k = 0; k < fixedPositions && n2 > 0; ++k)
    bare::Plot(pixels, x2[k % n2].value(), y2[k % n2].value(), 5);
  for (int i = 0; i < n1; ++i) bare::Plot(pixels, x1[i].value(), y1[i].value(), 15);
  for (int i = 0; i < n2; ++i) bare::Plot(pixels, x2[i].value(), y2[i].value(), 3);
  asm volatile("" ::: "memory");  // the page is written, whatever the optimiser sees
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A byte at each pixel a redraw changed.
double TimeChangedPixels() {
  std::uint8_t* const pixels = TheDisplay().page.pixels.data();
  const int* const offsets = changedPixels.data();
  const auto start = Clock::now();
  bare::Store(pixels, offsets, offsets + changedPixels.size(), 3);
  asm volatile("" ::: "memory");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The raster of every line's part on the page, line after line.
double TimeLines() {
  std::uint8_t* const pixels = TheDisplay().page.pixels.data();
  const bare::PageLine* const parts = lines.data();
  const std::size_t n = lines.size();
  const auto start = Clock::now();
  for (std::size_t i = 0; i < n; ++i) {
    bare::Raster(pixels, parts[i].x1, parts[i].y1, parts[i].x2, parts[i].y2,
                 static_cast<std::uint8_t>(i));
    asm volatile("" ::: "memory");  // one line at a time, as DrawLine does it
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The arithmetic of every position of the three sweeps, each statement's expression in long
// double and stored as a single, with none of the checks around it; the parameters and the
// sweep rule as the run had them. The compiler is free to work out the sine and cosine of an
// angle at once and to keep a value for the next statement that needs it.
double TimeArithmetic() {
  using LD = long double;
  using std::cos;
  using std::sin;
  const LD pg = PG.value(), ang = ANG.value(), l = L.value(), ya = YA.value(), xb = XB.value();
  const LD x0 = X0.value(), y0 = Y0.value(), cp = CP.value();
  const float increment = static_cast<float>(LD(STEP.value()) / 100);
  float out[8];
  const auto keep = [&] { asm volatile("" : : "m"(out) : "memory"); };
  // T from ANG to the limit by the sweep rule.
  const auto sweep = [&](LD limitExpr, auto body) {
    const float limit = static_cast<float>(limitExpr);
    for (float t = ang;;) {
      if (increment < 0 ? !(t >= limit) : !(t <= limit)) break;
      body(LD(t));
      keep();
      const float before = t;
      t = static_cast<float>(LD(t) + increment);
      if (t == before) break;
    }
  };
  const auto start = Clock::now();
  sweep(2 * pg + ang, [&](LD t) {
    const float ay = static_cast<float>(cos(ang + t) * l);
    const float bx = static_cast<float>(sin(ang + t) * l);
    out[0] = static_cast<float>(480 - (ay + y0));
    out[1] = static_cast<float>(bx + x0);
  });
  float n = 0;
  sweep(ang + pg, [&](LD t) {
    n = static_cast<float>(LD(n) + 1);
    const float xr = static_cast<float>(cos(t) * sin(t) * l + sin(ang) * l / 2);
    const LD c = cos(t);
    const float yr = static_cast<float>((c * c * l - l / 2) + (ya - cos(ang) * l / 2));
    out[0] = static_cast<float>(480 - (yr + y0));
    out[1] = static_cast<float>(xr + x0);
    out[2] = static_cast<float>((xb - sin(ang + t) * cos(t) * l) + 320);
    out[3] = static_cast<float>(240 - (ya - cos(ang + t) * cos(t) * l));
    out[4] = n;
  });
  sweep(2 * pg + ang, [&](LD t) {
    n = static_cast<float>(LD(n) + 1);
    const float xp = static_cast<float>((l - cp) * sin(t));
    const float yp = static_cast<float>(cos(t) * cp);
    out[0] = static_cast<float>(480 - (yp + y0));
    out[1] = static_cast<float>(xp + x0);
    const float ay = static_cast<float>(cos(ang + t) * l);
    const float bx = static_cast<float>(sin(ang + t) * l);
    out[2] = static_cast<float>(480 - (ay + y0));
    out[3] = static_cast<float>(bx + x0);
    out[4] = n;
  });
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class Time>
double MedianOf(int repeats, Time time) {
  std::vector<double> seconds;
  for (int r = 0; r < repeats; ++r) seconds.push_back(time());
  return Median(seconds);
}

int Main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: vuk_run_floor YA XB STEP AP SCRIPT_OUT [REPEATS]\n");
    return 2;
  }
  const int repeats = argc > 6 ? std::max(1, std::atoi(argv[6])) : 3;
  std::string entries;  // YA, XB, STEP and AP, each ended by Enter
  for (int i = 1; i <= 4; ++i) entries.append(argv[i]).append("\n");

  PlayingHost host(entries);
  WatchStorePlots(NoteRedraw);
  host.onLine = [](int x1, int y1, int x2, int y2) { drawn.push_back({x1, y1, x2, y2}); };
  if (RunProgramOn(host).kind != EndKind::Normal) {
    std::fprintf(stderr, "vuk_run_floor: the run did not end normally\n");
    return 1;
  }
  host.onLine = nullptr;  // the lines drawn from now on are the measurement's own
  WatchStorePlots(nullptr);
  for (const PixelLine& l : drawn) AddPart(l);
  std::ofstream(argv[5], std::ios::binary) << host.script();

  const int n1 = static_cast<int>(N1.value()), n2 = static_cast<int>(N2.value());
  const int fixedPositions = host.singleKeyWaits() - 1 - n1;
  const std::uint64_t points = static_cast<std::uint64_t>(fixedPositions) + n1 + n2;

  const double plots = MedianOf(repeats, [&] { return TimePlots(X1, Y1, n1, X2, Y2, n2, fixedPositions); });
  const double changed = MedianOf(repeats, TimeChangedPixels);
  const double rasters = MedianOf(repeats, TimeLines);
  const double arithmetic = MedianOf(repeats, TimeArithmetic);

  std::printf("positions %d %d %d\n", fixedPositions, n1, n2);
  std::printf("points %llu\n", static_cast<unsigned long long>(points));
  std::printf("changed_pixels %zu\n", changedPixels.size());
  std::printf("lines %zu\n", drawn.size());
  std::printf("line_pixels %llu\n", static_cast<unsigned long long>(linePixels));
  std::printf("floor_points_s %.6f\n", plots + changed);
  std::printf("floor_lines_s %.6f\n", rasters);
  std::printf("floor_arithmetic_s %.6f\n", arithmetic);
  std::printf("floor_s %.6f\n", plots + changed + rasters + arithmetic);
  return 0;
}

}  // namespace
}  // namespace vuk

int main(int argc, char** argv) { return vuk::Main(argc, argv); }
