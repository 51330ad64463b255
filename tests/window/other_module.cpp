// Window modules that are not this build's, for the loader's tests: one of another interface
// (OTHER_INTERFACE), one of another version (OTHER_VERSION), one without the entry point.
#include <cstdint>

#include "platform/window/module.h"

#if defined(OTHER_INTERFACE) || defined(OTHER_VERSION)
namespace {

int NeverRun(int, char**) { return 99; }

}  // namespace

extern "C" const VukWindowModule* vuk_window_module(void) {
#ifdef OTHER_INTERFACE
  static const VukWindowModule kModule{vuk::kWindowModuleInterface + 1, "0.0.0", &NeverRun};
#else
  static const VukWindowModule kModule{vuk::kWindowModuleInterface, "0.0.0", &NeverRun};
#endif
  return &kModule;
}
#else
extern "C" int vuk_something_else() { return 0; }
#endif
