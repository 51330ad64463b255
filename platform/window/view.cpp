#include "platform/window/view.h"

#include <algorithm>

#include "display/page.h"

namespace vuk {
namespace {

// Room a window needs around its page on the screen: borders, a title bar, a panel.
constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 64;

ViewRect Centred(int outputW, int outputH, int w, int h) {
  return ViewRect{(outputW - w) / 2, (outputH - h) / 2, w, h};
}

int WholeScale(int w, int h) { return std::max(1, std::min(w / kPageWidth, h / kPageHeight)); }

// A page of `w` x `h` that is not a whole multiple of the page is enlarged first by the whole
// number above its scale, at least 3, and then reduced smoothly: a lone page pixel then keeps
// nearly its full colour over the screen pixels it covers (enlarged by the number below and
// then stretched, it blurs to about 60 % of it at 1.6 to 1.7 times, the usual projectors).
// With 3 or more copies a side the linear filter mixes colours only in a band of about one
// copy around each page pixel's edge.
int FillPrescale(int w, int h) {
  const int whole = WholeScale(w, h);
  if (w == kPageWidth * whole && h == kPageHeight * whole) return whole;  // exact squares
  return std::max(3, whole + 1);
}

}  // namespace

PageView FilledView(int outputW, int outputH) {
  int w = std::max(outputW, kPageWidth), h = std::max(outputH, kPageHeight);
  // The side that runs out first sets the size; the other follows in whole pixels, rounded
  // down so that the page never reaches past the output.
  if (static_cast<long>(w) * kPageHeight <= static_cast<long>(h) * kPageWidth) {
    h = static_cast<int>(static_cast<long>(w) * kPageHeight / kPageWidth);
  } else {
    w = static_cast<int>(static_cast<long>(h) * kPageWidth / kPageHeight);
  }
  return PageView{Centred(outputW, outputH, w, h), FillPrescale(w, h)};
}

PageView SharpView(int outputW, int outputH, int fixedScale) {
  int scale = WholeScale(outputW, outputH);
  if (fixedScale > 0) scale = std::min(scale, fixedScale);
  return PageView{Centred(outputW, outputH, kPageWidth * scale, kPageHeight * scale), scale};
}

int DefaultScale(int usableW, int usableH) {
  return std::max(1, std::min((usableW - kFrameWidth) / kPageWidth,
                              (usableH - kFrameHeight) / kPageHeight));
}

int FittingScale(int requested, int usableW, int usableH) {
  return std::max(1, std::min({requested, usableW / kPageWidth, usableH / kPageHeight}));
}

}  // namespace vuk
