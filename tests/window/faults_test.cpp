// The window under fault, on an Xvfb of its own: the window closed, taken away by the server
// and the program signalled at each kind of wait and in the middle of the ellipsograph, and
// keys that only beep, with and without an audio device. Each run ends cleanly: its status, no
// window left, the starting terminal as it was, its GIF finished or not there at all.
#include <pty.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/gif_read.h"
#include "support/json_read.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"
#include "window/x11_window.h"

namespace vuk {
namespace {

constexpr milliseconds kTimeout{20000};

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
  bool atEnd = false;  // the program has ended there (and its GIF is finished)
};

const Moment kMoments[] = {
    // The introduction's key wait, with --hold: a run ended there does not hold at its end.
    {"the introduction's key wait", "", 1, 0, true},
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
    {"the end held by --hold", "x200\n60\n-1\n100\n", 2, 0, true, true},
};

class WindowUnderFault : public XvfbTest {
 protected:
  // The program in the window with `moment`'s keys, its standard output a terminal; once it
  // has come to the moment, `act` is done to it. Gives the exit status and what the terminal
  // received; standard error must stay empty unless `err` is given to take it.
  template <class Act>
  std::optional<int> RunTo(const Moment& moment, const ScratchDir& dir, const Act& act,
                           const std::vector<std::string>& moreEnv, std::string& terminalText,
                           std::string* err = nullptr) {
    int master = -1, terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return std::nullopt;
    }
    std::vector<std::string> env = Xvfb().Environment();
    env.push_back("TERM=xterm");
    env.insert(env.end(), moreEnv.begin(), moreEnv.end());
    std::vector<std::string> args = {"--scale", "1",          "--keys", moment.keys,
                                     "--shots", "shots",      "--state", "state.json",
                                     "--gif",   "run.gif"};
    if (moment.hold) args.push_back("--hold");
    WindowRun run(env, dir, args, terminal);
    close(terminal);
    const std::optional<Window> window = Xvfb().FindWindow("vuk", kTimeout);
    EXPECT_TRUE(window) << "no window; stderr: " << run.Err();
    EXPECT_TRUE(AppearsWithin(dir.File("shots/" + ShotName(moment.shot)), kTimeout))
        << "never came to " << moment.what;
    std::this_thread::sleep_for(milliseconds(moment.settleMs));
    EXPECT_FALSE(run.Wait(milliseconds(0))) << "ended before " << moment.what;
    if (window) act(run, *window);
    const std::optional<int> status = run.Wait(kTimeout);
    if (err != nullptr) {
      *err = run.Err();
    } else {
      EXPECT_EQ(run.Err(), "") << moment.what;
    }
    EXPECT_FALSE(Xvfb().FindWindow("vuk", milliseconds(0))) << "the window stayed";
    char buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) terminalText.append(buffer, n);
    close(master);
    return status;
  }

  // What the run left in `dir` besides its shots and its state: the GIF once it was
  // finished, and never a temporary file.
  static std::vector<std::string> Left(const ScratchDir& dir) {
    std::vector<std::string> left;
    for (const std::string& name : FilesIn(dir.path())) {
      if (name != "shots" && name != "state.json") left.push_back(name);
    }
    return left;
  }
};

