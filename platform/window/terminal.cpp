#include "platform/window/terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vuk {
namespace {

// Cursor to row 1, column 1, then erase the whole display.
constexpr std::string_view kClearAndHome = "\x1b[H\x1b[2J";

}  // namespace

bool StartedFromTerminal() {
  if (isatty(STDOUT_FILENO) == 0) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

void ClearStartingTerminal() {
  if (!StartedFromTerminal()) return;
  std::fflush(stdout);  // whatever was printed before stays before the clearing
  for (std::string_view rest = kClearAndHome; !rest.empty();) {
    const ssize_t n = write(STDOUT_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that cannot be written to stays as it is
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace vuk
