// The program's entry: the command line, then the program on the headless host or, through
// the window module, in a window. The hosts, the run and its outputs live in platform/.
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/common/options.h"
#include "platform/common/run.h"
#include "platform/headless/host.h"
#include "platform/record/run_as_asked.h"
#ifdef VUK_HAVE_WINDOW
#include "platform/window/loader.h"
#endif

namespace {

int Main(int argc, char** argv) {
  using namespace vuk;
  auto parsed = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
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
  if (!options.headless) {
#ifdef VUK_HAVE_WINDOW
    return RunInWindowModule(argc, argv);  // it reads the same command line
#else
    return ReportUsage(
        "this build has no window: run it with --headless and --keys or --keys-file");
#endif
  }
  const HostRun headless = [](const Options& asked, std::vector<ScriptedKey> script,
                              RunRecord& record) {
    return RunHeadless(std::move(script), record, asked.language);
  };
  return RunAsAsked(options, headless);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "vuk: internal fault: %s\n", fault.what());
    return vuk::kExitFailed;
  }
}
