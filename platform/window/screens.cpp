/*
 * Finds the screen holding a point, and words the refusal of a screen number.
 */
#include "platform/window/screens.h"

namespace vuk {

int ScreenUnder(const std::vector<ScreenArea>& screens, int x, int y) {
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const ScreenArea& s = screens[i];
    // The far edges are outside, so x = 1920 belongs to the second of two 1920-wide neighbours.
    if (x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h) return static_cast<int>(i);
  }
  // Also 0 for an empty list, where it indexes nothing.
  return 0;
}

std::string NoSuchScreen(int asked, const std::vector<ScreenArea>& screens) {
  std::string line = "--screen " + std::to_string(asked) + ": there is no such screen; ";
  line += screens.size() == 1 ? "the one screen is " : "the screens are ";
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const ScreenArea& s = screens[i];
    // Three screens are joined as 1, 2 and 3.
    if (i > 0) line += i + 1 < screens.size() ? ", " : " and ";
    line += std::to_string(i + 1) + " (" + std::to_string(s.w) + " x " + std::to_string(s.h) +
            " at " + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
  }
  if (screens.empty()) line += "none";
  return line;
}

}  // namespace vuk
