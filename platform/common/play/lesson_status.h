// Where the user is in the lesson, followed from the host's calls (its key waits, the start
// of an entry, a sweep's position, the error stop's pause, the end), and the short line that
// says it outside the page, in the words of a language (host_words.h).
#pragma once

#include <string>

#include "demo/lesson_texts.h"
#include "display/host.h"
#include "platform/common/keys/entry.h"

namespace vuk {

// The moments of a run, in the order a run meets them.
enum class Stage {
  Starting,      // before the introduction's key wait
  Introduction,  // the introduction's key wait
  Entry,         // a number is being typed: `entry`
  Sweep,         // a sweep is at `position` of `positions`
  ErrorStop,     // the error stop's key wait
  End,           // the program has ended
};

struct LessonPoint {
  Stage stage = Stage::Starting;
  Entry entry = Entry::YA;                     // for Stage::Entry
  SweepKind sweep = SweepKind::FixedCentrode;  // for Stage::Sweep
  int position = 0;                            // for Stage::Sweep: from 1
  int positions = 0;                           // for Stage::Sweep: 0 when not counted
  bool held = false;                           // for Stage::End: the window waits for a key
  bool operator==(const LessonPoint&) const = default;
};

class LessonStatus {
 public:
  // Host::EntryBegins.
  void EntryBegins();
  // Host::SweepAt.
  void SweepAt(SweepKind sweep, int position, int positions) {
    point_ = {Stage::Sweep, {}, sweep, position, positions};
  }
  // Host::Pause: only the error stop pauses, right before its key wait.
  void Pausing() { errorStopComing_ = true; }
  // Host::WaitKey, as it begins.
  void AtWait(KeyWait why);
  // The program has ended.
  void Ended() { point_ = {Stage::End}; }
  // The window keeps the last picture until a key (--hold).
  void Holding() { point_ = {Stage::End, {}, {}, 0, 0, true}; }

  const LessonPoint& point() const { return point_; }
  bool InEllipsograph() const {
    return point_.stage == Stage::Sweep && point_.sweep == SweepKind::Ellipsograph;
  }

 private:
  LessonPoint point_;
  int entriesBegun_ = 0;
  bool errorStopComing_ = false;
};

// The line for `point`: "vuk · base 12/126 · un tasto per proseguire",
// "vuk · YA: type the number and press Enter", "vuk" before the introduction.
std::string LessonText(const LessonPoint& point, Language language);

}  // namespace vuk
