/*
 * Converts a title byte by byte from UTF-8 to Latin-1 and stores the result in the WM_NAME
 * property of an X11 window. It must run after SDL sets the title, because SDL writes the same
 * property and the last write stays.
 */
#include "platform/window/legacy_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vuk {

std::string Latin1(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // The length of the sequence, then its code point when it is a two-byte one.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    bool whole = i + length <= utf8.size() && length > 1;
    for (std::size_t k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    }
    const unsigned next = whole ? static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu : 0;
    // A two-byte sequence carries five bits, then six: C3 A0 gives 3 << 6 | 0x20 = 0xE0. The 0x100
    // stands for everything else and becomes '?'.
    const unsigned code = whole && length == 2 ? (lead & 0x1Fu) << 6 | next : 0x100;
    out.push_back(code >= 0x80 && code <= 0xFF ? static_cast<char>(code) : '?');
    i += whole ? length : 1;
  }
  return out;
}

void SetLegacyTitle(SDL_Window* window, const std::string& title) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the structure, so it is set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  const std::string latin1 = Latin1(title);
  XChangeProperty(info.info.x11.display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
  XFlush(info.info.x11.display);
}

}  // namespace vuk
