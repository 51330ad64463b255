#include "platform/window/view.h"

#include <algorithm>

#include "display/page.h"

namespace vuk {
namespace {

// Room a window needs around its page on the screen: borders, a title bar, a panel.
constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 64;

}  // namespace

ViewRect PageRect(int outputW, int outputH) {
  const int scale = std::max(1, std::min(outputW / kPageWidth, outputH / kPageHeight));
  const int w = kPageWidth * scale, h = kPageHeight * scale;
  return ViewRect{(outputW - w) / 2, (outputH - h) / 2, w, h};
}

int DefaultScale(int usableW, int usableH) {
  return std::max(1, std::min((usableW - kFrameWidth) / kPageWidth,
                              (usableH - kFrameHeight) / kPageHeight));
}

int FittingScale(int requested, int usableW, int usableH) {
  return std::max(1, std::min({requested, usableW / kPageWidth, usableH / kPageHeight}));
}

}  // namespace vuk
