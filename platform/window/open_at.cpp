// The window opened at a moment (vuk --at): the lesson's keys learnt by the player, the run
// silent up to the moment and paused there, the rest of a lesson by its values typed as its
// entries come.
#include "platform/window/open_at.h"

#include <utility>

#include "platform/common/play/lesson_values_at.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/replay.h"

namespace vuk {

void OpenPlayerAt(Player& player, std::optional<LessonValues>& typed,
                  std::vector<ScriptedKey> keys, std::size_t moment, Language language) {
  Learn(player, std::move(keys), language);
  const std::vector<Moment>& moments = player.moments();
  if (typed && moment < moments.size()) {
    // The entries begun by the moment are the kept keys'; the lesson types only the later ones.
    for (std::size_t e = 0; e < typed->values.size(); ++e) {
      if (EntryBegun(moments, moment, static_cast<Entry>(e))) typed->values[e].reset();
    }
  }
  player.Restart();
  player.StartRun();  // from the first moment, so that even the last is gone to
  player.GoTo(moment);
  if (player.play() == PlayState::Playing) player.SetPlay(PlayState::Paused);
  // The played host starts the run the player goes to the moment in.
}

}  // namespace vuk
