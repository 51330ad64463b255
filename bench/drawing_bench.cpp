// The drawing micro benchmarks, PlotPoint and DrawLine, each next to the bare loop of
// bench/bare.h over the same work (named like it, with /bare); and whole runs in process, their
// time per position at several STEPs. bench/run makes the table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/bare.h"
#include "bench/playing_host.h"
#include "platform/common/play/run.h"
#include "demo/state.h"
#include "display/host.h"
#include "display/lines.h"
#include "display/page.h"

namespace vuk {
namespace {

class NullHost : public Host {
 public:
  Key WaitKey(KeyWait) override { throw ProgramEnd{EndKind::KeysRanOut, {}}; }
  std::optional<Key> PollKey() override { return std::nullopt; }
  void DiscardKeys() override {}
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}
};

constexpr int kCount = 1024;  // points or lines per pass
constexpr std::uint8_t kColour = 3;
std::uint8_t* Pixels() { return TheDisplay().page.pixels.data(); }

// ---- Points ----

struct Points {
  std::vector<Single> x, y;
};

// Anywhere on the page, in no order: every point a new place in memory.
Points ScatteredPoints() {
  Points p;
  std::mt19937 random(1);
  std::uniform_real_distribution<float> x(0.0f, 639.4f), y(0.0f, 479.4f);
  for (int i = 0; i < kCount * 4; ++i) {
    p.x.push_back(Single::Of(x(random)));
    p.y.push_back(Single::Of(y(random)));
  }
  return p;
}

// Along an ellipse about the crossing of the axes, one point after the other, as the sweeps
// store them and the redraw loops plot them.
Points CurvePoints() {
  Points p;
  for (int i = 0; i < kCount * 4; ++i) {
    const double a = 0.0015 * i;
    p.x.push_back(Single::Of(static_cast<float>(320 + 250 * std::cos(a))));
    p.y.push_back(Single::Of(static_cast<float>(240 - 180 * std::sin(a))));
  }
  return p;
}

// Plain pointers in both loops: the members of a vector would be read again after every
// byte stored, and that would be all either loop measured.
void PlotPointBench(benchmark::State& state, const Points* points) {
  const Single *x = points->x.data(), *y = points->y.data();
  const std::size_t n = points->x.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) PlotPoint(x[i], y[i], kColour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void PlotPointBare(benchmark::State& state, const Points* points) {
  const Single *x = points->x.data(), *y = points->y.data();
  const std::size_t n = points->x.size();
  std::uint8_t* const pixels = Pixels();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) bare::Plot(pixels, x[i].value(), y[i].value(), kColour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// ---- Lines ----

struct Line {
  int x1, y1, x2, y2;
};

// A set of lines and, for the bare loop, the part of each one on the page.
struct LineSet {
  std::vector<Line> lines;
  std::vector<bare::PageLine> parts;
  std::size_t pixels = 0;
};

LineSet Collect(std::vector<Line> lines) {
  LineSet set;
  set.lines = std::move(lines);
  Page& page = TheDisplay().page;
  page.pixels.fill(0);
  for (const Line& l : set.lines) {
    bare::PageLine part;
    if (bare::VisiblePart(page, l.x1, l.y1, l.x2, l.y2,
                          [&] { DrawLine(l.x1, l.y1, l.x2, l.y2, kColour); }, part, set.pixels))
      set.parts.push_back(part);
  }
  return set;
}

// 10 pixels on the page, in every direction.
std::vector<Line> ShortLines() {
  std::mt19937 random(2);
  std::uniform_int_distribution<int> x(9, 630), y(9, 470), minor(-9, 9), side(0, 3);
  std::vector<Line> lines;
  for (int i = 0; i < kCount; ++i) {
    const int s = side(random), m = minor(random), major = s & 1 ? -9 : 9;
    const int dx = s < 2 ? major : m, dy = s < 2 ? m : major;
    const int x1 = x(random), y1 = y(random);
    lines.push_back({x1, y1, x1 + dx, y1 + dy});
  }
  return lines;
}

// 600 pixels on the page: 600 columns, any slope the page allows.
std::vector<Line> LongLines() {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> x(0, 39), y(0, 479), flip(0, 1);
  std::vector<Line> lines;
  for (int i = 0; i < kCount; ++i) {
    const Line l{x(random), y(random), 0, y(random)};
    const Line full{l.x1, l.y1, l.x1 + 599, l.y2};
    lines.push_back(flip(random) ? full : Line{full.x2, full.y2, full.x1, full.y1});
  }
  return lines;
}

// Through a point of the page, both ends 1000 pixels away from it and so off the page.
std::vector<Line> ClippedLines() {
  std::mt19937 random(4);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
  std::vector<Line> lines;
  for (int i = 0; i < kCount; ++i) {
    const int cx = x(random), cy = y(random);
    const double a = angle(random);
    const int dx = static_cast<int>(std::lround(1000 * std::cos(a)));
    const int dy = static_cast<int>(std::lround(1000 * std::sin(a)));
    lines.push_back({cx - dx, cy - dy, cx + dx, cy + dy});
  }
  return lines;
}

void DrawLineBench(benchmark::State& state, const LineSet* set) {
  for (auto _ : state) {
    for (const Line& l : set->lines) DrawLine(l.x1, l.y1, l.x2, l.y2, kColour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->pixels));
}

// The same lines handed over as singles, as the sweeps give them (rounding included).
void DrawLineSinglesBench(benchmark::State& state, const LineSet* set) {
  std::vector<Single> s;
  for (const Line& l : set->lines)
    for (int v : {l.x1, l.y1, l.x2, l.y2}) s.push_back(Single::Of(static_cast<float>(v) + 0.25f));
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.size(); i += 4) DrawLine(s[i], s[i + 1], s[i + 2], s[i + 3], kColour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->pixels));
}

// The raster of each line's part on the page: what DrawLine does per pixel, without the
// rounding, clipping, colour and host around it.
void DrawLineBare(benchmark::State& state, const LineSet* set) {
  std::uint8_t* const pixels = Pixels();
  const bare::PageLine* const parts = set->parts.data();
  const std::size_t n = set->parts.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) {
      const bare::PageLine& l = parts[i];
      bare::Raster(pixels, l.x1, l.y1, l.x2, l.y2, kColour);
      benchmark::ClobberMemory();  // one line at a time, as DrawLine does it
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->pixels));
}

