// The window opened at a moment (vuk --at): the lesson's keys learnt by the player, the run
// silent up to the moment and paused there, the rest of a lesson by its values typed as its
// entries come.
#include "platform/common/play/moments.h"
#include "platform/common/play/replay.h"
#include "platform/window/host.h"

namespace vuk {

void WindowHost::StartAt(std::vector<ScriptedKey> keys, std::optional<LessonValues> typed,
                         std::size_t moment) {
  Learn(player_, std::move(keys), options_.language);
  const std::vector<Moment>& moments = player_.moments();
  if (typed && !moments.empty()) {
    // The entries begun by the moment are the kept keys'; the lesson types only the later ones.
    for (int e = 0; e < 4; ++e) {
      const Phase phase = static_cast<Phase>(static_cast<int>(Phase::YA) + e);
      for (std::size_t i = 0; i <= moment && i < moments.size(); ++i) {
        if (PhaseOf(moments[i]) == phase) typed->values[e].reset();
      }
    }
  }
  keyboard_ = ScriptedKeyboard(
      {}, typed ? std::optional<LessonTyping>(LessonTyping(std::move(*typed), false))
                : std::nullopt);
  scriptKeys_ = 0;  // the keys after the moment are not the user's to have used
  player_.Restart();
  player_.StartRun();  // from the first moment, so that even the last is gone to
  player_.GoTo(moment);
  if (player_.play() == PlayState::Playing) player_.SetPlay(PlayState::Paused);
  player_.StartRun();
}

}  // namespace vuk
