#include "platform/record/run_record.h"

#include <cstdio>

#include "display/page.h"
#include "platform/common/play/run.h"
#include "platform/common/command_line/say.h"
#include "platform/record/state_file.h"
#include "platform/record/stop_signals.h"

namespace vuk {

RunRecord::RunRecord(std::string shotDirectory, std::string stateFile)
    : shots_(shotDirectory), stateFile_(std::move(stateFile)) {
  if (!shotDirectory.empty()) folderName_ = std::move(shotDirectory);
}

std::optional<std::string> RunRecord::Open() {
  if (!folderName_.empty()) {
    if (auto problem = folder_.Open(folderName_)) return problem;
    shots_.UseFolder(folder_.fd());
  }
  if (!stateFile_.empty()) {
    if (auto problem = state_.Create(stateFile_)) return problem;
  }
  return moments_files_.Open();
}

void RunRecord::CutShortIfDue() {
  // The first signal seen is kept and not asked for again; it is tested before a failed shot, so
  // it names the end when both are due.
  if (stopSignal_ == 0) stopSignal_ = StopSignalCaught();
  if (stopSignal_ != 0) throw ProgramEnd{EndKind::CutShort, StopSignalName(stopSignal_)};
  if (shots_.failed()) throw ProgramEnd{EndKind::CutShort, "a shot could not be written"};
}

std::optional<std::string> RunRecord::RecordGif(const std::string& path, GifPacing pacing) {
  return gif_.Open(path, pacing);
}

void RunRecord::AtWait(KeyWait why) {
  CutShortIfDue();
  lesson_.AtWait(why);
  if (moments_files_.asked()) moments_files_.table().AtWait(why);
  Frame(GifMoments::OfWait(why, lesson_.point().stage), why == KeyWait::SingleKey);
}

void RunRecord::Frame(FrameKind kind, bool shot) {
  Display& display = TheDisplay();
  if (replayed_.silent()) {
    gif_.Compose(display);
    replayed_.Skip({kind, shot});
    return;
  }
  if (shot) shots_.Take(display.page);
  gif_.Take(display, kind);
}

void RunRecord::SweepAt(SweepKind sweep, int position, int positions) {
  CutShortIfDue();
  lesson_.SweepAt(sweep, position, positions);
  if (moments_files_.asked()) moments_files_.table().SweepAt(sweep, position, positions);
  moments_.SweepAt(lesson_.InEllipsograph());
}

void RunRecord::Erasing() {
  CutShortIfDue();
  if (moments_files_.asked()) moments_files_.table().Erasing();
  if (moments_.Erasing()) Frame(FrameKind::EllipsographPosition, shootPositions_);
}

void RunRecord::ReplayBegins(bool silent) {
  lesson_ = LessonStatus();
  beeps_ = 0;
  moments_ = GifMoments();
  moments_files_.table().Restart();
  finished_ = false;
  gif_.ReplayBegins();
  replayed_.Begin();
  if (!silent) GoOn(false);
}

void RunRecord::GoOn(bool atLastCall) {
  if (!replayed_.silent()) return;
  const ReplayedStretch::Resume resume = replayed_.End(atLastCall);
  shots_.CutBack(resume.keep.shots);
  std::optional<FrameKind> again;
  if (resume.again) again = resume.again->kind;
  gif_.CutBack(resume.keep.frames, again);
  if (resume.again && resume.again->shot) shots_.Take(TheDisplay().page);
}

int RunRecord::Finish(const ProgramEnd& end) {
  finishedStatus_ = FinishRun(end);
  finished_ = true;
  return finishedStatus_;
}

int RunRecord::FinishRun(const ProgramEnd& end) {
  GoOn(false);  // a run ended while replayed silent: it ends where the replay was
  lesson_.Ended();
  Display& display = TheDisplay();
  if (!shots_.failed()) shots_.Take(display.page);
  shots_.Wait();
  shots_.DropStale();
  std::string failure = shots_.failure();
  const auto keep = [&failure](std::optional<std::string> problem) {
    if (problem && failure.empty()) failure = *problem;
  };
  keep(gif_.Finish(display));
  if (moments_files_.asked()) {
    moments_files_.table().Ended();
    keep(moments_files_.Finish());
  }
  if (state_.open()) {
    keep(WriteStateFile(state_, end, beeps_));
  } else if (!stateFile_.empty()) {
    keep(WriteStateFile(stateFile_, end, beeps_));
  }
  if (end.kind == EndKind::KeysRanOut && end.message.empty()) {
    Say("the key script ran out while the program waited for a key");
  } else if (end.kind == EndKind::KeysRanOut) {
    Say(end.message);  // a lesson that cannot go on
  }
  if (!failure.empty()) {
    Say(failure);
    return kExitFailed;
  }
  // Every shot of the run has its name: an older run's beyond its last would mix with them.
  if (folder_.open()) {
    folder_.SyncFileSystem();
    if (const int removed = folder_.RemoveBeyond(shots_.named()); removed > 0) {
      Say("removed " + std::to_string(removed) + " older shot" + (removed == 1 ? "" : "s") +
          " numbered above " + std::to_string(shots_.named()) + " from " + folder_.path());
    }
  }
  if (stopSignal_ != 0) return 128 + stopSignal_;
  return ExitStatus(end.kind);
}

int RunRecord::FinishBySignal(int signal) {
  // Come while the final picture was held: the run's end is written already, and its status
  // is the one its state file says.
  if (finished_) return finishedStatus_;
  stopSignal_ = signal;
  return Finish(ProgramEnd{EndKind::CutShort, StopSignalName(signal)});
}

int RunToEnd(Host& host, RunRecord& record, Language language, RunObserver* stop) {
  RecordingHost recorded(host, record);
  if (stop == nullptr) return record.Finish(RunProgramOn(recorded, language));
  RecordingHost stopped(recorded, *stop);
  return record.Finish(RunProgramOn(stopped, language));
}

}  // namespace vuk