// ---- Whole runs ----

// The program played in this process with a key at every wait, headless and without shots:
// the time per position of its sweeps, over runs of the same parameters with smaller and
// smaller STEP. The redraws of the stores grow with the positions; the time per position
// should not.
void RunBench(benchmark::State& state, const char* entries) {
  std::int64_t positions = 0;
  for (auto _ : state) {
    PlayingHost host(entries);
    RunProgramOn(host);
    // Every single-key wait but the introduction's is a position; the ellipsograph waits not.
    positions += host.singleKeyWaits() - 1 + static_cast<std::int64_t>(N2.value());
  }
  static NullHost after;  // the run's host is gone
  BindDisplay(after);
  state.SetItemsProcessed(positions);
}

}  // namespace
}  // namespace vuk

int main(int argc, char** argv) {
  using namespace vuk;
  NullHost host;
  BindDisplay(host);
  static const LineSet shortLines = Collect(ShortLines());
  static const LineSet longLines = Collect(LongLines());
  static const LineSet clippedLines = Collect(ClippedLines());

  static const Points curve = CurvePoints();
  static const Points scattered = ScatteredPoints();
  for (const auto& [name, points] : {std::pair("PlotPoint/curve", &curve),
                                     std::pair("PlotPoint/scattered", &scattered)}) {
    benchmark::RegisterBenchmark(name, PlotPointBench, points);
    benchmark::RegisterBenchmark((std::string(name) + "/bare").c_str(), PlotPointBare, points);
  }
  const struct {
    const char* name;
    const LineSet* set;
  } sets[] = {{"short", &shortLines}, {"long", &longLines}, {"clipped", &clippedLines}};
  for (const auto& s : sets) {
    const std::string name = std::string("DrawLine/") + s.name;
    benchmark::RegisterBenchmark(name.c_str(), DrawLineBench, s.set);
    benchmark::RegisterBenchmark((name + "/bare").c_str(), DrawLineBare, s.set);
    if (s.set != &clippedLines)
      benchmark::RegisterBenchmark((name + "/singles").c_str(), DrawLineSinglesBench, s.set);
  }

  static const char* const kRuns[][2] = {{"Run/STEP 1", "200\n60\n1\n100\n"},
                                          {"Run/STEP 0.2", "200\n60\n0.2\n100\n"},
                                          {"Run/STEP 0.02", "200\n60\n0.02\n100\n"}};
  for (const auto& run : kRuns)
    benchmark::RegisterBenchmark(run[0], RunBench, run[1])->Unit(benchmark::kMillisecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
