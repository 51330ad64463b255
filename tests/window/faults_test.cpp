// The window under fault, on an Xvfb of its own: the window closed, taken away by the server
// and the program signalled at each kind of wait and in the middle of the ellipsograph, and a
// beep with no audio device. Each run ends cleanly: its status, no window left, the starting
// terminal cleared again, its GIF finished or not there at all.
#include <pty.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/json_read.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kTimeout{20000};
constexpr const char* kCleared = "\x1b[H\x1b[2J";  // what the starting terminal receives

// Enter `n` times, as a key script has it.
std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Enter}";
  return keys;
}

// The suggested run's keys up to the first position of the moving centrode.
std::string SuggestedToTheMovingCentrode() {
  const suggested::Keys keys = suggested::ReadKeys();
  return keys.introduction + keys.ya + keys.xb + keys.step +
         keys.sweeps.substr(0, suggested::kFixedPositions);
}

// Where a run is to be caught: its key script, and the shot whose file says it has come
// there (the shots are taken at the single-key waits and at the end).
struct Moment {
  const char* what;
  std::string keys;
  int shot;           // the run has come there once this shot exists
  int settleMs;       // and then this much longer
  bool hold = false;  // --hold
};

const Moment kMoments[] = {
    // The introduction's key, then the entry of YA waits: the introduction's shot is taken
    // before its key, so the entry is reached a moment after it.
    {"an entry", "x", 1, 300},
    // The first position of the moving centrode waits for its key: the suggested run's keys
    // to there.
    {"a key wait of a sweep", SuggestedToTheMovingCentrode(), suggested::kLastFixedShot + 1, 0},
    // YA = 0: the report, the error stop's pause, then its key wait (shot 2).
    {"the error stop's key wait", "x0\n60\n5\n", 2, 0},
    // STEP 2: 315 and 158 positions with waits, then AP and the ellipsograph's 315 positions
    // without any, a frame each; a third of a second into it.
    {"the ellipsograph", "x200\n60\n2\n" + Enters(315 + 158) + "100\n", 474, 300},
    // A run without positions (STEP -1), held at its end: the final shot is shot 2.
    {"the end held by --hold", "x200\n60\n-1\n100\n", 2, 0, true},
};

class WindowUnderFault : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<VirtualDisplay>(1024, 768); }
  static void TearDownTestSuite() { display_.reset(); }
  void SetUp() override {
    if (!display_->problem().empty()) GTEST_SKIP() << "no Xvfb to test on: " << display_->problem();
  }

  // The program in the window with `moment`'s keys, its standard output a terminal; once it
  // has come to the moment, `act` is done to it. Gives the exit status and what the terminal
  // received; standard error must stay empty unless `err` is given to take it.
  template <class Act>
  std::optional<int> RunTo(const Moment& moment, const ScratchDir& dir, Act act,
                           const std::vector<std::string>& moreEnv, std::string& terminalText,
                           std::string* err = nullptr) {
    int master = -1, terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return std::nullopt;
    }
    std::vector<std::string> env = display_->Environment();
    env.push_back("TERM=xterm");
    env.insert(env.end(), moreEnv.begin(), moreEnv.end());
    std::vector<std::string> args = {"--scale", "1",          "--keys", moment.keys,
                                     "--shots", "shots",      "--state", "state.json",
                                     "--gif",   "run.gif"};
    if (moment.hold) args.push_back("--hold");
    WindowRun run(env, dir, args, terminal);
    close(terminal);
    const std::optional<Window> window = display_->FindWindow("vuk", kTimeout);
    EXPECT_TRUE(window) << "no window; stderr: " << run.Err();
    const std::string name = "shots/" + ShotName(moment.shot);
    const auto until = Clock::now() + kTimeout;
    while (!std::filesystem::exists(dir.File(name)) && Clock::now() < until)
      std::this_thread::sleep_for(milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << "never came to " << moment.what;
    std::this_thread::sleep_for(milliseconds(moment.settleMs));
    EXPECT_FALSE(run.Wait(milliseconds(0))) << "ended before " << moment.what;
    if (window) act(run, *window);
    const std::optional<int> status = run.Wait(kTimeout);
    if (err != nullptr) {
      *err = run.Err();
    } else {
      EXPECT_EQ(run.Err(), "") << moment.what;
    }
    EXPECT_FALSE(display_->FindWindow("vuk", milliseconds(0))) << "the window stayed";
    char buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) terminalText.append(buffer, n);
    close(master);
    return status;
  }

  static const VirtualDisplay& Xvfb() { return *display_; }

  // What the run left in `dir` besides its shots and its state: the GIF once it was
  // finished, and never a temporary file.
  static std::vector<std::string> Left(const ScratchDir& dir) {
    std::vector<std::string> left;
    for (const std::string& name : FilesIn(dir.path())) {
      if (name != "shots" && name != "state.json") left.push_back(name);
    }
    return left;
  }

 private:
  static std::unique_ptr<VirtualDisplay> display_;
};

