// The player's runs without a screen, on the played host over a screen that shows nothing:
// learning the moments and keys of a key script, and going to a moment by a fresh silent
// run. Tests, benchmarks and the web page's lesson link
// (whose whole lesson the timeline shows from the start) use them.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/common/keys/lesson.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/common/play/played_host.h"
#include "platform/common/play/player.h"

namespace vuk {

// A screen that shows nothing and takes no time: the user never does anything, so a wait the
// keys do not answer ends the run as a played-out key script does (EndKind::KeysRanOut).
// The played host over it is a silent run of the program by the one player's rules.
class SilentScreen : public Screen {
 public:
  void Show() override {}
  bool ShowForFrame(Clock::time_point, PlayerInputs&) override { return true; }
  void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs&) override {
    if (!until) throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  void Pause(Clock::duration, PlayerInputs&) override {}
  void Beep() override {}
};

// The lesson's texts are in `language` in all of these.
//
// The player keeps every key `script` presses in a run and knows its every moment; it then
// stands at the run's last moment (the end, or the wait the script ran out at).
void Learn(Player& player, std::vector<ScriptedKey> script,
           Language language = Language::Italian);

// The moments a run of `script` and `lesson` would meet, learned ahead by a silent run with
// the lesson answering the single-key waits the script leaves (as headless): the whole
// lesson for a window's timeline from the start. The run stops where neither has a key.
// The page is left as it was.
std::vector<Moment> ForeseeMoments(std::vector<ScriptedKey> script,
                                   const std::optional<LessonValues>& lesson,
                                   Language language = Language::Italian);

// A fresh run on the kept keys, silent up to `moment` (of those known); the page is left as
// it stands at that moment.
void ShowMoment(Player& player, std::size_t moment, Language language = Language::Italian);

}  // namespace vuk
