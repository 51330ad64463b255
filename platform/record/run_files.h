// The files a run names, checked before anything is made: every output (--gif, --state) must
// be a regular file where it exists, and no two of the outputs, the key file and the shots
// may be one file, as the later write would win.
#pragma once

#include <optional>
#include <string>

#include "platform/common/command_line/options.h"

namespace vuk {

// The problem with the files `options` name, as a usage error's line; nothing when none.
std::optional<std::string> CheckRunFiles(const Options& options);

}  // namespace vuk