// What ends a run from outside, at each kind of moment: closing the window ends it as the end
// of the program does (status 0, the state of that moment written; at the error stop's key
// wait the program has already failed, and it still ends as the error stop); SIGTERM, SIGINT
// and SIGHUP end it by the signal wherever it is (the ellipsograph in the middle of its
// drawing), but once the run has ended (its final picture held) with its own status, the one
// its state says;
// the server closing the program's connection (as xkill does) or another client destroying
// the window end it with a status of its own and one line, not the error stop's. The window
// always goes and the terminal receives nothing; a run taken away by
// the server leaves no GIF, one that ended, was closed or was stopped by a signal leaves the
// GIF so far, complete under its name.
TEST_F(WindowUnderFault, EachFaultAtEachKindOfWaitEndsTheRunItsWay) {
  const struct {
    const char* what;
    std::function<void(WindowRun&, Window)> act;
    int status;
    const char* line;  // how the one line on standard error starts; nullptr: nothing said
    bool closed;       // the run ends as the program's end does
    bool keepsGif;     // the GIF so far is finished wherever the run is
  } faults[] = {
      {"the window closed", [](WindowRun&, Window w) { Xvfb().Close(w); }, 0, nullptr, true,
       true},
      {"SIGTERM", [](WindowRun& run, Window) { kill(run.pid(), SIGTERM); }, -SIGTERM, nullptr,
       false, true},
      {"SIGINT", [](WindowRun& run, Window) { kill(run.pid(), SIGINT); }, -SIGINT, nullptr,
       false, true},
      {"SIGHUP", [](WindowRun& run, Window) { kill(run.pid(), SIGHUP); }, -SIGHUP, nullptr,
       false, true},
      {"the client killed", [](WindowRun&, Window w) { Xvfb().KillClient(w); }, 5,
       "vuk: the display server took the window away (it closed the connection)\n", false,
       false},
      {"the window destroyed", [](WindowRun&, Window w) { Xvfb().Destroy(w); }, 5,
       "vuk: the display server took the window away (Bad", false, false},  // Window, or Drawable
  };
  for (const auto& fault : faults) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(std::string(m.what) + ", " + fault.what);
      const ScratchDir dir;
      std::string terminal, err;
      const std::optional<int> status = RunTo(m, dir, fault.act, {}, terminal, &err);
      const bool errorStop = std::string(m.what) == "the error stop's key wait";
      // A signal once the run has ended (its final picture held) ends it as its state says.
      const bool signalAfterEnd = m.atEnd && fault.status < 0;
      EXPECT_EQ(status, std::optional<int>(fault.closed && errorStop ? 1
                                           : signalAfterEnd        ? 0
                                                                   : fault.status));
      if (fault.line == nullptr) {
        EXPECT_EQ(err, "");
      } else {
        EXPECT_EQ(err.rfind(fault.line, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
      }
      EXPECT_EQ(terminal, "") << "the starting terminal was written to";
      const bool gif = fault.keepsGif || m.atEnd;
      EXPECT_EQ(Left(dir), gif ? std::vector<std::string>{"run.gif"} : std::vector<std::string>{});
      if (gif) {
        EXPECT_TRUE(ReadGif(dir.File("run.gif")).has_value());
      }
      if (!fault.closed && !signalAfterEnd) continue;
      const auto state = ParseJson(ReadFile(dir.File("state.json")));
      ASSERT_TRUE(state.has_value());
      EXPECT_EQ(state->Member("end")->string, errorStop ? U"error" : U"normal");
      if (std::string(m.what) == "the ellipsograph") {
        // Closed in the middle of the sweep: some of its 315 positions drawn, not all.
        const double n2 = std::stod(state->Member("N2")->number);
        EXPECT_GT(n2, 0);
        EXPECT_LT(n2, 315);
      }
    }
  }
}

// Keys that type nothing: the Up arrow in an entry only beeps (the program's beep), and a
// euro sign, which has no code page 437 byte, beeps in the window without reaching the
// program. With the machine's audio (none, on a server) and with no audio device at all (a
// driver that does not exist) the beeps are silent, and nothing fails or complains: the
// entries typed after them are taken as typed.
TEST_F(WindowUnderFault, KeysThatTypeNothingBeepWithOrWithoutAudio) {
  const struct {
    const char* what;
    std::vector<std::string> env;
  } audio[] = {
      {"the machine's audio", {"SDL_AUDIODRIVER"}},
      {"no audio device", {"SDL_AUDIODRIVER=no-such-driver"}},
  };
  const suggested::Keys keys = suggested::ReadKeys();
  const Moment entry{"the entry of YA", keys.introduction, 1, 300};
  const auto value = [](const std::string& typed) { return typed.substr(0, typed.size() - 1); };
  for (const auto& a : audio) {
    SCOPED_TRACE(a.what);
    const ScratchDir dir;
    std::string terminal;
    const auto typeAndClose = [&](WindowRun&, Window w) {
      Xvfb().Focus(w);
      EXPECT_TRUE(Xvfb().Key("Up"));
      EXPECT_TRUE(Xvfb().Type("\xE2\x82\xAC" + keys.ya + keys.xb + keys.step));
      // The first position of the fixed centrode waits for its key: shot 2.
      EXPECT_TRUE(AppearsWithin(dir.File("shots/" + ShotName(2)), kTimeout));
      Xvfb().Close(w);
    };
    const std::optional<int> status = RunTo(entry, dir, typeAndClose, a.env, terminal);
    EXPECT_EQ(status, std::optional<int>(0));
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->Member("beeps")->number, "1");
    EXPECT_EQ(state->Member("YA")->number, value(keys.ya));
    EXPECT_EQ(state->Member("XB")->number, value(keys.xb));
    EXPECT_EQ(state->Member("STEP")->number, value(keys.step));
  }
}

}  // namespace
}  // namespace vuk
