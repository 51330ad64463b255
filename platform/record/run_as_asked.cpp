#include "platform/record/run_as_asked.h"

#include "platform/common/play/run.h"
#include "platform/common/command_line/say.h"
#include "platform/record/run_files.h"
#include "platform/record/stop_signals.h"

namespace vuk {

int ReportUsage(const std::string& problem) {
  Say(problem + " (see vuk --help)");
  return kExitUsage;
}

int RunAsAsked(const Options& options, HostRun run) {
  auto keys = LoadKeys(options);
  if (auto* error = std::get_if<UsageError>(&keys)) return ReportUsage(error->problem);
  std::vector<ScriptedKey>& script = std::get<std::vector<ScriptedKey>>(keys);
  if (auto problem = CheckRunFiles(options)) return ReportUsage(*problem);

  // From here on a stop signal ends the run as a normal end would, then the process by it.
  CatchStopSignals();
  RunRecord record(options.shotDirectory, options.stateFile);
  if (options.positionShots) record.ShootPositions();
  record.RecordMoments({options.numbersFile, options.worksheetFile, options.worksheetAt,
                        options.language});
  if (auto problem = record.Open()) {
    Say(*problem);
    return kExitFailed;
  }
  if (!options.gifFile.empty()) {
    const GifPacing pacing = options.headless ? GifPacing::Fixed : GifPacing::RealTime;
    if (auto problem = record.RecordGif(options.gifFile, pacing)) {
      Say(*problem);
      return kExitFailed;
    }
  }
  const int status = run(options, std::move(script), record);
  if (record.stopSignal() != 0) EndBySignal(record.stopSignal());
  return status;
}

}  // namespace vuk
