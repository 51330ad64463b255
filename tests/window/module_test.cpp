// Loading the window module: found beside the program or in its installed place and nowhere
// else, and every way it can be missing or wrong said in one line with status 2; a headless
// run needs no module at all. None of these runs needs a display.
#include <elf.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/loader.h"
#include "platform/window/module.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

namespace fs = std::filesystem;

// No display at all, whatever the test's environment has.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

// A copy of the built program alone in `dir`/bin, with no module anywhere near it.
std::string LoneProgram(const ScratchDir& dir) {
  fs::create_directories(dir.File("bin"));
  const std::string program = dir.File("bin/vuk");
  fs::copy_file(VUK_BINARY, program);
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

// `file` copied to `path`, its folders made.
void Put(const std::string& file, const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(file, path, fs::copy_options::overwrite_existing);
}

// The module built beside the program.
std::string BuiltModule() {
  return (fs::path(VUK_BINARY).parent_path() / kWindowModuleFile).string();
}

// The one line of a window that cannot be opened.
void ExpectCannotOpen(const RunResult& r, const std::string& named, const std::string& what) {
  EXPECT_EQ(r.status, 2) << what << ": " << r.err;
  EXPECT_EQ(r.err.rfind("vuk: cannot open a window: ", 0), 0u) << what << ": " << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": one line: " << r.err;
  EXPECT_NE(r.err.find(", try --headless\n"), std::string::npos) << what << ": " << r.err;
  EXPECT_NE(r.err.find(named), std::string::npos) << what << ": " << r.err;
  EXPECT_EQ(r.out, "") << what;
}

TEST(WindowModule, WithoutItTheHeadlessRunStillRunsAndWritesItsShots) {
  const ScratchDir dir;
  const std::vector<std::string> args = {"--headless", "--keys", "x200\n60\n-1\n100\n",
                                         "--shots", "shots"};
  const RunResult lone = RunProgram(LoneProgram(dir), dir, args);
  EXPECT_EQ(lone.status, 0) << lone.err;
  const ScratchDir built;
  ASSERT_EQ(RunVuk(built, args).status, 0);
  const std::vector<std::string> shots = FilesIn(built.File("shots"));
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(FilesIn(dir.File("shots")), shots);
  for (const std::string& shot : shots) {
    EXPECT_EQ(ReadFile(dir.File("shots/" + shot)), ReadFile(built.File("shots/" + shot))) << shot;
  }
}

TEST(WindowModule, AMissingModuleIsSaidInOneLineNamingWhereItWasLookedFor) {
  const ScratchDir dir;
  const std::string program = LoneProgram(dir);
  // One in the working directory and on the library path: neither is where it belongs.
  Put(BuiltModule(), dir.File("vuk-window.so"));
  const RunResult r = RunProgram(program, dir, {"--state", "state.json"},
                                 {"DISPLAY", "WAYLAND_DISPLAY", "LD_LIBRARY_PATH=" + dir.path()});
  const std::vector<std::string> places = WindowModulePlaces(program);
  ASSERT_EQ(places.size(), 2u);
  ExpectCannotOpen(r, "the window module is missing", "missing");
  for (const std::string& place : places) {
    EXPECT_NE(r.err.find(place), std::string::npos) << place << " not named in " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir.File("state.json"))) << "nothing ran";
}

// The built module cut short at `size` bytes, or of its own size in zeros.
void Truncated(const std::string& module, std::size_t size) {
  std::string bytes = ReadFile(BuiltModule());
  bytes.resize(std::min(size, bytes.size()));
  std::ofstream(module, std::ios::binary) << bytes;
}

// The built module with one of its dynamic tables damaged past what the header check sees:
// the dynamic entry `tag` found through the program headers, as the loader finds it, and
// either the entry pointed elsewhere (`to`) or the table it points to overwritten by `damage`.
void Damaged(const std::string& module, Elf64_Sxword tag, std::optional<Elf64_Addr> to,
             void (*damage)(std::string& bytes, std::size_t at) = nullptr) {
  std::string bytes = ReadFile(BuiltModule());
  const auto& header = *reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
  const auto* segments = reinterpret_cast<const Elf64_Phdr*>(bytes.data() + header.e_phoff);
  const auto offsetOf = [&](Elf64_Addr address) -> std::size_t {
    for (int i = 0; i < header.e_phnum; ++i) {
      const Elf64_Phdr& s = segments[i];
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz) {
        return address - s.p_vaddr + s.p_offset;
      }
    }
    ADD_FAILURE() << "address " << address << " is in no segment of the file";
    return 0;
  };
  for (int i = 0; i < header.e_phnum; ++i) {
    if (segments[i].p_type != PT_DYNAMIC) continue;
    auto* entry = reinterpret_cast<Elf64_Dyn*>(bytes.data() + segments[i].p_offset);
    for (; entry->d_tag != DT_NULL && entry->d_tag != tag; ++entry) {
    }
    ASSERT_EQ(entry->d_tag, tag) << "no such dynamic entry";
    if (to) entry->d_un.d_ptr = *to;
    if (damage != nullptr) damage(bytes, offsetOf(entry->d_un.d_ptr));
  }
  std::ofstream(module, std::ios::binary) << bytes;
}

