// The screens the window can open on, as the user counts them (1, 2, ...): the one under the
// mouse, and the line that lists them when the one asked for is not there; pure arithmetic
// on the screens' areas.
#pragma once

#include <string>
#include <vector>

namespace vuk {

struct ScreenArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// The index (from 0) of the screen whose area holds the point; the first when none does.
int ScreenUnder(const std::vector<ScreenArea>& screens, int x, int y);

// The line said when --screen names a screen that is not there, without its "vuk: ".
std::string NoSuchScreen(int asked, const std::vector<ScreenArea>& screens);

}  // namespace vuk
