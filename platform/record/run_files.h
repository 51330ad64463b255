// The files a run names, checked before anything is made: every output (--gif, --state) must
// be a regular file where it exists and never a symbolic link, the shot folder a directory
// and never a link, and no two of the outputs, the key file and the shots may be one file,
// as the later write would win. A new output is one more row of the files checked here,
// written through NewFile (new_file.h), which checks its name again when it is made.
#pragma once

#include <optional>
#include <string>

#include "platform/common/command_line/options.h"

namespace vuk {

// The problem with the files `options` name, as a usage error's line; nothing when none.
std::optional<std::string> CheckRunFiles(const Options& options);

}  // namespace vuk
