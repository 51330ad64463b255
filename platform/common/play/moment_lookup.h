// Finding a moment of a run by its name (command_line/moment_names.h), and the name of each
// moment of a run, as the CSV of the numbers writes it.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/common/command_line/moment_names.h"
#include "platform/common/play/moments.h"

namespace vuk {

// The name of `moments[index]`: its sweep's position for the first moment of a position, "end"
// for the end, else its number (index + 1).
std::string MomentNameOf(const std::vector<Moment>& moments, std::size_t index);

// The index in `moments` of the moment `name` names, or the sentence that says why there is
// none ("base-300: the fixed centrode has 126 positions").
std::variant<std::size_t, std::string> FindMoment(const MomentName& name,
                                                  const std::vector<Moment>& moments);

}  // namespace vuk
