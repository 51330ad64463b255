#include "platform/record/run_as_asked.h"

#include <cstdio>

#include "platform/common/run.h"
#include "platform/record/shots.h"

namespace vuk {

int ReportUsage(const std::string& problem) {
  std::fprintf(stderr, "vuk: %s (see vuk --help)\n", problem.c_str());
  return kExitUsage;
}

int RunAsAsked(const Options& options, HostRun run) {
  auto keys = LoadKeys(options);
  if (auto* error = std::get_if<UsageError>(&keys)) return ReportUsage(error->problem);
  std::vector<ScriptedKey>& script = std::get<std::vector<ScriptedKey>>(keys);
  if (!options.shotDirectory.empty()) {
    if (auto problem = PrepareShotDirectory(options.shotDirectory)) return ReportUsage(*problem);
  }
  RunRecord record(options.shotDirectory, options.stateFile);
  if (options.positionShots) record.ShootPositions();
  if (!options.gifFile.empty()) {
    const GifPacing pacing = options.headless ? GifPacing::Fixed : GifPacing::RealTime;
    if (auto problem = record.RecordGif(options.gifFile, pacing)) {
      std::fprintf(stderr, "vuk: %s\n", problem->c_str());
      return kExitFailed;
    }
  }
  return run(options, std::move(script), record);
}

}  // namespace vuk
