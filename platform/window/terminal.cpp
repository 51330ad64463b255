#include "platform/window/terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace vuk {
namespace {

// Cursor to row 1, column 1, then erase the whole display.
constexpr std::string_view kClearAndHome = "\x1b[H\x1b[2J";

std::vector<std::string>& Warnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

// The whole of `text` to `fd`; false when it cannot be written.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool StartedFromTerminal() {
  if (isatty(STDOUT_FILENO) == 0) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

void ClearStartingTerminal() {
  if (!StartedFromTerminal()) return;
  std::fflush(stdout);  // whatever was printed before stays before the clearing
  if (!WriteAll(STDOUT_FILENO, kClearAndHome)) return;  // a terminal that cannot be written to
  // Standard error sent to a file has them once already.
  if (isatty(STDERR_FILENO) == 0) return;
  std::fflush(stderr);
  for (const std::string& line : Warnings()) WriteAll(STDERR_FILENO, line);
}

void Warn(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  Warnings().push_back(line);
}

}  // namespace vuk
