// End-to-end tests of what another process may do to a run's files meanwhile, and of runs that
// end abruptly: a shot folder swapped for a link, twenty first runs into one new folder,
// outputs named by links, a file size limit, a killed run, a signal after the last shot.
// Each runs on the disk and again on a tmpfs of the test's own (own_tmpfs.h; skipped, and
// said, where no mount namespace can be had): nothing outside the names given is ever
// written, replaced or removed, and no temporary outlives a run.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/json_read.h"
#include "support/own_tmpfs.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

namespace fs = std::filesystem;

// Runs `scenario` in a scratch folder on the disk, then in one that is a tmpfs of its own.
template <class Scenario>
void OnEachFileSystem(const Scenario& scenario) {
  {
    SCOPED_TRACE("on the disk");
    const ScratchDir dir;
    scenario(dir);
  }
  const ScratchDir dir;
  const OwnTmpfs tmpfs(dir.path());
  if (!tmpfs.mounted()) GTEST_SKIP() << "ran on the disk only: " << tmpfs.reason();
  SCOPED_TRACE("on a tmpfs");
  scenario(dir);
}

// STEP 0.5: about 1900 shots in a fifth of a second; the ellipsograph's positions, which
// take no shot, come between the last sweep's shots and the final one.
const std::vector<std::string> kManyShots = {"--headless", "--keys",
                                             "x200\n60\n0.5\n{Enter*20000}100\n"};

