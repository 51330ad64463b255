// The moments of a run: each single-key wait, each key of an entry, each ellipsograph
// position (its rod drawn) and the end, in the order the run meets them, each with where the
// lesson is and how many keys the run had taken before it. A host's player goes to a moment
// by running the program again on the keys taken up to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "platform/common/play/lesson_status.h"

namespace vuk {

enum class MomentKind { SingleKeyWait, EntryKey, EllipsographPosition, End };

struct Moment {
  MomentKind kind = MomentKind::SingleKeyWait;
  LessonPoint point;          // the phase and position
  std::size_t keysTaken = 0;  // keys the run had taken before it
  bool operator==(const Moment&) const = default;
};

// Follows one run through the host's calls (the hooks the title follows too) and says when a
// moment comes. Each call that can be a moment gives it.
class MomentCounter {
 public:
  void EntryBegins() { lesson_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions);
  void Pausing() { lesson_.Pausing(); }
  // Host::WaitKey as it begins: every wait is a moment.
  Moment AtWait(KeyWait why);
  // Host::Erasing: the first erasure of an ellipsograph position is its rod's, and the page
  // before it, the rod drawn, is the position's moment.
  std::optional<Moment> Erasing();
  // The run took a key (at a wait, or by a look at the keyboard).
  void KeyTaken() { ++keysTaken_; }
  Moment Ended();

  // The moments so far: the index of the next one.
  std::size_t count() const { return count_; }
  std::size_t keysTaken() const { return keysTaken_; }
  const LessonStatus& lesson() const { return lesson_; }

 private:
  Moment Make(MomentKind kind);

  LessonStatus lesson_;
  std::size_t keysTaken_ = 0;
  std::size_t count_ = 0;
  bool rodComing_ = false;  // an ellipsograph position whose moment has not come yet
};

// The phases a timeline marks, in the order of the lesson.
enum class Phase { Introduction, YA, XB, STEP, AP, FixedCentrode, MovingCentrode, Ellipsograph,
                   End };
Phase PhaseOf(const Moment& moment);

// What a timeline says of a moment, in the page's language: "base 12 di 126",
// "introduzione", "YA", "Ellissografo 7 di 126", "fine"; English "fixed centrode 12 of 126".
std::string MomentText(const Moment& moment, Language language);

// A phase of the timeline: its first moment, what it is called ("base", "YA", "fine") and,
// for a sweep, its number of positions (0 when not counted), each of its moments one.
struct TimelineMark {
  std::size_t start = 0;
  Phase phase = Phase::Introduction;
  std::string label;
  int positions = 0;
  bool operator==(const TimelineMark&) const = default;
};
std::vector<TimelineMark> TimelineMarks(const std::vector<Moment>& moments, Language language);

}  // namespace vuk
