// What the window says on standard error while it is open. The terminal it was started from
// is the user's and is left as it was: the program's text screen is the window's own, so
// nothing is cleared or written there but these lines.
#pragma once

#include <string>

namespace vuk {

// Says `line` (its "vuk: " and its line break included) on standard error now.
void Warn(const std::string& line);

}  // namespace vuk
