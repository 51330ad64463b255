#include "platform/window/terminal.h"

#include <cstdio>

namespace vuk {

void Warn(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace vuk