std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The program started in `cwd` with `args`, its standard error into `cwd`/../NAME.err (a
// file beside the folder, so that it is none of the run's), left to run.
class Started {
 public:
  // With a `gate` (a pipe), the program starts once the gate's other end is closed.
  Started(const std::string& cwd, const std::vector<std::string>& args,
          const int* gate = nullptr)
      : err_(cwd + ".err") {
    std::vector<std::string> copies = {VUK_BINARY};
    copies.insert(copies.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (std::string& a : copies) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int null = open("/dev/null", O_RDWR);
      if (chdir(cwd.c_str()) != 0 || err < 0 || dup2(err, 2) < 0 || dup2(null, 1) < 0 ||
          dup2(null, 0) < 0) {
        _exit(127);
      }
      char byte;
      if (gate != nullptr && (close(gate[1]) != 0 || read(gate[0], &byte, 1) < 0)) _exit(127);
      execv(VUK_BINARY, argv.data());
      _exit(127);
    }
  }
  ~Started() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    std::error_code ignored;
    fs::remove(err_, ignored);
  }

  pid_t pid() const { return pid_; }
  // The exit status, or minus the signal that ended it.
  int Wait() {
    int status = 0;
    waited_ = waitpid(pid_, &status, 0) == pid_;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  // Stops it (SIGSTOP); false when it had ended already.
  bool Stop() {
    kill(pid_, SIGSTOP);
    int status = 0;
    waitpid(pid_, &status, WUNTRACED);
    if (WIFSTOPPED(status)) return true;
    waited_ = true;
    ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return false;
  }
  // After Stop: goes on and is waited for.
  int ContinueToEnd() {
    if (waited_) return ended_;
    kill(pid_, SIGCONT);
    return Wait();
  }
  std::string err() const { return ReadFile(err_); }

 private:
  std::string err_;
  pid_t pid_ = -1;
  bool waited_ = false;
  int ended_ = -1;
};

// Waits (up to 20 s) until `path` exists; false if it never does.
bool AppearsSoon(const std::string& path) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (access(path.c_str(), F_OK) != 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

bool IsPng(const std::string& path) { return ReadFile(path).starts_with("\x89PNG\r\n\x1a\n"); }

// No name in `folder` (and below) is a temporary of a run.
void ExpectNoTemporary(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
  }
}

// `count` files numbered from 1, each holding `text`.
void Numbered(const std::string& folder, int from, int to, const std::string& text) {
  fs::create_directories(folder);
  for (int n = from; n <= to; ++n) std::ofstream(folder + "/" + ShotName(n)) << text;
}

// Every file of `folder` holds `text`, and there are `count` of them.
void ExpectUntouched(const std::string& folder, std::size_t count, const std::string& text) {
  const std::vector<std::string> names = FilesIn(folder);
  EXPECT_EQ(names.size(), count) << folder;
  int changed = 0;
  for (const std::string& name : names) changed += ReadFile(folder + "/" + name) != text;
  EXPECT_EQ(changed, 0) << folder;
}

// The number of shots of kManyShots.
int ManyShotsCount() {
  static const int count = [] {
    const ScratchDir dir;
    RunVuk(dir, With(kManyShots, {"--shots", "shots"}));
    return static_cast<int>(FilesIn(dir.File("shots")).size());
  }();
  return count;
}

// The shot folder swapped, mid-run, for a link to another folder full of numbered files:
// just before the last shot, and just before the older shots beyond the last are removed.
// The run's shots and removals all go to the folder it opened, now under another name;
// the other folder is as it was.
TEST(FileRaces, AShotFolderSwappedForALinkRedirectsNoWriteNorRemoval) {
  const int shots = ManyShotsCount();
  ASSERT_GT(shots, 1000);
  const struct {
    const char* what;
    int stopAt;       // the run is stopped once this shot is there
    int olderBeyond;  // older shots numbered above the run's last, in its folder at the start
  } moments[] = {
      {"just before the last shot", shots - 1, 0},
      // Enough older shots that their removal is still going when the test stops the run.
      {"just before the older shots' removal", shots, 10000},
  };
  OnEachFileSystem([&](const ScratchDir& dir) {
    for (const auto& m : moments) {
      SCOPED_TRACE(m.what);
      const std::string run = dir.File(std::to_string(m.stopAt));
      fs::create_directories(run + "/shots");
      Numbered(run + "/shots", shots + 1, shots + m.olderBeyond, "older");
      Numbered(run + "/other", 1, shots + 10000, "someone else's");
      Started vuk(run, With(kManyShots, {"--shots", "shots"}));
      ASSERT_TRUE(AppearsSoon(run + "/shots/" + ShotName(m.stopAt)));
      EXPECT_TRUE(vuk.Stop()) << "the run ended before it could be stopped";
      fs::rename(run + "/shots", run + "/held");
      fs::create_symlink("other", run + "/shots");
      EXPECT_EQ(vuk.ContinueToEnd(), 0) << vuk.err();
      ExpectUntouched(run + "/other", shots + 10000, "someone else's");
      EXPECT_TRUE(fs::is_symlink(run + "/shots"));
      const std::vector<std::string> held = FilesIn(run + "/held");
      ASSERT_EQ(held.size(), std::size_t(shots));
      for (int n = 1; n <= shots; ++n) {
        ASSERT_EQ(held[n - 1], ShotName(n));
        ASSERT_TRUE(IsPng(run + "/held/" + ShotName(n))) << n;
      }
      ExpectNoTemporary(run);
    }
  });
}

// Shots over an older run's (each older shot held open and let go off the run's path): the
// same files as into a new folder; and a run killed mid-way leaves under every name the
// older shot or its whole replacement, never neither.
TEST(FileRaces, ShotsOverOlderOnesAreTheSameAndNoneIsLostMidWay) {
  const int shots = ManyShotsCount();
  OnEachFileSystem([&](const ScratchDir& dir) {
    ASSERT_EQ(RunVuk(dir, With(kManyShots, {"--shots", "new"})).status, 0);
    Numbered(dir.File("over"), 1, shots, "older");
    ASSERT_EQ(RunVuk(dir, With(kManyShots, {"--shots", "over"})).status, 0);
    ASSERT_EQ(FilesIn(dir.File("over")), FilesIn(dir.File("new")));
    for (int n = 1; n <= shots; ++n) {
      ASSERT_EQ(ReadFile(dir.File("over/" + ShotName(n))), ReadFile(dir.File("new/" + ShotName(n))))
          << n;
    }
    const std::string run = dir.File("killed");
    Numbered(run + "/shots", 1, shots, "older");
    {
      Started vuk(run, With(kManyShots, {"--shots", "shots"}));
      const std::string middle = run + "/shots/" + ShotName(shots / 2);
      for (int i = 0; i < 200000 && ReadFile(middle) == "older"; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
      kill(vuk.pid(), SIGKILL);
      EXPECT_EQ(vuk.Wait(), -SIGKILL);
    }
    int replaced = 0;
    for (int n = 1; n <= shots; ++n) {
      const std::string shot = ReadFile(run + "/shots/" + ShotName(n));
      if (shot == "older") continue;
      ++replaced;
      ASSERT_EQ(shot, ReadFile(dir.File("new/" + ShotName(n)))) << n;
    }
    EXPECT_GE(replaced, shots / 2);
    EXPECT_LT(replaced, shots) << "the run ended before it was killed";
  });
}

// Twenty runs started at once into one folder that none of them finds: exactly one runs
// (status 0) and the others are refused (status 4, one line); the folder holds the one
// run's shots and nothing else; round after round.
TEST(FileRaces, TwentyFirstRunsIntoANewFolderRunOneAtATime) {
  constexpr int kRuns = 20, kRounds = 3;
  // STEP 0.2: half a second, long after the last of the twenty has started.
  const std::vector<std::string> longer = {"--headless", "--keys",
                                           "x200\n60\n0.2\n{Enter*20000}100\n"};
  int shots = 0;
  {
    const ScratchDir reference;
    ASSERT_EQ(RunVuk(reference, With(longer, {"--shots", "shots"})).status, 0);
    shots = static_cast<int>(FilesIn(reference.File("shots")).size());
  }
  OnEachFileSystem([&](const ScratchDir& dir) {
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const std::string base = dir.File("round" + std::to_string(round));
      int gate[2];
      ASSERT_EQ(pipe(gate), 0);
      std::vector<std::unique_ptr<Started>> runs;
      for (int i = 0; i < kRuns; ++i) {
        const std::string cwd = base + "/" + std::to_string(i);
        fs::create_directories(cwd);
        runs.push_back(std::make_unique<Started>(
            cwd, With(longer, {"--shots", base + "/a/b/shared"}), gate));
      }
      close(gate[0]);
      close(gate[1]);  // every run reads the end of the gate at once
      int ran = 0;
      for (auto& run : runs) {
        const int status = run->Wait();
        const std::string err = run->err();
        if (status == 0) {
          ++ran;
        } else {
          EXPECT_EQ(status, 4) << err;
          EXPECT_EQ(err, "vuk: the shot directory " + base +
                             "/a/b/shared is in use by another run of vuk\n");
        }
      }
      EXPECT_EQ(ran, 1);
      const std::vector<std::string> left = FilesIn(base + "/a/b/shared");
      ASSERT_EQ(left.size(), std::size_t(shots));
      for (int n = 1; n <= shots; ++n) ASSERT_EQ(left[n - 1], ShotName(n));
    }
  });
}

// An output named by a link, whatever the link names, is refused before anything is written:
// status 2, one line, the link still a link and what it names as it was (the run's standard
// output too, for /proc/self/fd/1).
TEST(FileRaces, OutputsNamedByLinksAreRefused) {
  const struct {
    const char* what;
    const char* link;  // made as "out", or nullptr: the name given is `name`
    const char* name;
  } links[] = {
      {"a link to a file", "mine", "out"},
      {"a link to the standard output", "/proc/self/fd/1", "out"},
      {"a dangling link", "nowhere", "out"},
      {"a link to a device", "/dev/null", "out"},
      {"a link to a folder", "folder", "out"},
      {"/dev/stdin", nullptr, "/dev/stdin"},
      {"/proc/self/fd/1", nullptr, "/proc/self/fd/1"},
  };
  OnEachFileSystem([&](const ScratchDir& dir) {
    for (const char* option : {"--gif", "--state", "--shots"}) {
      for (const auto& l : links) {
        SCOPED_TRACE(std::string(option) + " onto " + l.what);
        const std::string run = dir.File("run");
        fs::remove_all(run);
        fs::create_directories(run + "/folder");
        std::ofstream(run + "/mine") << "mine";
        if (l.link != nullptr) fs::create_symlink(l.link, run + "/out");
        const std::vector<std::string> before = FilesIn(run);
        const RunResult r = RunVuk(dir, With({"--headless", "--keys", "x200\n60\n-1\n100\n"},
                                             {option, l.link ? "run/out" : l.name}));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(" is a symbolic link, and "), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(FilesIn(run), before);
        EXPECT_EQ(ReadFile(run + "/mine"), "mine");
        EXPECT_TRUE(FilesIn(run + "/folder").empty());
        if (l.link != nullptr) {
          EXPECT_EQ(fs::read_symlink(run + "/out"), l.link);
        }
      }
    }
  });
  EXPECT_TRUE(fs::is_symlink("/dev/stdin"));
}

// A file size limit (ulimit -f) reached by a shot, by the GIF or by the state: the run ends
// on the write that fails, with its line and status 4, not by SIGXFSZ; the older file under
// that name stays, and no temporary is left.
TEST(FileRaces, AFileSizeLimitEndsTheRunWithItsLine) {
  const struct {
    const char* what;
    const char* blocks;  // of 512 bytes, ulimit -f
    std::vector<std::string> args;
    const char* failed;  // the name in the line
  } cases[] = {
      {"a shot", "1", {"--shots", "shots"}, "shots/0001.png"},
      {"the GIF", "40", {"--gif", "run.gif"}, "run.gif"},
      {"the state", "2", {"--state", "state.json"}, "state.json"},
  };
  OnEachFileSystem([&](const ScratchDir& dir) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      fs::create_directories(dir.File("shots"));
      std::ofstream(dir.File("shots/0001.png")) << "older";
      std::ofstream(dir.File("run.gif")) << "older";
      std::ofstream(dir.File("state.json")) << "older";
      const RunResult r =
          RunVuk(dir, With(kManyShots, c.args), {},
                 {"sh", "-c", std::string("ulimit -f ") + c.blocks + "; exec \"$@\"", "sh"});
      EXPECT_EQ(r.status, 4) << r.err;
      EXPECT_EQ(r.err, std::string("vuk: cannot write ") + c.failed + ": File too large\n");
      EXPECT_EQ(ReadFile(dir.File(c.failed)), "older");
      ExpectNoTemporary(dir.path());
    }
  });
}

