/*
 * Finds a program's window by asking for the title of each direct child of the root in turn; what
 * Xlib allocates is freed before returning.
 */
#include "tools/x11/windows.h"

#include <X11/Xatom.h>

namespace vuk {

std::optional<std::string> WindowTitle(::Display* x, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> title;
  // The length counts 32-bit units, so at most 4096 bytes are read. A missing property still
  // returns Success, but with format 0, hence the format test.
  if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(x, "UTF8_STRING", False), &type, &format, &count, &left,
                         &data) == Success &&
      data != nullptr && format == 8) {
    title = std::string(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  char* name = nullptr;
  if (!title && XFetchName(x, window, &name) != 0 && name != nullptr) title = name;
  if (name != nullptr) XFree(name);
  return title;
}

std::optional<Window> FindTopLevelWindow(::Display* x, const std::string& name) {
  Window root = DefaultRootWindow(x), parent, *children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (XQueryTree(x, root, &root, &parent, &children, &count) == 0) return found;
  // XQueryTree lists children bottom to top, so the lowest match wins.
  for (unsigned i = 0; i < count && !found; ++i) {
    const std::optional<std::string> title = WindowTitle(x, children[i]);
    XWindowAttributes attributes;
    // rfind from position 0 tests only the prefix: "vuk · base" matches "vuk", "vuka" doesn't.
    if (title && (*title == name || title->rfind(name + " \xC2\xB7 ", 0) == 0) &&
        XGetWindowAttributes(x, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace vuk
