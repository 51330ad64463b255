// The window opened at a moment (vuk --at): the player the played host starts with.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/player.h"

namespace vuk {

// `player` learns the lesson of `keys` and is made to go to `moment` silently and stay
// there (play, under --auto, paused) from the run the played host starts; `typed`, a lesson
// by its values, keeps only the entries that come after the moment (the kept keys type
// those begun by it).
void OpenPlayerAt(Player& player, std::optional<LessonValues>& typed,
                  std::vector<ScriptedKey> keys, std::size_t moment, Language language);

}  // namespace vuk
