// Looking at a program's windows from outside through Xlib, for the window tests and the
// window benchmark: a window's title, and the mapped top-level window of a program.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace vuk {

// The window's title in UTF-8: its _NET_WM_NAME, or else its WM_NAME.
std::optional<std::string> WindowTitle(::Display* x, Window window);

// The viewable top-level window titled `name`, or `name` followed by where the lesson is
// ("vuk · base 3/126 · ..."), if there is one now.
std::optional<Window> FindTopLevelWindow(::Display* x, const std::string& name);

}  // namespace vuk
