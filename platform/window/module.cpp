// The window module's entry point: the command line read again, the run as it asks for it on
// the window host, and every fault caught here, so that no C++ exception leaves the module.
// The linker's version script (module.map) exports this one function and nothing else.
#include "platform/window/module.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/command_line/options.h"
#include "platform/common/play/run.h"
#include "platform/common/command_line/say.h"
#include "platform/record/run_as_asked.h"
#include "platform/window/run.h"

namespace {

int RunFromCommandLine(int argc, char** argv) {
  try {
    auto parsed = vuk::ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (auto* error = std::get_if<vuk::UsageError>(&parsed)) {
      return vuk::ReportUsage(error->problem);
    }
    return vuk::RunAsAsked(std::get<vuk::Options>(parsed), &vuk::RunInWindow);
  } catch (const std::exception& fault) {
    vuk::Say(std::string("internal fault: ") + fault.what());
    return vuk::kExitFailed;
  }
}

}  // namespace

extern "C" const VukWindowModule* vuk_window_module(void) {
  static const VukWindowModule kModule{vuk::kWindowModuleInterface, VUK_VERSION,
                                       &RunFromCommandLine};
  return &kModule;
}
