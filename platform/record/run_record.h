// What a run records besides showing the page: where the user is in the lesson, the shots at
// single-key waits and at the end, the GIF of the run, the beep count, the state file, and
// the exit status these give. It observes the run through a RecordingHost (RunToEnd): every
// host's waits, hooks and beeps reach it the same way; a played host tells it of the
// player's replays (ReplayFollower).
#pragma once

#include <string>

#include "display/host.h"
#include "platform/common/pictures/replayed_stretch.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/played_host.h"
#include "platform/common/play/recording_host.h"
#include "platform/record/gif_record.h"
#include "platform/record/moment_files.h"
#include "platform/record/new_file.h"
#include "platform/record/shots.h"

namespace vuk {

class RunRecord final : public RunObserver, public ReplayFollower {
 public:
  // Empty names: no shots, no state file.
  // A record never finished (no window could be opened, say) leaves nothing: no temporary,
  // no shot folder it made.
  RunRecord(std::string shotDirectory, std::string stateFile);

  // Before the run: makes and locks the shot folder and makes the state file's temporary, so
  // that neither fails only at the end; gives the reason when one cannot be made. Without
  // it the shot folder must be there and the state file is made at the end.
  std::optional<std::string> Open();

  // Makes a GIF of the run at `path` (--gif); gives the reason when it cannot be started.
  std::optional<std::string> RecordGif(const std::string& path, GifPacing pacing);

  // The numbers of every moment as CSV and the worksheet (--numbers, --worksheet), before
  // Open.
  void RecordMoments(MomentFileNames names) { moments_files_.Ask(std::move(names)); }

  // A shot at every ellipsograph position too, its rod drawn (--position-shots), numbered
  // with the key waits' shots in the order they come.
  void ShootPositions() { shootPositions_ = true; }

  // The host's calls, as they come. AtWait is called at every key wait, before the key is
  // taken: a single-key wait is shot, and every wait is a frame of the GIF. AtWait, SweepAt
  // and Erasing end the run (ProgramEnd, EndKind::CutShort) once a shot has failed or a stop
  // signal has come (stop_signals.h).
  void AtWait(KeyWait why) override;
  void EntryBegins() override {
    lesson_.EntryBegins();
    if (moments_files_.asked()) moments_files_.table().EntryBegins();
  }
  void SweepAt(SweepKind sweep, int position, int positions) override;
  // Host::Erasing. The first erasure of an ellipsograph position is its rod's: the page
  // before it, with the rod drawn, is the position's frame.
  void Erasing() override;
  void Pausing() override {
    lesson_.Pausing();
    if (moments_files_.asked()) moments_files_.table().Pausing();
  }
  void Beeping() override { ++beeps_; }
  void KeyPolled() override {
    if (moments_files_.asked()) moments_files_.table().KeyPolled();
  }

  LessonStatus& lesson() { return lesson_; }
  int beeps() const { return beeps_; }
  int shots() const { return shots_.taken(); }
  int frames() const { return gif_.frames(); }

  // The end of every run: the final shot and frame, the GIF given its name, the state file,
  // older shots beyond this run's last removed, the line saying the key script ran out.
  // Gives the exit status; an output that could not be written is said in one line on
  // standard error and gives kExitFailed.
  int Finish(const ProgramEnd& end);
  // The end of a run cut short by `signal` (the window's watch took it): as Finish, and the
  // caller then ends the process by the signal; unless the run has finished already (the
  // signal came while --hold kept the final picture): then the run's own status, the one
  // its state file agrees with, and the process ends normally.
  int FinishBySignal(int signal);
  // The stop signal that cut the run short, or 0: the process is to end by it.
  int stopSignal() const { return stopSignal_; }
  // The player went back (the played host tells, PlayedHost::Follow): the run is replayed
  // from its start, silent up to the moment gone to, and the record writes nothing of that
  // stretch; then it goes on from what it had written up to there (replayed_stretch.h). The
  // shots and GIF frames up to that moment stay, the ones after are written again (older
  // shots beyond the last go at the end); where the lesson is, the beeps and the moments'
  // numbers follow the replay afresh. So the outputs are a headless run's of the path
  // finally taken (the window's GIF keeps the delays it showed its frames for).
  void ReplayBegins(bool silent) override;
  void ReplayReached() override { GoOn(true); }
  // The run starts again from its start on another lesson (a value changed in the window):
  // what is recorded starts again from nothing, as at a replay shown from its start, and
  // the GIF's frames are timed by their kind from now on (the new lesson's were never shown
  // up to the moment it opens at).
  void Restart() {
    ReplayBegins(false);
    gif_.TimeByKind();
  }

 private:
  // Ends the run when a shot has failed or a stop signal has come.
  void CutShortIfDue();
  // A frame of `kind` of the page, with a shot or not: written, or skipped while replayed.
  void Frame(FrameKind kind, bool shot);
  // The replayed stretch ends (in the call followed last, or at no call).
  void GoOn(bool atLastCall);
  int FinishRun(const ProgramEnd& end);

  LessonStatus lesson_;
  ShotFolder folder_;
  ShotWriter shots_;
  NewFile state_;
  GifRecord gif_;
  std::string folderName_;
  std::string stateFile_;
  int beeps_ = 0;
  int stopSignal_ = 0;
  bool finished_ = false;
  int finishedStatus_ = 0;
  GifMoments moments_;
  ReplayedStretch replayed_;
  MomentFiles moments_files_;
  bool shootPositions_ = false;
};

// Runs the program on `host`, followed by `record` (a RecordingHost between them), with the
// lesson in `language`, and finishes the run; gives the exit status. A `stop` given sees each
// call before the record does, and may end the run there (--at).
int RunToEnd(Host& host, RunRecord& record, Language language, RunObserver* stop = nullptr);

}  // namespace vuk
