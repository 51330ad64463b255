// The run shared by every host: the program on a fresh display and state, its end, the
// final shot, the state file and the exit status. Keys and presentation are the hosts'.
#include "platform/run.h"

#include <cstdio>
#include <stdexcept>

#include "demo/phases.h"
#include "demo/state.h"
#include "display/page.h"
#include "platform/state_file.h"

namespace vuk {
namespace {

struct EndStatus {
  EndKind kind;
  int status;
};
constexpr EndStatus kEndStatuses[] = {
    {EndKind::Normal, kExitNormal},
    {EndKind::Error, kExitError},
    {EndKind::KeysRanOut, kExitKeysRanOut},
};

}  // namespace

int ExitStatus(EndKind kind) {
  for (const EndStatus& e : kEndStatuses) {
    if (e.kind == kind) return e.status;
  }
  return kExitFailed;
}

RunRecord::RunRecord(std::string shotDirectory, std::string stateFile)
    : shots_(std::move(shotDirectory)), stateFile_(std::move(stateFile)) {}

void RunRecord::AtSingleKeyWait() { shots_.Take(TheDisplay().page); }

int RunRecord::Finish(const ProgramEnd& end) {
  shots_.Take(TheDisplay().page);
  std::string failure = shots_.failure();
  if (!stateFile_.empty()) {
    if (auto problem = WriteStateFile(stateFile_, end, beeps_); problem && failure.empty()) {
      failure = *problem;
    }
  }
  if (end.kind == EndKind::KeysRanOut) {
    std::fputs("vuk: the key script ran out while the program waited for a key\n", stderr);
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "vuk: %s\n", failure.c_str());
    return kExitFailed;
  }
  return ExitStatus(end.kind);
}

ProgramEnd RunProgramOn(Host& host) {
  BindDisplay(host);
  ResetSharedState();
  try {
    RunProgram();
  } catch (const ProgramEnd& end) {
    return end;
  }
  throw std::logic_error("RunProgram returned");  // it ends by throwing ProgramEnd
}

int RunToEnd(Host& host, RunRecord& record) { return record.Finish(RunProgramOn(host)); }

}  // namespace vuk
