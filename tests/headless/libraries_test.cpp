// What the program loads when it opens no window: the dynamic loader's own account of a
// whole run (LD_DEBUG) shows none of the window's libraries, neither linked nor dlopen'ed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_vuk.h"

namespace vuk {
namespace {

// The window module and what it brings: SDL, the X client libraries, the sound servers'.
constexpr const char* kWindowLibraries[] = {"vuk-window", "libSDL2", "libX11", "libxcb",
                                            "libwayland", "libasound", "libpulse"};

TEST(HeadlessLibraries, ARunWithoutAWindowLoadsNoneOfTheWindowsLibraries) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"--version", {"--version"}, 0},
      {"a whole run with shots and state",
       {"--headless", "--keys", "x200\n60\n-1\n100\n", "--shots", "s", "--state", "s.json"}, 0},
      {"a run whose keys run out", {"--headless", "--keys", "x"}, 3},
      {"a usage error", {"--scale", "0"}, 2},
  };
  for (const auto& c : cases) {
    const ScratchDir dir;
    const RunResult r =
        RunProgram(VUK_BINARY, dir, c.args, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT"});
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

}  // namespace
}  // namespace vuk
