#include "platform/window/run.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/common/run.h"
#include "platform/window/host.h"

namespace vuk {

int RunInWindow(const Options& options, std::vector<ScriptedKey> script, RunRecord& record) {
  WindowOptions window{options.scale, options.fullscreen, options.hold};
  window.language = options.language;
  if (options.autoSeconds) window.autoMs = static_cast<int>(std::lround(*options.autoSeconds * 1000));
  std::unique_ptr<WindowHost> host;
  try {
    host = std::make_unique<WindowHost>(window, std::move(script), record.lesson());
  } catch (const WindowUnavailable& unavailable) {
    std::fprintf(stderr, "vuk: cannot open a window: %s, try --headless\n",
                 unavailable.reason.c_str());
    return kExitUsage;
  }
  std::optional<int> interrupted;
  int status = kExitNormal;
  try {
    status = RunToEnd(*host, record, options.language);
    host->End();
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
