// What every host shares about a run: running the program on it, the shots at single-key
// waits and at the end, the beep count, the state file and the exit status. The hosts own
// the keys and the showing of the page.
#pragma once

#include <string>
#include <vector>

#include "display/host.h"
#include "platform/key_script.h"
#include "platform/options.h"
#include "platform/shots.h"

namespace vuk {

// The exit statuses of the program.
constexpr int kExitNormal = 0;
constexpr int kExitError = 1;       // the error stop
constexpr int kExitUsage = 2;       // a bad command line; nothing run
constexpr int kExitKeysRanOut = 3;  // headless: a wait found the key script played out
constexpr int kExitFailed = 4;      // a shot or the state file could not be written, or a fault

int ExitStatus(EndKind kind);

// What a run records, besides showing the page. Every host reports its single-key waits and
// its beeps here.
class RunRecord {
 public:
  // Empty names: no shots, no state file.
  RunRecord(std::string shotDirectory, std::string stateFile);

  // A shot of the page as it stands. Call at every KeyWait::SingleKey wait, before the key
  // is taken.
  void AtSingleKeyWait();
  void CountBeep() { ++beeps_; }

  int beeps() const { return beeps_; }
  int shots() const { return shots_.taken(); }

  // The end of every run: the final shot, the state file, the line saying the key script ran
  // out. Gives the exit status; a shot or state that could not be written is said in one
  // line on standard error and gives kExitFailed.
  int Finish(const ProgramEnd& end);

 private:
  ShotWriter shots_;
  std::string stateFile_;
  int beeps_ = 0;
};

// Runs the program once on `host`, from a fresh display and shared state, and gives how it
// ended. The page is left as it stood at the end.
ProgramEnd RunProgramOn(Host& host);

// Runs the program on `host` and finishes the run; gives the exit status.
int RunToEnd(Host& host, RunRecord& record);

// The window host, in builds that have one (VUK_HAVE_WINDOW): plays `script` first, then the
// keyboard; gives the exit status. Defined by the window host's sources.
int RunInWindow(const Options& options, std::vector<ScriptedKey> script, RunRecord& record);

}  // namespace vuk
