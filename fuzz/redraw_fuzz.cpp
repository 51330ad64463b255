// Fuzzes the incremental redraw of a point store (demo/store_pixels) against the loop it
// stands for: entries of any bits written anywhere, the page changed in between, redraws of
// any count and colour, on a page clean or already drawn on. After every redraw the page, I
// and the way the program stopped (if it did) are the plain loop's.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo/loops.h"
#include "demo/state.h"
#include "display/lines.h"
#include "display/page.h"
#include "support/end_of.h"
#include "support/fake_host.h"
#include "support/plain_redraw.h"

namespace {

using namespace vuk;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "redraw fuzz: %s\n", what.c_str());
  std::abort();
}

// A single for an entry or a count: mostly on or near the page, sometimes any bits at all.
Single AnySingle(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return Single::Of(static_cast<float>(in.ConsumeIntegralInRange(-40, 680)));
    case 1: return Single::Of(in.ConsumeFloatingPointInRange(-50.0f, 700.0f));
    case 2: {
      const auto bits = in.ConsumeIntegral<std::uint32_t>();
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return Single::Of(f);
    }
    default: return Single::Of(static_cast<float>(in.ConsumeIntegralInRange(-2, 40)));
  }
}

struct Outcome {
  Page page;
  float i;
  std::string stop;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  ResetSharedState();
  FakeHost host;
  BindDisplay(host);
  TheDisplay().graphics = true;
  // The store entries written so far: the fuzzer reaches far into the store in few bytes.
  int reach = in.ConsumeIntegralInRange(1, PointStore::kSize - 1);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: {  // entries written, one or a run of them
        const int from = in.ConsumeIntegralInRange(1, reach);
        const int count = in.ConsumeIntegralInRange(1, 64);
        const Single x = AnySingle(in), y = AnySingle(in);
        const float dx = in.ConsumeFloatingPointInRange(-3.0f, 3.0f);
        for (int k = from; k < from + count && k < PointStore::kSize; ++k) {
          X1(k) = Single::Of(x.value() + dx * static_cast<float>(k - from));
          Y1(k) = Single::Of(y.value() + static_cast<float>(k - from) / 7.0f);
        }
        break;
      }
      case 1: {  // the page changed by something else
        const int x = in.ConsumeIntegralInRange(0, kPageWidth - 1);
        const int y = in.ConsumeIntegralInRange(0, kPageHeight - 1);
        TheDisplay().page.at(x, y) = in.ConsumeIntegralInRange<std::uint8_t>(0, 15);
        break;
      }
      case 2:  // a page cleared
        TheDisplay().page = Page{};
        break;
      default: {  // a redraw, both ways from the same page
        const Single count = in.ConsumeBool() ? Single::Of(static_cast<float>(
                                                    in.ConsumeIntegralInRange(-1, reach + 2)))
                                              : AnySingle(in);
        const int colour = in.ConsumeIntegralInRange(0, 15);
        const Display before = TheDisplay();  // the error stop's report moves the cursor
        Outcome plain, incremental;
        const Where where;
        plain.stop = EndOf([&] { PlainRedraw(count, X1, Y1, colour, where); });
        plain.page = TheDisplay().page;
        plain.i = I.value();
        const Display afterPlain = TheDisplay();
        TheDisplay() = before;
        incremental.stop = EndOf([&] { RedrawStore(count, X1, Y1, colour, where); });
        incremental.page = TheDisplay().page;
        incremental.i = I.value();
        if (plain.stop != incremental.stop) {
          Fail("stops differ: \"" + plain.stop + "\" and \"" + incremental.stop + "\"");
        }
        if (std::memcmp(&plain.page.pixels[0], &incremental.page.pixels[0],
                        sizeof plain.page.pixels) != 0) {
          Fail("pages differ after a redraw of " + std::to_string(count.value()));
        }
        if (std::memcmp(&plain.i, &incremental.i, sizeof plain.i) != 0) Fail("I differs");
        if (afterPlain.row != TheDisplay().row || afterPlain.column != TheDisplay().column) {
          Fail("the cursor differs");
        }
        break;
      }
    }
    if (in.ConsumeBool()) reach = in.ConsumeIntegralInRange(1, PointStore::kSize - 1);
  }
  return 0;
}
