// The program's entry: the command line, then the program on the headless host or in the
// window. The hosts, the run and its outputs live in platform/.
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/common/options.h"
#include "platform/common/run.h"
#include "platform/headless/host.h"
#include "platform/record/run_record.h"
#include "platform/record/shots.h"
#ifdef VUK_HAVE_WINDOW
#include "platform/window/loader.h"
#endif

namespace {

int ReportUsage(const std::string& problem) {
  std::fprintf(stderr, "vuk: %s (see vuk --help)\n", problem.c_str());
  return vuk::kExitUsage;
}

int Main(const std::vector<std::string_view>& args) {
  using namespace vuk;
  auto parsed = ParseOptions(args);
  if (auto* error = std::get_if<UsageError>(&parsed)) return ReportUsage(error->problem);
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return kExitNormal;
  }
  if (options.version) {
    std::puts("vuk " VUK_VERSION);
    return kExitNormal;
  }
#ifndef VUK_HAVE_WINDOW
  if (!options.headless) {
    return ReportUsage(
        "this build has no window: run it with --headless and --keys or --keys-file");
  }
#endif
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
#ifdef VUK_HAVE_WINDOW
  if (!options.headless) return RunInWindowModule(options, std::move(script), record);
#endif
  return RunHeadless(std::move(script), record);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "vuk: internal fault: %s\n", fault.what());
    return vuk::kExitFailed;
  }
}
