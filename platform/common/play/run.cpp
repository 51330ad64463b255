#include "platform/common/play/run.h"

#include "demo/phases.h"
#include "demo/state.h"
#include "display/page.h"
#include "display/termination.h"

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
    {EndKind::AtMoment, kExitNormal},
};

}  // namespace

int ExitStatus(EndKind kind) {
  for (const EndStatus& e : kEndStatuses) {
    if (e.kind == kind) return e.status;
  }
  return kExitFailed;
}

ProgramEnd RunProgramOn(Host& host, Language language) {
  BindDisplay(host);
  ResetSharedState();
  UseLesson(language);
  try {
    try {
      RunProgram();  // never returns: every end is thrown
    } catch (const ErrorStop& stop) {
      FinishErrorStop(stop);  // its report and key wait, here at the top of the run
    }
  } catch (const ProgramEnd& end) {
    return end;
  }
}

}  // namespace vuk