// A run killed (SIGKILL) leaves the temporaries it was writing; the next run with the same
// outputs removes them, and only them: not another name's, nor one a live run holds locked.
TEST(FileRaces, TheNextRunRemovesAKilledRunsTemporaries) {
  OnEachFileSystem([&](const ScratchDir& dir) {
    const std::string run = dir.File("run");
    fs::create_directories(run);
    // STEP 0.05: 1800 shots in the first sweep alone.
    const std::vector<std::string> outputs = {"--shots", "shots", "--gif", "run.gif", "--state",
                                              "state.json"};
    {
      Started killed(run, With({"--headless", "--keys", "x200\n60\n0.05\n{Enter*20000}100\n"},
                               outputs));
      ASSERT_TRUE(AppearsSoon(run + "/shots/0020.png"));
      kill(killed.pid(), SIGKILL);
      EXPECT_EQ(killed.Wait(), -SIGKILL);
    }
    int parts = 0;
    for (const std::string& name : FilesIn(run)) parts += name.ends_with(".part");
    EXPECT_GE(parts, 2) << "the GIF's and the state's temporaries";
    std::ofstream(run + "/other.gif.0123abcd.part") << "another name's";
    const std::string live = run + "/run.gif.89abcdef.part";
    std::ofstream(live) << "a live run's";
    const int held = open(live.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const RunResult r = RunVuk(dir, With({"--headless", "--keys", "x200\n60\n-1\n100\n"},
                                         {"--shots", "run/shots", "--gif", "run/run.gif",
                                          "--state", "run/state.json"}));
    close(held);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> left;
    for (const std::string& name : FilesIn(run)) {
      if (name.ends_with(".part")) left.push_back(name);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"other.gif.0123abcd.part", "run.gif.89abcdef.part"}));
    ExpectNoTemporary(run + "/shots");
    const auto state = ParseJson(ReadFile(run + "/state.json"));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->Member("end")->string, U"normal");
  });
}

