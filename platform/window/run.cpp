#include "platform/window/run.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "platform/common/play/recording_host.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"
#include "platform/common/play/what_if.h"
#include "platform/common/command_line/say.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/window/host.h"

namespace vuk {

int RunInWindow(const Options& options, std::vector<ScriptedKey> script, RunRecord& record) {
  // A lesson asked for by its values keeps its final picture, as --hold does.
  WindowOptions window{options.scale, options.fullscreen,
                       options.hold || (options.lesson && !options.noHold), options.autoSeconds};
  window.presenter = options.presenter;
  window.sharp = options.sharp;
  window.velocities = options.velocities;
  window.rolling = options.rolling;
  window.boldTraces = options.boldTraces;
  window.screen = options.screen;
  window.language = options.language;
  // A key script's or a lesson's whole run is on the timeline from the start, learned
  // ahead by a silent run.
  std::vector<Moment> ahead;
  if (!script.empty() || options.lesson) {
    ahead = ForeseeMoments(script, options.lesson, options.language);
  }
  // --at: the moment found before the window opens, so that a moment the lesson never meets
  // is a usage error with nothing shown.
  std::optional<Opening> opening;
  if (options.at) {
    auto found = OpenAt(*options.at, script, options.lesson, options.language);
    if (const auto* problem = std::get_if<std::string>(&found)) {
      Say("--at " + *problem + " (see vuk --help)");
      return kExitUsage;
    }
    opening = std::move(std::get<Opening>(found));
  }
  std::unique_ptr<WindowHost> host;
  try {
    host = std::make_unique<WindowHost>(window, std::move(script), record.lesson(),
                                        options.lesson);
  } catch (const WindowUnavailable& unavailable) {
    Say("cannot open a window: " + unavailable.reason + ", try --headless");
    return kExitUsage;
  } catch (const ScreenNotThere& screen) {
    std::fprintf(stderr, "vuk: %s\n", screen.line.c_str());
    return kExitUsage;
  }
  host->Foresee(std::move(ahead));
  if (opening) host->StartAt(std::move(opening->keys), options.lesson, opening->moment);
  std::optional<int> interrupted;
  int status = kExitNormal;
  std::size_t unused = 0;  // keys of the script left at a normal end
  try {
    // The player's controls throw a run away (SeekRequested), or ask for a moment while
    // --hold keeps the end: the run is replayed to the moment, its record started again.
    RecordingHost recorded(*host, record);
    for (;;) {
      try {
        const ProgramEnd end = RunProgramOn(recorded, options.language);
        // Closing the window before the end is no end of the lesson's own: nothing to say.
        const bool ownEnd = !host->closed();
        host->Ended();
        status = record.Finish(end);
        if (!host->End()) {
          if (ownEnd && status == kExitNormal) unused = host->UnusedScriptKeys();
          break;
        }
      } catch (const SeekRequested&) {
      }
      record.Restart();
      host->Replay();
    }
  } catch (const WindowInterrupted& signal) {
    interrupted = signal.signal;
  }
  host.reset();  // the window goes
  // A stop signal ends the run as closing the window would: the GIF so far completed and
  // named, the shots so far kept. The caller then ends the process by the signal.
  if (interrupted) {
    status = record.FinishBySignal(*interrupted);
  } else {
    SayUnusedKeys(unused);  // as the headless run says it
  }
  return status;
}

}  // namespace vuk
