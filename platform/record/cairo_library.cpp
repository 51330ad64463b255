#include "platform/record/cairo_library.h"

#include <dlfcn.h>

namespace vuk {

std::variant<const Cairo*, std::string> LoadCairo() {
  static Cairo cairo;
  static std::string failure;
  static bool loaded = false;
  if (loaded) return failure.empty() ? std::variant<const Cairo*, std::string>(&cairo) : failure;
  loaded = true;
  void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    failure = std::string("cairo (Debian libcairo2) cannot be loaded: ") +
              (error != nullptr ? error : "unknown error");
    return failure;
  }
#define VUK_CAIRO_LOAD(name)                                               \
  cairo.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  if (cairo.name == nullptr) failure = "cairo has no " #name " (1.16 or later is needed)";
  VUK_CAIRO_FUNCTIONS(VUK_CAIRO_LOAD)
#undef VUK_CAIRO_LOAD
  if (!failure.empty()) return failure;
  return &cairo;
}

}  // namespace vuk