std::unique_ptr<VirtualDisplay> WindowUnderFault::display_;

// Closing the window ends the run as the end of the program does: status 0, the state of
// that moment written, the terminal cleared at the start and at the end. At the error
// stop's key wait the program has already failed: it still ends as the error stop.
TEST_F(WindowUnderFault, ClosingTheWindowAtEachKindOfWaitEndsTheRun) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.what);
    const ScratchDir dir;
    std::string terminal;
    const std::optional<int> status =
        RunTo(m, dir, [](WindowRun&, Window w) { Xvfb().Close(w); }, {}, terminal);
    const bool failed = std::string(m.what) == "the error stop's key wait";
    EXPECT_EQ(status, std::optional<int>(failed ? 1 : 0));
    EXPECT_EQ(terminal, std::string(kCleared) + kCleared);
    EXPECT_EQ(Left(dir), std::vector<std::string>{"run.gif"});
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->Member("end")->string, failed ? U"error" : U"normal");
    if (std::string(m.what) == "the ellipsograph") {
      // Closed in the middle of the sweep: some of its 315 positions drawn, not all.
      const double n2 = std::stod(state->Member("N2")->number);
      EXPECT_GT(n2, 0);
      EXPECT_LT(n2, 315);
    }
  }
}

// SIGTERM and SIGINT end the run by the signal wherever it is, the window closed and the
// terminal cleared; SIGTERM in the middle of the ellipsograph, while it draws without waiting.
TEST_F(WindowUnderFault, ASignalAtEachKindOfWaitEndsTheRunByIt) {
  for (const Moment& m : kMoments) {
    for (const int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(std::string(m.what) + ", signal " + std::to_string(signal));
      const ScratchDir dir;
      std::string terminal;
      const std::optional<int> status =
          RunTo(m, dir, [signal](WindowRun& run, Window) { kill(run.pid(), signal); }, {}, terminal);
      EXPECT_EQ(status, std::optional<int>(-signal));
      EXPECT_EQ(terminal, std::string(kCleared) + kCleared);
      // The GIF is finished with the run, before the hold; a run cut short leaves none.
      EXPECT_EQ(Left(dir), m.hold ? std::vector<std::string>{"run.gif"}
                                  : std::vector<std::string>{});
    }
  }
}

// The server closing the program's connection (as xkill does) or another client destroying
// the window: the run cannot go on, and says so in one line with a status of its own, not the
// error stop's. The terminal is cleared as at every end.
TEST_F(WindowUnderFault, AWindowTakenAwayByTheServerEndsWithStatus5) {
  const struct {
    const char* how;
    void (VirtualDisplay::*act)(Window) const;
    const char* line;  // how the one line on standard error starts
  } ways[] = {
      {"the client killed", &VirtualDisplay::KillClient,
       "vuk: the display server took the window away (it closed the connection)\n"},
      {"the window destroyed", &VirtualDisplay::Destroy,
       "vuk: the display server took the window away (Bad"},  // Window, or Drawable
  };
  for (const auto& way : ways) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(std::string(m.what) + ", " + way.how);
      const ScratchDir dir;
      std::string terminal, err;
      const std::optional<int> status = RunTo(
          m, dir, [&way](WindowRun&, Window w) { (Xvfb().*way.act)(w); }, {}, terminal, &err);
      EXPECT_EQ(status, std::optional<int>(5));
      EXPECT_EQ(err.rfind(way.line, 0), 0u) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      EXPECT_EQ(terminal, std::string(kCleared) + kCleared);
      EXPECT_EQ(Left(dir), m.hold ? std::vector<std::string>{"run.gif"}
                                  : std::vector<std::string>{});
    }
  }
}

// No audio device at all (a driver that does not exist): the program's beeps for two refused
// keys and the window's own for a character it cannot pass on are silent, and nothing fails
// or complains.
TEST_F(WindowUnderFault, BeepsWithoutAnAudioDeviceAreSilent) {
  const Moment beeping{"two refused keys", "x{Up}{Up}", 1, 300};
  const ScratchDir dir;
  std::string terminal;
  const auto typeAndClose = [](WindowRun&, Window w) {
    Xvfb().Focus(w);
    EXPECT_TRUE(Xvfb().Type("\xE2\x82\xAC"));  // no code page 437 byte: the window's beep
    std::this_thread::sleep_for(milliseconds(300));
    Xvfb().Close(w);
  };
  const std::optional<int> status =
      RunTo(beeping, dir, typeAndClose, {"SDL_AUDIODRIVER=no-such-driver"}, terminal);
  EXPECT_EQ(status, std::optional<int>(0));
  EXPECT_NE(ReadFile(dir.File("state.json")).find("\"beeps\": 2,"), std::string::npos)
      << ReadFile(dir.File("state.json"));
}

}  // namespace
}  // namespace vuk
