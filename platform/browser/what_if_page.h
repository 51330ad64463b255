// The web page's "what if": a value of the lesson changed in place on the page (a slider, a
// field, a handle dragged on the entered rod), taken by the host at its waits, and the new
// lesson shown at the same moment (platform/common/play/what_if.h); during a sweep, the drawn
// rod's end dragged along its path to a position (platform/common/play/sweep_drag.h); a
// lesson opened at a moment of the page's address (?at=). The page's side is what_if.js.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/keys/entry.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/played_host.h"

namespace vuk {

class BrowserHost;

// Thrown through the core by the host's wait when the page changed a value: the run is
// thrown away and the new lesson started at the same moment (ChangeLesson). It carries what
// the run knew; nothing is run while the program's own run is on.
struct LessonChanged {
  Entry entry = Entry::YA;
  std::string text;                     // the value as typed
  std::vector<ScriptedKey> keysSoFar;   // the path up to the moment the run was at
  std::optional<LessonValues> address;  // the lesson of the page's address, if any
  std::vector<Moment> moments;          // the player's
  std::size_t at = 0;                   // the moment the run was at
};

// The new lesson of `change`, started on `host` at the same moment, paused there; a change
// that cannot be made (refused when the lesson is run again) is said on the page and the
// lesson as it was goes on from the same moment.
void ChangeLesson(BrowserHost& host, const LessonChanged& change, Language language);

// Where the page's hand has dragged the sweep's drawn end since the last look: the position
// nearest it gone to, as the timeline goes, by a control into `inputs`.
void TakeSweepDrag(const Player& player, PlayerInputs& inputs);

// The lesson of the page's address (values or a key script) started at the moment its
// ?at= names, paused there; false when the address names none, or one the lesson never
// meets (said on the page: the lesson then starts from its beginning).
bool StartAtAddressMoment(BrowserHost& host, const std::vector<ScriptedKey>& script,
                          const std::optional<LessonValues>& values, Language language);

}  // namespace vuk
