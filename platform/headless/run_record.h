// What a run records besides showing the page: the shots at single-key waits and at the
// end, the beep count, the state file, and the exit status these give. Every host reports
// its single-key waits and its beeps here.
#pragma once

#include <string>

#include "display/host.h"
#include "platform/headless/shots.h"

namespace vuk {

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

// Runs the program on `host` and finishes the run; gives the exit status.
int RunToEnd(Host& host, RunRecord& record);

}  // namespace vuk
