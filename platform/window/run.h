// The program in a window: the host opened (or the one line saying why not), the key script
// played first, then the keyboard, the run record finished, the --hold wait, a signal's end.
#pragma once

#include <vector>

#include "platform/common/keys/key_script.h"
#include "platform/common/command_line/options.h"
#include "platform/record/run_record.h"

namespace vuk {

// Gives the exit status.
int RunInWindow(const Options& options, std::vector<ScriptedKey> script, RunRecord& record);

}  // namespace vuk
