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
  return PageView{Centred(outputW, outputH, w, h), WholeScale(w, h)};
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
