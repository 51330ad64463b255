// The floor of a whole run: the program played once in this process with a key at every wait,
// its plots and the pixels of its lines counted, then the bare loops of bench/bare.h timed
// over as many. It writes the key script it played; bench/run times the real program on it.
// Usage: vuk_run_floor YA XB STEP AP SCRIPT_OUT [REPEATS]
//
// The lines are the ones the host is told of (Host::DrawingLine), their ends as pixels before
// clipping; their pixels are counted once the run is over.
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
#include "demo/state.h"
#include "display/host.h"
#include "display/lines.h"
#include "display/page.h"
#include "platform/common/key_script.h"
#include "platform/common/run.h"

namespace vuk {
namespace {

using Clock = std::chrono::steady_clock;

struct PixelLine {
  int x1, y1, x2, y2;  // the ends as pixels, before clipping
};

// Every line the program drew.
std::vector<PixelLine> lines;

bool OnPage(int x, int y) {
  return static_cast<unsigned>(x) < unsigned{kPageWidth} &&
         static_cast<unsigned>(y) < unsigned{kPageHeight};
}

// A line on the page sets one pixel per step of its longer side. One that is clipped is drawn
// alone on a blank page and its pixels counted, once for each set of ends (the program draws
// the same few clipped lines again and again).
std::uint64_t PixelsOf(const PixelLine& l) {
  if (OnPage(l.x1, l.y1) && OnPage(l.x2, l.y2))
    return static_cast<std::uint64_t>(std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1))) + 1;
  static std::map<std::array<int, 4>, std::uint64_t> clipped;
  const std::array<int, 4> ends{l.x1, l.y1, l.x2, l.y2};
  if (auto known = clipped.find(ends); known != clipped.end()) return known->second;
  Page& page = TheDisplay().page;
  page.pixels.fill(0);
  DrawLine(l.x1, l.y1, l.x2, l.y2, 15);
  const auto count = static_cast<std::uint64_t>(
      std::count_if(page.pixels.begin(), page.pixels.end(), [](std::uint8_t p) { return p != 0; }));
  return clipped[ends] = count;
}

// Plays the run: 'x' at the introduction's key wait, a blank at every other single-key wait,
// the entries one character a wait. Keeps what it pressed as a key script.
class PlayingHost final : public Host {
 public:
  explicit PlayingHost(std::string entries) : entries_(std::move(entries)) {}

  Key WaitKey(KeyWait why) override {
    char press;
    if (why == KeyWait::SingleKey) {
      press = script_.empty() ? 'x' : ' ';
      ++singleKeyWaits_;
    } else if (next_ < entries_.size()) {
      press = entries_[next_++];
    } else {
      throw ProgramEnd{EndKind::KeysRanOut, {}};
    }
    script_.push_back(press);
    return std::get<std::vector<ScriptedKey>>(ParseKeyScript(std::string(1, press))).front().key;
  }
  std::optional<Key> PollKey() override { return std::nullopt; }
  void DiscardKeys() override {}
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}
  void DrawingLine(int x1, int y1, int x2, int y2) override {
    if (playing_) lines.push_back({x1, y1, x2, y2});
  }

  // The run is over: the lines drawn from now on are the measurement's own.
  void Played() { playing_ = false; }
  const std::string& script() const { return script_; }
  int singleKeyWaits() const { return singleKeyWaits_; }

 private:
  std::string entries_;
  std::size_t next_ = 0;
  std::string script_;
  int singleKeyWaits_ = 0;
  bool playing_ = true;
};

struct Store {
  std::vector<float> x, y;  // entries 1 to n at 0 to n - 1
};

Store Entries(const PointStore& xs, const PointStore& ys, int n) {
  Store s;
  for (int i = 1; i <= n; ++i) {
    s.x.push_back(xs.at(i).value());
    s.y.push_back(ys.at(i).value());
  }
  return s;
}

