// Fuzzes DrawLine and PlotPoint with any coordinates: integers, singles of any bits (NaN and
// the infinities too) and expressions over them. Each call draws only the pixels of its line
// (or its one point) in its colour, on the page, or stops with "Overflow" and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/lines.h"
#include "display/page.h"
#include "display/text.h"
#include "support/end_of.h"
#include "support/fake_host.h"
#include "support/inner_page.h"

namespace {

using namespace vuk;

struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "drawing fuzz: %s\n", what.c_str());
  std::abort();
}

// A coordinate as the page takes it, worked out apart from display/lines: the
// single rounded half to even, nothing outside the 32-bit range, the low 16 bits kept.
std::optional<int> PixelOf(Single s) {
  const double r = std::nearbyint(static_cast<double>(s.value()));
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int64_t>(r) & 0xFFFF));
}

int Wrap16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// An expression as the program's arithmetic rounds it to a single, or nothing when that stops.
std::optional<Single> Rounded(Ext e) {
  const long double v = e.v;
  if (e.fault != Fault::None || std::isnan(v)) return std::nullopt;
  const float f = static_cast<float>(v);
  if (std::isinf(f)) return std::nullopt;
  return Single::Of(f);
}

bool OnPage(Pixel p) { return p.x >= 0 && p.x < kPageWidth && p.y >= 0 && p.y < kPageHeight; }

// The pixels of a line with both end points on the page, by the raster rule: from the left
// end point, the minor coordinate k steps on is floor((4 k |minor| + 3 major) / (4 major)).
std::vector<Pixel> RasterOf(Pixel a, Pixel b) {
  if (b.x < a.x) std::swap(a, b);
  const int dx = b.x - a.x, dy = b.y - a.y, ady = std::abs(dy), sy = dy < 0 ? -1 : 1;
  std::vector<Pixel> pixels;
  if (dx == 0) {
    for (int k = 0; k <= ady; ++k) pixels.push_back({a.x, a.y + sy * k});
  } else if (ady < dx) {
    for (int k = 0; k <= dx; ++k) pixels.push_back({a.x + k, a.y + sy * ((4 * k * ady + 3 * dx) / (4 * dx))});
  } else {
    for (int k = 0; k <= ady; ++k) pixels.push_back({a.x + (4 * k * dx + 3 * ady) / (4 * ady), a.y + sy * k});
  }
  return pixels;
}

class Fuzz {
 public:
  explicit Fuzz(FuzzedDataProvider& in) : in_(in) {}

  void OneCall() {
    BindDisplay(host_);
    host_.keys.clear();
    host_.Type("x");  // the key the error stop waits for
    const int current = in_.ConsumeIntegralInRange(0, 15);
    SetColour(current);
    const int colour = in_.ConsumeIntegralInRange(-1, 255);  // -1: the current colour
    const int drawn = colour == kCurrentColour ? current : std::min(colour, 15);
    background_ = drawn == 0 ? 1 : 0;
    TheDisplay().page.pixels.fill(static_cast<std::uint8_t>(background_));

    const int kind = in_.ConsumeIntegralInRange(0, 4);
    const bool line = kind != 2 && kind != 4;
    std::optional<int> c[4];  // x1, y1, x2, y2 as pixels; nothing where the call must stop
    const int count = line ? 4 : 2;
    std::string stop;
    if (kind == 0) {  // whole numbers, as the program gives its constants
      int v[4];
      for (int& x : v) x = in_.ConsumeIntegral<int>();
      for (int i = 0; i < 4; ++i) c[i] = Wrap16(v[i]);
      stop = EndOf([&] { DrawLine(v[0], v[1], v[2], v[3], colour); });
    } else {
      Ext e[4];
      for (int i = 0; i < count; ++i) {
        e[i] = kind >= 3 ? Expression() : Ext(AnySingle());
        if (const std::optional<Single> s = Rounded(e[i])) c[i] = PixelOf(*s);
      }
      if (line) stop = EndOf([&] { DrawLine(e[0], e[1], e[2], e[3], colour); });
      else stop = EndOf([&] { PlotPoint(e[0], e[1], colour); });
    }

    const bool overflows = std::any_of(c, c + count, [](const std::optional<int>& p) { return !p; });
    if (!stop.empty()) {
      if (stop != "Overflow") Fail("a stop with \"" + stop + "\"");
      if (overflows) return;
      // Otherwise only the clipping's division may stop, and only a line that must be
      // clipped and whose end points lie at least 2^13 pixels apart.
      if (!line) Fail("a point that stops");
      const Pixel a{*c[0], *c[1]}, b{*c[2], *c[3]};
      if (OnPage(a) && OnPage(b)) Fail("a line on the page that stops");
      const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
      if (dx <= 32767 && dy <= 32767 && std::max(dx, dy) < 8192) Fail("a short line that stops");
      return;
    }
    if (overflows) Fail("a coordinate outside the 32-bit range that does not stop");
    const std::vector<Pixel> set = Changed(drawn);
    const Pixel p1{*c[0], *c[1]};
    if (!line) {
      const std::vector<Pixel> expected = OnPage(p1) ? std::vector<Pixel>{p1} : std::vector<Pixel>{};
      if (set != expected) Fail("a point drawn elsewhere than at its pixel");
      return;
    }
    CheckLine(set, p1, Pixel{*c[2], *c[3]});
  }

