// A run as its command line asks for it, the same in the program and in the window module:
// the key script loaded, the files it names checked, the stop signals caught, the shot
// directory made ready and the GIF begun before the host runs, and a problem with any of them
// said in one line with its exit status. A run stopped by a signal ends the process by it.
#pragma once

#include <string>
#include <vector>

#include "platform/common/keys/key_script.h"
#include "platform/common/command_line/options.h"
#include "platform/record/run_record.h"

namespace vuk {

// A host's whole run, given the options, the key script and the record; gives the status.
using HostRun = int (*)(const Options& options, std::vector<ScriptedKey> script,
                        RunRecord& record);

// Says `problem` as a usage error ("vuk: ... (see vuk --help)"); gives kExitUsage.
int ReportUsage(const std::string& problem);

// Runs `run` with the script and the record `options` ask for; gives the exit status.
int RunAsAsked(const Options& options, HostRun run);

}  // namespace vuk
