// Loading the window module: the program's file from /proc/self/exe, the first place that
// has the module, its load tried in a child process first, then dlopen with every symbol
// bound at once, the entry point's interface and version checked. The module stays loaded.
#include "platform/window/loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/common/play/run.h"
#include "platform/common/command_line/say.h"
#include "platform/window/module.h"

namespace vuk {
namespace {

using RunInWindowFunction = decltype(VukWindowModule::run);

// The one line said when there is no window, like the host's own when there is no display.
int CannotOpen(const std::string& reason) {
  Say("cannot open a window: " + reason + ", try --headless");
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

// Whether `fd` holds the whole of an ELF file: its header, its program headers and what they
// load, and its section headers within its size. dlopen maps what the headers say without
// looking, and a module cut short dies with SIGBUS on the first touch of its missing end.
std::optional<std::string> Incomplete(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return std::string("is not a regular file");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  const auto within = [size](std::uint64_t offset, std::uint64_t count, std::uint64_t each) {
    return offset <= size && (each == 0 || count <= (size - offset) / each);
  };
  ElfW(Ehdr) header{};
  if (pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return std::string("is not an ELF file");
  }
  if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
      !within(header.e_phoff, header.e_phnum, header.e_phentsize) ||
      (header.e_shnum != 0 && !within(header.e_shoff, header.e_shnum, header.e_shentsize))) {
    return std::string("is damaged (its headers lie beyond its end)");
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const auto bytes = static_cast<ssize_t>(segments.size() * sizeof(ElfW(Phdr)));
  if (pread(fd, segments.data(), static_cast<std::size_t>(bytes),
            static_cast<off_t>(header.e_phoff)) != bytes) {
    return std::string("cannot be read whole");
  }
  for (const ElfW(Phdr)& segment : segments) {
    if (!within(segment.p_offset, segment.p_filesz, 1)) {
      return std::string("is damaged (cut short: a segment lies beyond its end)");
    }
  }
  return std::nullopt;
}

// Whether loading the module at `path` ends the process that loads it. dlopen trusts the
// module's tables and runs what it says: damaged relocations, a string table or init_array
// pointing elsewhere crash it, a damaged hash table stops it in the loader's own assertion
// (status 127). A forked child loads it, reads its entry point as the program will, and
// ends; the program loads the module only after that child has ended cleanly. (A checksum
// would not survive the stripping of an installation or a package, and checking the tables
// as the loader reads them would be a loader of our own.)
std::optional<std::string> EndsTheLoader(const std::string& path) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child < 0) {
    return std::string("cannot be tried in a process of its own: ") + std::strerror(errno);
  }
  if (child == 0) {
    // What the loader says of a damaged module is not the program's line: it goes nowhere.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) _exit(0);  // a plain failure: the program's own dlopen says it
    using Entry = decltype(&vuk_window_module);
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
    const VukWindowModule* found = entry != nullptr ? entry() : nullptr;
    volatile std::size_t length = found != nullptr && found->interface == kWindowModuleInterface
                                      ? std::strlen(found->version)
                                      : 0;
    (void)length;
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::string("cannot be tried: ") + std::strerror(errno);
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* name = sigabbrev_np(signal);
    return "is damaged (loading it ends by " +
           (name != nullptr ? "SIG" + std::string(name) : "signal " + std::to_string(signal)) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "is damaged (the loader stopped on it with status " +
           std::to_string(WEXITSTATUS(status)) + ")";
  }
  return std::nullopt;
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
  // O_NONBLOCK: a FIFO in its place must not hang the open.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "the window module " + path + " cannot be read: " + std::strerror(errno);
  const std::optional<std::string> incomplete = Incomplete(fd);
  close(fd);
  if (incomplete) return "the window module " + path + " " + *incomplete;
  if (auto damaged = EndsTheLoader(path)) return "the window module " + path + " " + *damaged;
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
