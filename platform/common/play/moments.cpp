#include "platform/common/play/moments.h"

#include "platform/common/play/host_words.h"

namespace vuk {

void MomentCounter::SweepAt(SweepKind sweep, int position, int positions) {
  lesson_.SweepAt(sweep, position, positions);
  rodComing_ = lesson_.InEllipsograph();
}

Moment MomentCounter::Make(MomentKind kind) {
  ++count_;
  return {kind, lesson_.point(), keysTaken_};
}

Moment MomentCounter::AtWait(KeyWait why) {
  lesson_.AtWait(why);
  return Make(why == KeyWait::SingleKey ? MomentKind::SingleKeyWait : MomentKind::EntryKey);
}

std::optional<Moment> MomentCounter::Erasing() {
  if (!rodComing_) return std::nullopt;
  rodComing_ = false;
  return Make(MomentKind::EllipsographPosition);
}

Moment MomentCounter::Ended() {
  lesson_.Ended();
  rodComing_ = false;
  return Make(MomentKind::End);
}

Phase PhaseOf(const Moment& moment) {
  const LessonPoint& point = moment.point;
  switch (point.stage) {
    case Stage::Starting:
    case Stage::Introduction:
      return Phase::Introduction;
    case Stage::Entry:
      return static_cast<Phase>(static_cast<int>(Phase::YA) + static_cast<int>(point.entry));
    case Stage::Sweep:
      return static_cast<Phase>(static_cast<int>(Phase::FixedCentrode) +
                                static_cast<int>(point.sweep));
    case Stage::ErrorStop:
    case Stage::End:
      break;
  }
  return Phase::End;
}

namespace {

// The name of a moment's phase: its sweep's, its entry's, "introduzione", "errore", "fine".
std::string PhaseLabel(const LessonPoint& point, Language language) {
  const HostWords& words = WordsOf(language);
  switch (point.stage) {
    case Stage::Starting:
    case Stage::Introduction:
      return words.introduction;
    case Stage::Entry: {
      static constexpr const char* kNames[] = {"YA", "XB", "STEP", "AP"};
      return kNames[static_cast<int>(point.entry)];
    }
    case Stage::Sweep:
      return words.sweeps[static_cast<int>(point.sweep)];
    case Stage::ErrorStop:
      return words.errorStop;
    case Stage::End:
      break;
  }
  return words.end;
}

}  // namespace

std::string MomentText(const Moment& moment, Language language) {
  const LessonPoint& point = moment.point;
  std::string text = PhaseLabel(point, language);
  if (point.stage != Stage::Sweep) return text;
  text += ' ' + std::to_string(point.position);
  if (point.positions > 0) {
    text += std::string(" ") + WordsOf(language).of + " ";
    text += std::to_string(point.positions);
  }
  return text;
}

std::vector<TimelineMark> TimelineMarks(const std::vector<Moment>& moments, Language language) {
  std::vector<TimelineMark> marks;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const Phase phase = PhaseOf(moments[i]);
    std::string label = PhaseLabel(moments[i].point, language);
    if (!marks.empty() && marks.back().phase == phase && marks.back().label == label) continue;
    marks.push_back({i, phase, std::move(label), moments[i].point.positions});
  }
  return marks;
}

}  // namespace vuk