// Far beyond anything the module maps.
constexpr Elf64_Addr kNowhere = 0x7fff00000000;

// A loader that dies on a module (a signal, or its own assertion) is no crash of vuk's: the
// load is tried in a process of its own first, and its end is one line with status 2.
TEST(WindowModule, AModuleDamagedPastItsHeadersIsRefusedInOneLine) {
  const struct {
    const char* what;
    void (*put)(const std::string& module);
  } cases[] = {
      {"relocations that write beyond the module",
       [](const std::string& m) {
         Damaged(m, DT_RELA, std::nullopt, [](std::string& bytes, std::size_t at) {
           for (int i = 0; i < 16; ++i) {
             reinterpret_cast<Elf64_Rela*>(bytes.data() + at)[i].r_offset = kNowhere;
           }
         });
       }},
      {"a string table elsewhere", [](const std::string& m) { Damaged(m, DT_STRTAB, kNowhere); }},
      // The constructors read from the ELF header: no function there.
      {"an init_array of the header's bytes",
       [](const std::string& m) { Damaged(m, DT_INIT_ARRAY, 0); }},
      // A Bloom filter of 3 words: the loader's assertion wants a power of two.
      {"a hash table of its own making",
       [](const std::string& m) {
         Damaged(m, DT_GNU_HASH, std::nullopt, [](std::string& bytes, std::size_t at) {
           reinterpret_cast<std::uint32_t*>(bytes.data() + at)[2] = 3;
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    const std::string program = LoneProgram(dir);
    const std::string module = dir.File("bin/vuk-window.so");
    c.put(module);
    const RunResult r = RunProgram(program, dir, {"--state", "state.json"}, kNoDisplay);
    ExpectCannotOpen(r, "the window module " + module + " is damaged (", c.what);
    EXPECT_FALSE(fs::exists(dir.File("state.json")));
  }
}

TEST(WindowModule, AModuleThatIsNotThisBuildsOrDamagedIsRefusedInOneLine) {
  const struct {
    const char* what;
    void (*put)(const std::string& module);  // puts it where the module belongs
    const char* named;  // what the line says besides the module's path
  } cases[] = {
      {"not a library", [](const std::string& m) { std::ofstream(m) << "not a shared object\n"; },
       "is not an ELF file"},
      {"no entry point", [](const std::string& m) { Put(VUK_TEST_MODULE_NO_ENTRY, m); },
       "has no entry point"},
      {"another interface", [](const std::string& m) { Put(VUK_TEST_MODULE_OTHER_INTERFACE, m); },
       "is of another build (interface "},
      {"another version", [](const std::string& m) { Put(VUK_TEST_MODULE_OTHER_VERSION, m); },
       ", vuk 0.0.0) than this vuk "},
      // dlopen maps what the headers say: a module cut short died by SIGBUS.
      {"cut short half-way",
       [](const std::string& m) { Truncated(m, fs::file_size(BuiltModule()) / 2); },
       "is damaged"},
      {"cut short after its headers", [](const std::string& m) { Truncated(m, 4096); },
       "is damaged"},
      {"all zeros",
       [](const std::string& m) {
         std::ofstream(m, std::ios::binary) << std::string(fs::file_size(BuiltModule()), '\0');
       },
       "is not an ELF file"},
      // A FIFO hung dlopen.
      {"a FIFO", [](const std::string& m) { ASSERT_EQ(mkfifo(m.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a directory", [](const std::string& m) { fs::create_directory(m); },
       "is not a regular file"},
  };
  for (const auto& c : cases) {
    const ScratchDir dir;
    const std::string program = LoneProgram(dir);
    const std::string module = dir.File("bin/vuk-window.so");
    c.put(module);
    const RunResult r = RunProgram(program, dir, {"--state", "state.json"}, kNoDisplay);
    ExpectCannotOpen(r, "the window module " + module + " ", c.what);
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir.File("state.json"))) << c.what << ": nothing ran";
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"bin"}) << c.what;
  }
}

TEST(WindowModule, TheModuleIsTakenFromBesideTheProgramOrFromItsInstalledPlace) {
  for (const int place : {0, 1}) {
    const ScratchDir dir;
    const std::string program = LoneProgram(dir);
    Put(BuiltModule(), WindowModulePlaces(program)[place]);
    // It loads (SDL with it), and then it is the host that finds no display.
    const RunResult r = RunProgram(
        program, dir, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LD_DEBUG=files"});
    EXPECT_EQ(r.status, 2) << "place " << place;
    EXPECT_NE(r.err.find("vuk: cannot open a window: no display"), std::string::npos)
        << "place " << place << ": " << r.err;
    bool sdl = false;
    for (const std::string& library : LibrariesLoaded(r.err)) {
      sdl = sdl || library.find("libSDL2") != std::string::npos;
    }
    EXPECT_TRUE(sdl) << "place " << place << ": the module did not bring SDL";
  }
}

}  // namespace
}  // namespace vuk
