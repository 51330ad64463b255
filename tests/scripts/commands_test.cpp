// Tests of the README's two commands, ./run and ./test, as scripts: each is copied into a
// scratch tree whose tools/setup.sh, cmake, ctest and build/vuk are stand-ins that write down
// how they were called, so what the script passes is seen without building anything.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_vuk.h"

namespace vuk {
namespace {

// A stand-in that appends its name, the VUK_SETUP_TESTS it saw and its arguments, one line,
// to calls.log, and says it was called on standard output.
void StandIn(const std::string& path, const std::string& name) {
  std::ofstream(path) << "#!/bin/sh\n"
                      << "printf '%s' '" << name << "' >> \"$LOG\"\n"
                      << "[ -n \"${VUK_SETUP_TESTS:-}\" ] && printf ' [tests]' >> \"$LOG\"\n"
                      << "for a in \"$@\"; do printf ' %s' \"$a\" >> \"$LOG\"; done\n"
                      << "echo >> \"$LOG\"\n"
                      << "echo '" << name << " was here'\n";
  chmod(path.c_str(), 0755);
}

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"tools", "build", "bin"}) {
      std::filesystem::create_directory(dir_.File(folder));
    }
    for (const char* script : {"run", "test"}) {
      std::filesystem::copy_file(std::string(VUK_SOURCE_DIR) + "/" + script, dir_.File(script));
    }
    StandIn(dir_.File("tools/setup.sh"), "setup");
    StandIn(dir_.File("build/vuk"), "vuk");
    StandIn(dir_.File("bin/cmake"), "cmake");
    StandIn(dir_.File("bin/ctest"), "ctest");
  }

  RunResult Call(const std::string& script, const std::vector<std::string>& args) {
    return RunProgram(dir_.File(script), dir_, args,
                      {"PATH=" + dir_.File("bin") + ":/usr/bin:/bin",
                       "LOG=" + dir_.File("calls.log"), "VUK_SETUP_TESTS"});
  }
  std::string Calls() const { return ReadFile(dir_.File("calls.log")); }

  const ScratchDir dir_;
};

TEST_F(Commands, RunWithoutArgumentsKeepsTheFinalPictureAndPassesArgumentsAsGiven) {
  const struct {
    std::vector<std::string> args;
    const char* vuk;
  } cases[] = {
      {{}, "vuk --hold\n"},
      {{"--scale", "2"}, "vuk --scale 2\n"},  // as given: no --hold added
      {{"--headless", "--keys", "x 1"}, "vuk --headless --keys x 1\n"},
      {{""}, "vuk \n"},  // an empty argument is an argument
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_.File("calls.log"));
    const RunResult run = Call("run", c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string calls = Calls();
    EXPECT_EQ(calls.substr(calls.rfind("vuk")), c.vuk) << calls;
  }
}

TEST_F(Commands, RunShowsTheBuildAsItGoes) {
  const RunResult run = Call("run", {});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Calls().rfind("setup\n", 0), 0u) << "the packages are looked at first";
  EXPECT_NE(Calls().find("cmake --build build"), std::string::npos) << Calls();
  // Only the configuration is kept quiet; the build's progress reaches the terminal.
  EXPECT_EQ(run.out, "setup was here\ncmake was here\nvuk was here\n");
  EXPECT_NE(run.err.find("building"), std::string::npos) << run.err;
}

TEST_F(Commands, TestQuickBuildsAndRunsTheUnitAndEndToEndTestsWithoutTheTestPackages) {
  const RunResult quick = Call("test", {"quick"});
  EXPECT_EQ(quick.status, 0) << quick.err;
  const std::string calls = Calls();
  EXPECT_EQ(calls.rfind("setup\ncmake -S . -B build ", 0), 0u) << "no [tests]: " << calls;
  EXPECT_NE(calls.find("\ncmake --build build -j"), std::string::npos) << calls;
  EXPECT_NE(calls.find("\nctest --test-dir build --output-on-failure -j"), std::string::npos);
  EXPECT_EQ(calls.substr(calls.rfind(' ') + 1), "unit|e2e\n") << calls;
  EXPECT_EQ(calls.find("build-"), std::string::npos) << "only build/: " << calls;

  std::filesystem::remove(dir_.File("calls.log"));
  const RunResult wrong = Call("test", {"quik"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err, "usage: ./test [quick]\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("calls.log"))) << "nothing was run";
}

// The two configure build/ alike, so that ./test quick after ./run (or the other way round)
// builds only what changed: a flag of one that the other lacks recompiles every object.
TEST_F(Commands, RunAndTestConfigureTheBuildAlike) {
  const auto configure = [&](const std::string& script, const std::vector<std::string>& args) {
    std::filesystem::remove(dir_.File("calls.log"));
    const RunResult run = Call(script, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string calls = Calls();
    const size_t start = calls.find("cmake -S . -B build ");
    return start == std::string::npos ? calls
                                      : calls.substr(start, calls.find('\n', start) - start);
  };
  const std::string quick = configure("test", {"quick"});
  EXPECT_NE(quick.find("-DVUK_WERROR=ON"), std::string::npos) << quick;
  EXPECT_EQ(configure("run", {}), quick);
  EXPECT_EQ(configure("run", {"--headless", "--keys", "x"}), quick);
}

}  // namespace
}  // namespace vuk