// The plots of the run in the bare loop: a point a position of the fixed-centrode sweep (at
// points of the ellipse: those points are not stored), then the stores as the sweeps plot
// them (position k plots entries 1 to k), then once more each as the closing overlay does.
double TimePlots(const Store& moving, const Store& ellipse, int fixedPositions) {
  std::uint8_t* const pixels = TheDisplay().page.pixels.data();
  // Plain pointers: the members of a vector would be read again after every byte stored.
  const float *x1 = moving.x.data(), *y1 = moving.y.data();
  const float *x2 = ellipse.x.data(), *y2 = ellipse.y.data();
  const std::size_t n1 = moving.x.size(), n2 = ellipse.x.size();
  const auto start = Clock::now();
  for (int k = 0; k < fixedPositions && n2 > 0; ++k) bare::Plot(pixels, x2[k % n2], y2[k % n2], 5);
  for (std::size_t k = 1; k <= n1; ++k)
    for (std::size_t i = 0; i < k; ++i) bare::Plot(pixels, x1[i], y1[i], 15);
  for (std::size_t k = 1; k <= n2; ++k)
    for (std::size_t i = 0; i < k; ++i) bare::Plot(pixels, x2[i], y2[i], 3);
  for (std::size_t i = 0; i < n1; ++i) bare::Plot(pixels, x1[i], y1[i], 15);
  for (std::size_t i = 0; i < n2; ++i) bare::Plot(pixels, x2[i], y2[i], 3);
  asm volatile("" ::: "memory");  // the page is written, whatever the optimiser sees
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The bare loop's time per line pixel, over about a thousand lines taken evenly from the run.
double SecondsPerLinePixel() {
  Page& page = TheDisplay().page;
  page.pixels.fill(0);
  bare::LinePixels sample;
  const std::size_t stride = std::max<std::size_t>(1, lines.size() / 1000);
  for (std::size_t i = 0; i < lines.size(); i += stride) {
    const PixelLine& l = lines[i];
    bare::AddLine(sample, page, l.x1, l.y1, l.x2, l.y2,
                  [&] { DrawLine(l.x1, l.y1, l.x2, l.y2, 15); });
  }
  if (sample.size() == 0) return 0;
  std::uint8_t* const pixels = page.pixels.data();
  const int* const offsets = sample.offsets.data();
  std::vector<double> perPixel;
  for (int run = 0; run < 15; ++run) {
    const int passes = 20;
    const auto start = Clock::now();
    for (int pass = 0; pass < passes; ++pass) {
      std::size_t begin = 0;
      for (std::size_t end : sample.ends) {
        bare::Store(pixels, offsets + begin, offsets + end, static_cast<std::uint8_t>(pass));
        begin = end;
        asm volatile("" ::: "memory");  // one line at a time, as DrawLine does it
      }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    perPixel.push_back(seconds / (passes * static_cast<double>(sample.size())));
  }
  std::sort(perPixel.begin(), perPixel.end());
  return perPixel[perPixel.size() / 2];
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  if (RunProgramOn(host).kind != EndKind::Normal) {
    std::fprintf(stderr, "vuk_run_floor: the run did not end normally\n");
    return 1;
  }
  host.Played();
  std::ofstream(argv[5], std::ios::binary) << host.script();

  const int n1 = static_cast<int>(N1.value()), n2 = static_cast<int>(N2.value());
  const int fixedPositions = host.singleKeyWaits() - 1 - n1;
  const Store moving = Entries(X1, Y1, n1), ellipse = Entries(X2, Y2, n2);
  const auto triangle = [](std::uint64_t n) { return n * (n + 1) / 2; };
  const std::uint64_t plots = fixedPositions + triangle(n1) + triangle(n2) + n1 + n2;

  std::vector<double> plotSeconds;
  for (int r = 0; r < repeats; ++r) plotSeconds.push_back(TimePlots(moving, ellipse, fixedPositions));
  const double plotFloor = Median(plotSeconds);
  std::uint64_t linePixels = 0;
  for (const PixelLine& l : lines) linePixels += PixelsOf(l);
  const double lineFloor = SecondsPerLinePixel() * static_cast<double>(linePixels);

  std::printf("positions %d %d %d\n", fixedPositions, n1, n2);
  std::printf("plots %llu\n", static_cast<unsigned long long>(plots));
  std::printf("lines %zu\n", lines.size());
  std::printf("line_pixels %llu\n", static_cast<unsigned long long>(linePixels));
  std::printf("floor_plots_s %.6f\n", plotFloor);
  std::printf("floor_lines_s %.6f\n", lineFloor);
  std::printf("floor_s %.6f\n", plotFloor + lineFloor);
  return 0;
}

}  // namespace
}  // namespace vuk

int main(int argc, char** argv) { return vuk::Main(argc, argv); }
