// The drawing benchmarks: PlotPoint and DrawLine against bare loops in this binary that do
// the same work with nothing around it, and the table of their ratios printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// What a point costs at the least: the range check, rounding halves to even, the low 16
// bits, the page bounds, one byte.
inline int BareRound(float f) {
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) std::abort();
  float a = std::fabs(f);
  if (a < 8388608.0f) a = (a + 8388608.0f) - 8388608.0f;
  return static_cast<std::int16_t>(static_cast<std::int32_t>(std::copysign(a, f)));
}

void PlotPointBench(benchmark::State& state, const Points* points) {
  const Points& p = *points;
  const std::size_t n = p.x.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) PlotPoint(p.x[i], p.y[i], kColour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void PlotPointBare(benchmark::State& state, const Points* points) {
  const Points& p = *points;
  const std::size_t n = p.x.size();
  std::uint8_t* const pixels = Pixels();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) {
      const int x = BareRound(p.x[i].value()), y = BareRound(p.y[i].value());
      if (static_cast<unsigned>(x) < 640u && static_cast<unsigned>(y) < 480u)
        pixels[y * kPageWidth + x] = kColour;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// ---- Lines ----

struct Line {
  int x1, y1, x2, y2;
};

// A set of lines and, for the bare loop, the page offsets of every pixel each one sets.
struct LineSet {
  std::vector<Line> lines;
  std::vector<int> offsets;
  std::vector<std::size_t> ends;  // offsets of line i end at ends[i]
};

LineSet Collect(std::vector<Line> lines) {
  LineSet set;
  set.lines = std::move(lines);
  auto& page = TheDisplay().page.pixels;
  for (const Line& l : set.lines) {
    page.fill(0);
    DrawLine(l.x1, l.y1, l.x2, l.y2, kColour);
    for (int i = 0; i < kPageWidth * kPageHeight; ++i)
      if (page[i] != 0) set.offsets.push_back(i);
    set.ends.push_back(set.offsets.size());
  }
  page.fill(0);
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
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->offsets.size()));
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
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->offsets.size()));
}

void DrawLineBare(benchmark::State& state, const LineSet* set) {
  std::uint8_t* const pixels = Pixels();
  const int* const offsets = set->offsets.data();
  for (auto _ : state) {
    std::size_t begin = 0;
    for (std::size_t end : set->ends) {
      for (std::size_t i = begin; i < end; ++i) pixels[offsets[i]] = kColour;
      begin = end;
      benchmark::ClobberMemory();  // one line at a time, as DrawLine does it
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->offsets.size()));
}

// ---- The table ----

// Keeps the time per item of every benchmark (the median if repeated, else the best run).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const auto rate = run.counters.find("items_per_second");
      if (rate == run.counters.end() || rate->second.value <= 0) continue;
      const double ns = 1e9 / rate->second.value;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") median_[name] = ns;
      } else {
        auto [it, fresh] = best_.emplace(name, ns);
        if (!fresh) it->second = std::min(it->second, ns);
      }
    }
  }

  void PrintRatios() const {
    struct Row {
      const char* what;
      const char* measured;
      const char* bare;
      double target;
    } rows[] = {
        {"PlotPoint, along a curve", "PlotPoint/curve", "PlotPoint/curve/bare", 1.5},
        {"PlotPoint, scattered", "PlotPoint/scattered", "PlotPoint/scattered/bare", 1.5},
        {"DrawLine, short (10 px)", "DrawLine/short", "DrawLine/short/bare", 2.0},
        {"DrawLine, long (600 px)", "DrawLine/long", "DrawLine/long/bare", 2.0},
        {"DrawLine, clipped", "DrawLine/clipped", "DrawLine/clipped/bare", 2.0},
        {"DrawLine, short, singles", "DrawLine/short/singles", "DrawLine/short/bare", 0},
        {"DrawLine, long, singles", "DrawLine/long/singles", "DrawLine/long/bare", 0},
    };
    std::printf("\n%-32s %12s %12s %8s %8s\n", "per point or pixel", "ns", "bare ns", "ratio",
                "target");
    for (const Row& r : rows) {
      const auto measured = Get(r.measured), bare = Get(r.bare);
      if (!measured || !bare) continue;
      const double ratio = *measured / *bare;
      std::printf("%-32s %12.3f %12.3f %7.2fx", r.what, *measured, *bare, ratio);
      if (r.target > 0) std::printf(" %7.1fx%s", r.target, ratio <= r.target ? "" : "  MISSED");
      std::printf("\n");
    }
  }

 private:
  std::optional<double> Get(const std::string& name) const {
    if (auto m = median_.find(name); m != median_.end()) return m->second;
    if (auto b = best_.find(name); b != best_.end()) return b->second;
    return std::nullopt;
  }
  std::map<std::string, double> median_, best_;
};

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

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