 private:
  Single AnySingle() { return Single::Of(in_.ConsumeFloatingPoint<float>()); }

  // A sum, difference or product of two singles, as the sweeps hand their coordinates over.
  Ext Expression() {
    const Ext a = AnySingle(), b = AnySingle();
    switch (in_.ConsumeIntegralInRange(0, 2)) {
      case 0: return a + b;
      case 1: return a - b;
      default: return a * b;
    }
  }

  // Every pixel the call changed; each must hold the colour drawn.
  std::vector<Pixel> Changed(int drawn) const {
    std::vector<Pixel> set;
    std::uint8_t blank[kPageWidth];
    std::memset(blank, background_, sizeof blank);
    const std::uint8_t* const pixels = TheDisplay().page.pixels.data();
    for (int y = 0; y < kPageHeight; ++y) {
      const std::uint8_t* const row = pixels + y * kPageWidth;
      if (std::memcmp(row, blank, kPageWidth) == 0) continue;  // most rows are untouched
      for (int x = 0; x < kPageWidth; ++x) {
        if (row[x] == background_) continue;
        if (row[x] != drawn) Fail("a pixel in a colour that was not drawn");
        set.push_back({x, y});
      }
    }
    return set;
  }

  static void CheckLine(const std::vector<Pixel>& set, Pixel a, Pixel b) {
    if (OnPage(a) && OnPage(b)) {
      std::vector<Pixel> expected = RasterOf(a, b);
      std::sort(expected.begin(), expected.end(),
                [](Pixel p, Pixel q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
      if (set != expected) Fail("a line on the page that breaks the raster rule");
      return;
    }
    // End points more than 32767 apart wrap around in the 16-bit clipping: which pixels such
    // a line sets is free, as long as they are on the page in its colour (checked above).
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (std::fabs(dx) > 32767 || std::fabs(dy) > 32767) return;
    const double length = std::hypot(dx, dy);
    if (set.size() > std::max(std::fabs(dx), std::fabs(dy)) + 1) Fail("a clipped line with too many pixels");
    for (const Pixel p : set) {
      const double across = length == 0 ? 0 : std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
      if (across > 2.0) Fail("a clipped line with a pixel off its segment");
    }
    if (CrossesInnerPage(a.x, a.y, b.x, b.y) && set.empty()) {
      Fail("a line through the page that is dropped");
    }
  }

  FuzzedDataProvider& in_;
  FakeHost host_;
  int background_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Fuzz fuzz(in);
  for (int calls = 0; calls < 8 && in.remaining_bytes() > 0; ++calls) fuzz.OneCall();
  return 0;
}
