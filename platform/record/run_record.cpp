#include "platform/record/run_record.h"

#include <cstdio>

#include "display/page.h"
#include "platform/common/run.h"
#include "platform/record/state_file.h"

namespace vuk {

RunRecord::RunRecord(std::string shotDirectory, std::string stateFile)
    : shots_(std::move(shotDirectory)), stateFile_(std::move(stateFile)) {}

std::optional<std::string> RunRecord::RecordGif(const std::string& path, GifPacing pacing) {
  return gif_.Open(path, pacing);
}

void RunRecord::AtWait(KeyWait why) {
  lesson_.AtWait(why);
  Display& display = TheDisplay();
  if (why == KeyWait::SingleKey) shots_.Take(display.page);
  gif_.Take(display, GifMoments::OfWait(why, lesson_.point().stage));
}

void RunRecord::SweepAt(SweepKind sweep, int position, int positions) {
  lesson_.SweepAt(sweep, position, positions);
  moments_.SweepAt(lesson_.InEllipsograph());
}

void RunRecord::Erasing() {
  if (!moments_.Erasing()) return;
  gif_.Take(TheDisplay(), FrameKind::EllipsographPosition);
  if (shootPositions_) shots_.Take(TheDisplay().page);
}

void RunRecord::Restart() {
  lesson_ = LessonStatus();
  shots_.Restart();
  if (auto problem = gif_.Restart()) gifFailure_ = *problem;
  beeps_ = 0;
  moments_ = GifMoments();
}

int RunRecord::Finish(const ProgramEnd& end) {
  lesson_.Ended();
  Display& display = TheDisplay();
  shots_.Take(display.page);
  shots_.Wait();
  shots_.DropStale();
  std::string failure = shots_.failure();
  if (failure.empty()) failure = gifFailure_;
  if (auto problem = gif_.Finish(display); problem && failure.empty()) failure = *problem;
  if (!stateFile_.empty()) {
    if (auto problem = WriteStateFile(stateFile_, end, beeps_); problem && failure.empty()) {
      failure = *problem;
    }
  }
  if (end.kind == EndKind::KeysRanOut) {
    std::fputs("vuk: the key script ran out while the program waited for a key\n", stderr);
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "vuk: %s\n", failure.c_str());
    return kExitFailed;
  }
  return ExitStatus(end.kind);
}

int RunToEnd(Host& host, RunRecord& record, Language language) {
  RecordingHost recorded(host, record);
  return record.Finish(RunProgramOn(recorded, language));
}

}  // namespace vuk
