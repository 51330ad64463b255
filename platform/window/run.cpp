#include "platform/window/run.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/common/recording_host.h"
#include "platform/common/run.h"
#include "platform/window/host.h"

namespace vuk {

int RunInWindow(const Options& options, std::vector<ScriptedKey> script, RunRecord& record) {
  WindowOptions window{options.scale, options.fullscreen, options.hold};
  window.sharp = options.sharp;
  window.screen = options.screen;
  window.language = options.language;
  if (options.autoSeconds) window.autoMs = static_cast<int>(std::lround(*options.autoSeconds * 1000));
  std::unique_ptr<WindowHost> host;
  try {
    host = std::make_unique<WindowHost>(window, std::move(script), record.lesson());
  } catch (const WindowUnavailable& unavailable) {
    std::fprintf(stderr, "vuk: cannot open a window: %s, try --headless\n",
                 unavailable.reason.c_str());
    return kExitUsage;
  } catch (const ScreenNotThere& screen) {
    std::fprintf(stderr, "vuk: %s\n", screen.line.c_str());
    return kExitUsage;
  }
  std::optional<int> interrupted;
  int status = kExitNormal;
  try {
    // The player's controls throw a run away (SeekRequested), or ask for a moment while
    // --hold keeps the end: the run is replayed to the moment, its record started again.
    RecordingHost recorded(*host, record);
    for (;;) {
      try {
        const ProgramEnd end = RunProgramOn(recorded, options.language);
        host->Ended();
        status = record.Finish(end);
        if (!host->End()) break;
      } catch (const SeekRequested&) {
      }
      record.Restart();
      host->Replay();
    }
  } catch (const WindowInterrupted& signal) {
    interrupted = signal.signal;
  }
  host.reset();  // the window goes, the terminal is left cleared
  if (interrupted) {
    record.Abandon();
    SignalWatch::Reraise(*interrupted);
  }
  return status;
}

}  // namespace vuk
