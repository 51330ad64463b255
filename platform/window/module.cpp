// The window module's entry point: the window host's run, handed to the program that loaded
// the module. Nothing else of the module is reached from outside.
#include "platform/window/module.h"

#include "platform/window/run.h"

extern "C" __attribute__((visibility("default"))) const vuk::WindowModule* vuk_window_module() {
  static constexpr vuk::WindowModule kModule{vuk::kWindowModuleInterface, VUK_VERSION,
                                             &vuk::RunInWindow};
  return &kModule;
}
