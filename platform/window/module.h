// The one entry point of the window module (vuk-window.so) and what it hands the program:
// the build it comes from, and the program in a window. Both sides include this file.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/key_script.h"
#include "platform/common/options.h"
#include "platform/record/run_record.h"

namespace vuk {

// One more whenever WindowModule or a type it passes changes. The program takes only a
// module of its own interface and version: the module runs on the program's code.
constexpr std::uint32_t kWindowModuleInterface = 1;

struct WindowModule {
  std::uint32_t interface;  // first, so that a module of any interface can be told apart
  const char* version;      // the version of vuk the module was built with
  int (*runInWindow)(const Options& options, std::vector<ScriptedKey> script,
                     RunRecord& record);
};

// The file name of the module, and the name of its entry point.
constexpr const char* kWindowModuleFile = "vuk-window.so";
constexpr const char* kWindowModuleEntry = "vuk_window_module";

}  // namespace vuk

// The entry point: the module's WindowModule, which lives as long as the module.
extern "C" const vuk::WindowModule* vuk_window_module();
