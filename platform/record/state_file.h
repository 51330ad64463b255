// The state file: the shared state at the end of a run (every variable, the four point
// stores, LASTKEY), the beeps and how the run ended, as one JSON object.
#pragma once

#include <optional>
#include <string>

#include "display/host.h"

namespace vuk {

std::string StateJson(const ProgramEnd& end, int beeps);

// Writes StateJson to `path`; gives the reason when it cannot.
std::optional<std::string> WriteStateFile(const std::string& path, const ProgramEnd& end,
                                          int beeps);

}  // namespace vuk
