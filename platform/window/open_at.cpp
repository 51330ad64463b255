// The window opened at a moment (vuk --at): the lesson's keys learnt by the player, the run
// silent up to the moment and paused there, the rest of a lesson by its values typed as its
// entries come.
#include "platform/window/open_at.h"

#include <utility>

#include "platform/common/play/moments.h"
#include "platform/common/play/replay.h"

namespace vuk {

void OpenPlayerAt(Player& player, std::optional<LessonValues>& typed,
                  std::vector<ScriptedKey> keys, std::size_t moment, Language language) {
  Learn(player, std::move(keys), language);
  const std::vector<Moment>& moments = player.moments();
  if (typed && !moments.empty()) {
    // The entries begun by the moment are the kept keys'; the lesson types only the later ones.
    for (int e = 0; e < 4; ++e) {
      const Phase phase = static_cast<Phase>(static_cast<int>(Phase::YA) + e);
      for (std::size_t i = 0; i <= moment && i < moments.size(); ++i) {
        if (PhaseOf(moments[i]) == phase) typed->values[e].reset();
      }
    }
  }
  player.Restart();
  player.StartRun();  // from the first moment, so that even the last is gone to
  player.GoTo(moment);
  if (player.play() == PlayState::Playing) player.SetPlay(PlayState::Paused);
  // The played host starts the run the player goes to the moment in.
}

}  // namespace vuk
