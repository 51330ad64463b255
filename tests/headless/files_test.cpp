// End-to-end tests of the files a run writes and the faults it meets: no file but those named
// is ever touched, an older good file is never lost, no temporary is ever left, and every
// fault is one line with its status. Full and read-only disks are small tmpfs mounts in a
// namespace of the test's own (unshare, as a normal user can), skipped where that is refused.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "support/gif_read.h"
#include "support/json_read.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

namespace fs = std::filesystem;

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A run that takes 2 shots (the introduction's wait and the end) and ends at once.
const std::vector<std::string> kShortRun = {"--headless", "--keys", "x200\n60\n-1\n100\n"};

std::vector<std::string> With(std::vector<std::string> args,
                              const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// No name in `folder` (and below) is a temporary of a run.
void ExpectNoTemporary(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
  }
}

bool CanUnshare() {
  return std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") == 0;
}

// Runs the program with `args` in `dir`, where "disk" is a tmpfs mounted with `options` in a
// namespace of the run's own, filled first with what dir/before holds; what the disk holds
// after the run is copied to dir/after.
RunResult RunOnTmpfs(const ScratchDir& dir, const std::string& options,
                     const std::vector<std::string>& args) {
  fs::create_directories(dir.File("disk"));
  fs::create_directories(dir.File("before"));
  fs::create_directories(dir.File("after"));
  const bool readOnly = options.rfind("ro,", 0) == 0;
  const std::string script =
      "mount -t tmpfs -o " + std::string(readOnly ? options.substr(3) : options) +
      " vuk disk || exit 99; cp -a before/. disk/ || exit 98; " +
      (readOnly ? "mount -o remount,ro disk || exit 97; " : "") +
      "\"$@\"; status=$?; cp -a disk/. after/; exit $status";
  return RunVuk(dir, args, {},
                {"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, "sh"});
}

// A planted link at every name a careless writer could open: the files it points to stay as
// they were, and the run's outputs are whole files of their own.
TEST(RunFiles, PlantedLinksAreNeverFollowed) {
  ScratchDir dir;
  fs::create_directory(dir.File("shots"));
  std::ofstream(dir.File("secret")) << "mine";
  fs::permissions(dir.File("secret"), fs::perms::owner_read | fs::perms::owner_write);
  for (const char* name : {"shots/0001.png.part", "shots/0002.png.part", "run.gif.part",
                           "state.json.part", "run.gif.tmp"}) {
    fs::create_symlink(dir.File("secret"), dir.File(name));
  }
  const RunResult r = RunVuk(dir, With(kShortRun, {"--shots", "shots", "--gif", "run.gif",
                                                   "--state", "state.json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir.File("secret")), "mine");
  EXPECT_TRUE(ReadShot(dir.File("shots/0002.png")));
  EXPECT_TRUE(ReadGif(dir.File("run.gif")));
  EXPECT_TRUE(ParseJson(ReadFile(dir.File("state.json"))).has_value());
}

// An output that is there and is no regular file, or is a link to anything, is refused before
// anything is made: status 2, one line, the thing itself as it was.
TEST(RunFiles, OutputsThatAreNoRegularFileAreRefused) {
  constexpr const char* kLink = " is a symbolic link, and no output is written through one";
  const struct {
    const char* what;
    const char* name;
    std::string says;  // in the line, after the name
    bool direct;       // the name itself, not a link to it
  } targets[] = {
      // The device itself only for a user who could not harm it anyway.
      {"a device", "/dev/null", " is a device, not a regular file", true},
      {"a link to a device", "device-link", kLink, false},
      {"a FIFO", "fifo", " is a FIFO, not a regular file", true},
      {"a link to a FIFO", "fifo-link", kLink, false},
      {"a directory", "folder", " is a directory, not a regular file", true},
      {"a link to a directory", "folder-link", kLink, false},
  };
  for (const char* option : {"--gif", "--state"}) {
    for (const auto& t : targets) {
      SCOPED_TRACE(std::string(option) + " onto " + t.what);
      if (std::string_view(t.name) == "/dev/null" && geteuid() == 0) continue;
      ScratchDir dir;
      ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
      fs::create_directory(dir.File("folder"));
      fs::create_symlink("/dev/null", dir.File("device-link"));
      fs::create_symlink("fifo", dir.File("fifo-link"));
      fs::create_symlink("folder", dir.File("folder-link"));
      const RunResult r = RunVuk(dir, With(kShortRun, {option, t.name, "--shots", "shots"}));
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_EQ(r.err, "vuk: " + std::string(option) + ": " + t.name + t.says +
                           " (see vuk --help)\n");
      EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"device-link", "fifo", "fifo-link",
                                                               "folder", "folder-link"}));
      EXPECT_TRUE(fs::is_fifo(dir.File("fifo")));
      EXPECT_TRUE(fs::is_symlink(dir.File(t.name)) || t.direct);
      EXPECT_TRUE(FilesIn(dir.File("folder")).empty());
    }
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Two of the outputs, an output and the key file, or an output and a shot's name are one
// file: a usage error, and nothing is written (the key file is as it was).
TEST(RunFiles, TwoNamesOfOneFileAreAUsageError) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"--gif and --state", {"--gif", "x", "--state", "x"}, "name the same file"},
      {"--gif and --state, spelt apart", {"--gif", "x", "--state", "sub/../x"},
       "name the same file"},
      {"--state and --keys-file", {"--state", "k.keys"}, "name the same file"},
      {"--state a link to the key file", {"--state", "k-link"}, "k-link is a symbolic link"},
      {"--gif a shot's name", {"--gif", "shots/0001.png", "--shots", "shots"},
       "is a shot's name in --shots shots"},
      {"--state a shot's name, the folder still to make",
       {"--state", "new/./0012.png", "--shots", "new"}, "is a shot's name in --shots new"},
      {"--gif the shot folder itself", {"--gif", "new", "--shots", "new/"},
       "is a shot's name in --shots new/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directories(dir.File("sub"));
    fs::create_directories(dir.File("shots"));
    std::ofstream(dir.File("k.keys")) << "x200\n60\n-1\n100\n";
    fs::create_symlink("k.keys", dir.File("k-link"));
    const RunResult r =
        RunVuk(dir, With({"--headless", "--keys-file", "k.keys"}, c.args));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(FilesIn(dir.path()),
              (std::vector<std::string>{"k-link", "k.keys", "shots", "sub"}));
    EXPECT_TRUE(FilesIn(dir.File("shots")).empty());
    EXPECT_EQ(ReadFile(dir.File("k.keys")), "x200\n60\n-1\n100\n");
  }
}

// A folder another run is writing (its lock held) is refused with status 4 and left as it was.
TEST(RunFiles, AShotFolderInUseIsRefused) {
  ScratchDir dir;
  fs::create_directory(dir.File("shots"));
  std::ofstream(dir.File("shots/0001.png")) << "the other run's";
  const int held = open(dir.File("shots").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const RunResult r = RunVuk(dir, With(kShortRun, {"--shots", "shots"}));
  close(held);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "vuk: the shot directory shots is in use by another run of vuk\n");
  EXPECT_EQ(FilesIn(dir.File("shots")), std::vector<std::string>{"0001.png"});
  EXPECT_EQ(ReadFile(dir.File("shots/0001.png")), "the other run's");
}

// A shorter run over the shots of a longer one: the older shots beyond its last go, and one
// line says how many; other files in the folder stay.
TEST(RunFiles, AShorterRunRemovesTheOlderShotsBeyondItsLast) {
  ScratchDir dir;
  fs::create_directory(dir.File("shots"));
  for (int n = 1; n <= 5; ++n) std::ofstream(dir.File("shots/" + ShotName(n))) << "older";
  std::ofstream(dir.File("shots/notes.txt")) << "mine";
  const RunResult r = RunVuk(dir, With(kShortRun, {"--shots", "shots"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "vuk: removed 3 older shots numbered above 2 from shots\n");
  EXPECT_EQ(FilesIn(dir.File("shots")),
            (std::vector<std::string>{"0001.png", "0002.png", "notes.txt"}));
  EXPECT_TRUE(ReadShot(dir.File("shots/0001.png")) && ReadShot(dir.File("shots/0002.png")));
}

// A disk that fills up in the middle of the shots, of the GIF or of the state: status 4, one
// line naming the file, the older file under that name and every older shot intact, every
// new shot whole, nothing temporary left.
TEST(RunFiles, AFullDiskLosesNoOlderFile) {
  if (!CanUnshare()) GTEST_SKIP() << "no user and mount namespace of our own (unshare -rm)";
  const struct {
    const char* what;
    const char* size;  // of the tmpfs
    std::vector<std::string> args;
    const char* failed;  // the name in the line, a regular expression
  } cases[] = {
      {"the shots", "size=128k", {"--shots", "disk/shots", "--state", "state.json"},
       "disk/shots/[0-9]{4}\\.png"},
      {"the GIF", "size=64k", {"--gif", "disk/run.gif", "--state", "state.json"}, "disk/run.gif"},
      {"the state", "size=16k", {"--state", "disk/state.json"}, "disk/state\\.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directories(dir.File("before/shots"));
    std::ofstream(dir.File("before/run.gif")) << "the older GIF";
    std::ofstream(dir.File("before/state.json")) << "{\"older\": true}";
    for (const int n : {1, 150}) std::ofstream(dir.File("before/shots/" + ShotName(n))) << "older";
    const RunResult r = RunOnTmpfs(
        dir, c.size, With({"--headless", "--keys-file", suggested::kKeysFile}, c.args));
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_TRUE(std::regex_match(
        r.err, std::regex(std::string("vuk: cannot write ") + c.failed +
                          ": No space left on device\n")))
        << r.err;
    ExpectNoTemporary(dir.File("after"));
    const std::string gif = ReadFile(dir.File("after/run.gif"));
    EXPECT_EQ(gif, "the older GIF");
    EXPECT_EQ(ReadFile(dir.File("after/state.json")), "{\"older\": true}");
    EXPECT_EQ(ReadFile(dir.File("after/shots/0150.png")), "older");
    // The shots named are 1 to the one before the failed one: no hole, each whole.
    const std::vector<std::string> shots = FilesIn(dir.File("after/shots"));
    int newest = 0;
    for (const std::string& name : shots) {
      if (name == "0150.png" || ReadFile(dir.File("after/shots/" + name)) == "older") continue;
      EXPECT_EQ(name, ShotName(++newest));
      EXPECT_TRUE(ReadShot(dir.File("after/shots/" + name))) << name;
    }
    if (std::string_view(c.what) == "the shots") {
      EXPECT_GT(newest, 0);
      // The run ended at the failed shot, and says so in its state.
      const auto state = ParseJson(ReadFile(dir.File("state.json")));
      ASSERT_TRUE(state.has_value());
      EXPECT_EQ(state->Member("end")->string, U"cut short");
    }
  }
}

// A read-only disk is found before the run: status 4, one line, nothing made.
TEST(RunFiles, AReadOnlyDiskIsRefusedAtTheStart) {
  if (!CanUnshare()) GTEST_SKIP() << "no user and mount namespace of our own (unshare -rm)";
  const struct {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"--shots", "disk/shots"},
       "vuk: cannot write into the shot directory disk/shots: Read-only file system\n"},
      {{"--gif", "disk/run.gif"}, "vuk: cannot write disk/run.gif: Read-only file system\n"},
      {{"--state", "disk/state.json"},
       "vuk: cannot write disk/state.json: Read-only file system\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ScratchDir dir;
    fs::create_directories(dir.File("before/shots"));
    const RunResult r = RunOnTmpfs(dir, "ro,size=16k", With(kShortRun, c.args));
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(FilesIn(dir.File("after")), std::vector<std::string>{"shots"});
    EXPECT_TRUE(FilesIn(dir.File("after/shots")).empty());
  }
}

// A shot folder that cannot be made is status 4, not a usage error; one the run made and
// could not use (no window, say) is taken away again.
TEST(RunFiles, AShotFolderThatCannotBeMadeIsStatus4) {
  ScratchDir dir;
  std::ofstream(dir.File("file")) << "x";
  const RunResult r = RunVuk(dir, With(kShortRun, {"--shots", "file/shots"}));
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "vuk: cannot make the shot directory file/shots: Not a directory\n");
}

// Standard input, output or error closed: the first file the run opens is not taken for
// them, and a line said lands nowhere rather than in the GIF.
TEST(RunFiles, ClosedStandardFilesAreOpenedOnDevNull) {
  const struct {
    const char* what;
    const char* redirect;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"standard error closed", "2>&-",
       {"--headless", "--keys", "x200\n60\n-1\n100\nmore keys", "--gif", "run.gif"}, 0},
      {"standard output closed", ">&-",
       {"--headless", "--keys", "x200\n60\n-1\n100\n", "--gif", "run.gif"}, 0},
      {"standard input closed", "<&-",
       {"--headless", "--keys-file", "-", "--gif", "run.gif"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const RunResult r =
        RunVuk(dir, c.args, {}, {"sh", "-c", std::string("exec \"$@\" ") + c.redirect, "sh"});
    EXPECT_EQ(r.status, c.status) << r.err;
    const auto gif = ReadGif(dir.File("run.gif"));
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(ReadFile(dir.File("run.gif")).find("vuk:"), std::string::npos);
  }
  // --help that cannot be written: status 4 and no line.
  ScratchDir dir;
  if (fs::exists("/dev/full")) {
    const RunResult full = RunVuk(dir, {"--help"}, {}, {"sh", "-c", "exec \"$@\" >/dev/full", "sh"});
    EXPECT_EQ(full.status, 4);
    EXPECT_EQ(full.err, "");
  }
}

// An endless or huge key script is refused at its limit without reading on.
TEST(RunFiles, AKeyScriptBeyondItsLimitIsRefused) {
  const struct {
    const char* what;
    std::vector<std::string> wrapper;
    const char* file;
  } cases[] = {
      {"/dev/zero", {}, "/dev/zero"},
      {"an endless pipe", {"sh", "-c", "yes | \"$@\"", "sh"}, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const RunResult r = RunVuk(dir, {"--headless", "--keys-file", c.file}, {}, c.wrapper);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "vuk: the key file " + std::string(c.file) +
                         " is longer than 4 MiB (see vuk --help)\n");
  }
}

// What a line quotes never puts a control byte on the terminal, nor turns the line around
// (a bidirectional control), and a long value is quoted only in part.
TEST(RunFiles, QuotedArgumentsAreEscaped) {
  ScratchDir dir;
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"\x1b]0;x\a"}, "vuk: unexpected argument \"\\x1B]0;x\\x07\" (see vuk --help)\n"},
      {{"\u202Eabc\u2066"},
       "vuk: unexpected argument \"\\xE2\\x80\\xAEabc\\xE2\\x81\\xA6\" (see vuk --help)\n"},
      {{"--screen", std::string(100000, '7')},
       "vuk: --screen needs a whole number from 1 to 64, not \"" + std::string(40, '7') +
           "\u2026\" (see vuk --help)\n"},
      {{"--scale", std::string(39, 'x') + "\u00E8\u00E8"},
       "vuk: --scale needs a whole number from 1 to 16, not \"" + std::string(39, 'x') +
           "\u00E8\u2026\" (see vuk --help)\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunVuk(dir, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.line);
  }
  const RunResult named = RunVuk(dir, {"--headless", "--keys-file", "caff\xc3\xa8\x9b.keys"});
  EXPECT_NE(named.err.find("caff\xc3\xa8\\x9B.keys"), std::string::npos) << named.err;
}

// --shots naming something else than a directory is a usage error like the other outputs'.
TEST(RunFiles, AShotFolderThatIsNoFolderIsAUsageError) {
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"file", "vuk: --shots: file is a file, not a directory (see vuk --help)\n"},
      {"fifo", "vuk: --shots: fifo is a FIFO, not a directory (see vuk --help)\n"},
      {"link", "vuk: --shots: link is a symbolic link, and the shots are never written through "
               "one (see vuk --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::ofstream(dir.File("file")) << "mine";
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.File("folder"));
    fs::create_symlink("folder", dir.File("link"));
    const RunResult r = RunVuk(dir, With(kShortRun, {"--shots", c.name}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.says);
    EXPECT_EQ(ReadFile(dir.File("file")), "mine");
    EXPECT_TRUE(FilesIn(dir.File("folder")).empty());
  }
}

// Standard error a pipe nobody reads: the line is lost, the status is the one it says (no
// SIGPIPE).
TEST(RunFiles, AStandardErrorNobodyReadsLeavesTheStatus) {
  ScratchDir dir;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 2);
    execl(VUK_BINARY, "vuk", "--no-such-option", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// The sanitizers test memory through a pipe of their own: with no descriptor left they take
// sound memory for bad (a false report), so this is for the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST(RunFiles, TooFewDescriptorsAreNamedInTheLine) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need descriptors of their own";
  ScratchDir dir;
  const RunResult r =
      RunVuk(dir, {"--headless", "--keys-file", suggested::kKeysFile, "--shots", "shots"}, {},
             {"sh", "-c", "ulimit -n 10; exec \"$@\"", "sh"});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(r.err.ends_with(": Too many open files\n")) << r.err;
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  ExpectNoTemporary(dir.path());
}

// A stop signal in the middle of a headless run: the run ends as it would there, its GIF so
// far complete and readable, its shots so far whole and numbered without a hole, nothing
// temporary left; the process ends by the signal.
TEST(RunFiles, AStopSignalEndsTheRunAsANormalEndWould) {
  // STEP 0.05: a first sweep of 1800 positions, each a shot: far longer than the wait below.
  std::string keys = "x200\n60\n0.05\n";
  keys.append(4000, ' ');
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScratchDir dir;
    std::ofstream(dir.File("keys")) << keys;
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      execl(VUK_BINARY, "vuk", "--headless", "--keys-file", "keys", "--shots", "shots", "--gif",
            "run.gif", "--state", "state.json", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Until a few shots are there.
    for (int i = 0; i < 500 && FilesIn(dir.File("shots")).size() < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    ExpectNoTemporary(dir.path());
    const std::vector<std::string> shots = FilesIn(dir.File("shots"));
    ASSERT_GE(shots.size(), 5u);
    ASSERT_LT(shots.size(), 1800u);
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i], ShotName(int(i) + 1));
    EXPECT_TRUE(ReadShot(dir.File("shots/" + shots.back())));
    const auto gif = ReadGif(dir.File("run.gif"));
    ASSERT_TRUE(gif.has_value());
    EXPECT_GE(gif->frames.size(), shots.size());
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->Member("end")->string, U"cut short");
  }
}

}  // namespace
}  // namespace vuk
