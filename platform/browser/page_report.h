// What the web page says outside the canvas while a run goes on: the status line (where the
// user is in the lesson), the text mirror of the page's rows for screen readers and the
// numbers of the moment, each handed to the page's script only when it changes.
#pragma once

#include <array>
#include <string>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/recording_host.h"

namespace vuk {

// The language of the page's own words (page_words.js), which its status line speaks too.
Language PageLanguage();

class PageReport final : public RunObserver {
 public:
  // A run starts: the status line from its beginning, the mirror emptied.
  void Start();
  void EntryBegins() override;
  void SweepAt(SweepKind sweep, int position, int positions) override;
  void Pausing() override;
  // A wait begins: the status line and the mirror follow it and the page as it stands.
  void AtWait(KeyWait why) override;
  // The run has ended on `page` (held: the page waits for a key first).
  void Ended(const Page& page, bool held);
  // While the player replays a run silently the lesson is followed but nothing is said;
  // Speak says where it stands on `page` once the player shows it again.
  void Quiet(bool quiet) { quiet_ = quiet; }
  void Speak(const Page& page);

  const LessonStatus& lesson() const { return lesson_; }

 private:
  void SayLesson();
  void Mirror(const Page& page);
  // The numbers of the moment; `wait`: the page waits here, and a screen reader hears them.
  void SayNumbers(bool wait);

  LessonStatus lesson_;
  bool ended_ = false;
  bool held_ = false;  // the end waits for a key
  bool quiet_ = false;
  std::string said_;
  std::array<std::string, kRows> mirrored_;
  std::string numbersSaid_;
  bool numbersAtWait_ = false;  // what the last call that says the numbers said of the wait
  std::string motionSaid_;  // the overlay of the moment, as the page's layer last had it
};

}  // namespace vuk
