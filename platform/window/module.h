// The window module's interface (vuk-window.so): one C entry point that gives the build the
// module comes from and its run in a window, which takes the program's command line as main
// was given it. Only C types cross: the module carries its own copy of the core, the common
// and the record code, and shares nothing with the program but the process. Both sides
// include this file.
#pragma once

#include <stdint.h>

extern "C" {

struct VukWindowModule {
  uint32_t interface;   // first, so that a module of any interface can be told apart
  const char* version;  // the version of vuk the module was built with
  // The program in a window, from the whole command line (argv[0] the program); gives the
  // exit status. Every problem is said on standard error; nothing is thrown.
  int (*run)(int argc, char** argv);
};

// The entry point: the module's VukWindowModule, which lives as long as the module.
const VukWindowModule* vuk_window_module(void);

}  // extern "C"

namespace vuk {

// One more whenever VukWindowModule changes. The program takes only a module of its own
// interface and version.
constexpr uint32_t kWindowModuleInterface = 3;

// The file name of the module, and the name of its entry point.
constexpr const char* kWindowModuleFile = "vuk-window.so";
constexpr const char* kWindowModuleEntry = "vuk_window_module";

}  // namespace vuk
