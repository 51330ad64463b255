/*
 * Takes the page shots of a run, ends the run with its state file, and turns the outcome into an
 * exit status.
 */
#include "platform/headless/run_record.h"

#include <cstdio>

#include "display/page.h"
#include "platform/common/run.h"
#include "platform/headless/state_file.h"

namespace vuk {

RunRecord::RunRecord(std::string shotDirectory, std::string stateFile)
    : shots_(std::move(shotDirectory)), stateFile_(std::move(stateFile)) {}

void RunRecord::AtSingleKeyWait() { shots_.Take(TheDisplay().page); }

int RunRecord::Finish(const ProgramEnd& end) {
  shots_.Take(TheDisplay().page);
  shots_.Wait();
  std::string failure = shots_.failure();
  if (!stateFile_.empty()) {
    // Tried even after a failed shot; the shot's failure, being first, is then the one reported.
    if (auto problem = WriteStateFile(stateFile_, end, beeps_); problem && failure.empty()) {
      failure = *problem;
    }
  }
  if (end.kind == EndKind::KeysRanOut) {
    std::fputs("vuk: the key script ran out while the program waited for a key\n", stderr);
  }
  // A failure outranks the program's own ending: whatever end.kind is, the status is kExitFailed.
  if (!failure.empty()) {
    std::fprintf(stderr, "vuk: %s\n", failure.c_str());
    return kExitFailed;
  }
  return ExitStatus(end.kind);
}

int RunToEnd(Host& host, RunRecord& record) { return record.Finish(RunProgramOn(host)); }

}  // namespace vuk
