// The state file: the shared state at the end of a run (every variable, the four point
// stores, LASTKEY), the beeps and how the run ended, as one JSON object.
#pragma once

#include <optional>
#include <string>

#include "display/host.h"
#include "platform/record/new_file.h"

namespace vuk {

std::string StateJson(const ProgramEnd& end, int beeps);

// Writes StateJson to `path` as a new file (new_file.h); gives the reason when it cannot,
// and then the older file under `path` is as it was.
std::optional<std::string> WriteStateFile(const std::string& path, const ProgramEnd& end,
                                          int beeps);
// The same into `file`, made before the run, which is then committed.
std::optional<std::string> WriteStateFile(NewFile& file, const ProgramEnd& end, int beeps);

}  // namespace vuk