// A stop signal before the last shot cuts the run short: it ends by the signal and its state
// says "cut short". Once the last shot is taken the run's end is its own: status 0 and
// "normal" (the older shots beyond the last make that end long enough to be caught in it).
TEST(FileRaces, ASignalAfterTheLastShotLeavesTheRunsOwnEnd) {
  const int shots = ManyShotsCount();
  const struct {
    const char* what;
    int signalAt;  // sent once this shot is there
    int status;
    const char32_t* end;
  } cases[] = {
      {"before the last shot", 5, -SIGTERM, U"cut short"},
      {"after the last shot", shots, 0, U"normal"},
  };
  OnEachFileSystem([&](const ScratchDir& dir) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string run = dir.File(std::to_string(c.signalAt));
      Numbered(run + "/shots", shots + 1, shots + 3000, "older");
      Started vuk(run, With(kManyShots, {"--shots", "shots", "--state", "state.json"}));
      ASSERT_TRUE(AppearsSoon(run + "/shots/" + ShotName(c.signalAt)));
      kill(vuk.pid(), SIGTERM);
      EXPECT_EQ(vuk.Wait(), c.status) << vuk.err();
      const auto state = ParseJson(ReadFile(run + "/state.json"));
      ASSERT_TRUE(state.has_value());
      EXPECT_EQ(state->Member("end")->string, c.end);
      ExpectNoTemporary(run);
    }
  });
}

}  // namespace
}  // namespace vuk
