// Loading the window module: the program's file from /proc/self/exe, the first place that
// has the module, dlopen with every symbol bound at once, the entry point's interface and
// version checked. The module stays loaded.
#include "platform/window/loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/common/run.h"
#include "platform/window/module.h"

namespace vuk {
namespace {

using RunInWindowFunction = decltype(VukWindowModule::run);

// The one line said when there is no window, like the host's own when there is no display.
int CannotOpen(const std::string& reason) {
  std::fprintf(stderr, "vuk: cannot open a window: %s, try --headless\n", reason.c_str());
  return kExitUsage;
}

// dlerror's text, on one line, without the module's path in front when it has it.
std::string LoadError(const std::string& path) {
  const char* error = dlerror();
  std::string text = error != nullptr ? error : "unknown error";
  if (text.rfind(path + ": ", 0) == 0) text.erase(0, path.size() + 2);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

// The module's run in a window, or why there is none.
std::variant<RunInWindowFunction, std::string> LoadWindowModule() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "the program's own file is unknown (/proc/self/exe: " + error.message() + ")";
  const std::vector<std::string> places = WindowModulePlaces(program.string());
  std::string path;
  for (const std::string& place : places) {
    if (std::filesystem::exists(place, error)) {
      path = place;
      break;
    }
  }
  if (path.empty()) {
    std::string looked;
    for (const std::string& place : places) looked += (looked.empty() ? "" : " nor ") + place;
    return std::string("the window module is missing (neither ") + looked + ")";
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    return "the window module " + path + " cannot be loaded: " + LoadError(path);
  }
  using Entry = decltype(&vuk_window_module);
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
  const VukWindowModule* found = entry != nullptr ? entry() : nullptr;
  if (found == nullptr) return "the window module " + path + " has no entry point";
  if (found->interface != kWindowModuleInterface ||
      std::string_view(found->version) != VUK_VERSION) {
    return "the window module " + path + " is of another build (interface " +
           std::to_string(found->interface) +
           (found->interface == kWindowModuleInterface ? std::string(", vuk ") + found->version
                                                       : std::string()) +
           ") than this vuk " VUK_VERSION " (interface " +
           std::to_string(kWindowModuleInterface) + ")";
  }
  return found->run;
}

}  // namespace

std::vector<std::string> WindowModulePlaces(const std::string& programFile) {
  const std::filesystem::path folder = std::filesystem::path(programFile).parent_path();
  return {(folder / kWindowModuleFile).lexically_normal().string(),
          (folder / VUK_MODULE_FROM_BINDIR / kWindowModuleFile).lexically_normal().string()};
}

int RunInWindowModule(int argc, char** argv) {
  auto loaded = LoadWindowModule();
  if (auto* reason = std::get_if<std::string>(&loaded)) return CannotOpen(*reason);
  return std::get<RunInWindowFunction>(loaded)(argc, argv);
}

}  // namespace vuk
