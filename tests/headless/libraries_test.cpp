// What the program loads when it opens no window: the dynamic loader's own account of a
// whole run (LD_DEBUG) shows none of the window's libraries, neither linked nor dlopen'ed,
// and the run does the same with those libraries made unloadable.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_vuk.h"

namespace vuk {
namespace {

// The window module and what it brings: SDL, the X client libraries, the sound servers'.
constexpr const char* kWindowLibraries[] = {"vuk-window", "libSDL2", "libX11", "libxcb",
                                            "libwayland", "libasound", "libpulse"};

// A folder for LD_LIBRARY_PATH in which SDL, Xlib and the sound libraries are files that are
// no shared objects: a run that needed any of them could not load it and would not start.
void PutBrokenWindowLibraries(const ScratchDir& dir) {
  for (const char* soname : {"libSDL2-2.0.so.0", "libX11.so.6", "libxcb.so.1",
                             "libwayland-client.so.0", "libasound.so.2", "libpulse.so.0"}) {
    std::ofstream(dir.File(soname)) << "not a shared object\n";
  }
}

TEST(HeadlessLibraries, ARunWithoutAWindowLoadsNoneOfTheWindowsLibraries) {
  const std::vector<std::string> whole = {"--headless", "--keys", "x200\n60\n-1\n100\n",
                                          "--shots", "s", "--state", "s.json"};
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"--version", {"--version"}, 0},
      {"a whole run with shots and state", whole, 0},
      {"a run whose keys run out", {"--headless", "--keys", "x"}, 3},
      {"a usage error", {"--scale", "0"}, 2},
  };
  const ScratchDir broken;
  PutBrokenWindowLibraries(broken);
  for (const auto& c : cases) {
    const ScratchDir dir;
    const RunResult r = RunProgram(
        VUK_BINARY, dir, c.args,
        {"LD_DEBUG=files", "LD_DEBUG_OUTPUT", "LD_LIBRARY_PATH=" + broken.path()});
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    const std::vector<std::string> loaded = LibrariesLoaded(r.err);
    bool png = false;  // the loader's account is there: it names what the program links
    for (const std::string& library : loaded) {
      png = png || library.find("libpng") != std::string::npos;
      for (const char* window : kWindowLibraries) {
        EXPECT_EQ(library.find(window), std::string::npos) << c.what << " loaded " << library;
      }
    }
    EXPECT_TRUE(png) << c.what << ": no account of the libraries loaded in\n" << r.err;
  }
}

// The whole run with the window's libraries unloadable writes the same shots as without.
TEST(HeadlessLibraries, WithTheWindowsLibrariesUnloadableARunWritesTheSameShots) {
  const std::vector<std::string> args = {"--headless", "--keys", "x200\n60\n-1\n100\n",
                                         "--shots", "shots"};
  const ScratchDir broken, without, with;
  PutBrokenWindowLibraries(broken);
  const RunResult r = RunProgram(VUK_BINARY, without, args, {"LD_LIBRARY_PATH=" + broken.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(RunVuk(with, args).status, 0);
  const std::vector<std::string> shots = FilesIn(with.File("shots"));
  ASSERT_FALSE(shots.empty());
  ASSERT_EQ(FilesIn(without.File("shots")), shots);
  for (const std::string& shot : shots) {
    EXPECT_EQ(ReadFile(without.File("shots/" + shot)), ReadFile(with.File("shots/" + shot)))
        << shot;
  }
}

}  // namespace
}  // namespace vuk
