// The names by which the host's values cross to the page's scripts and back: where the
// lesson is (Stage, Entry, SweepKind), a key script's fault, the kind of the moment the
// player is at, and the player's controls the page hands back. By name, not by number, so
// that a value added or reordered on one side cannot quietly mean another on the other.
#pragma once

#include <string_view>

#include "display/host.h"
#include "platform/common/keys/entry.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/player.h"

namespace vuk {

// The page's name of each value (page_telling.js, page_words.js, player.js use them).
const char* PageName(Stage stage);
const char* PageName(Entry entry);
const char* PageName(SweepKind sweep);
const char* PageName(ScriptFault fault);
const char* PageName(MomentKind kind);
const char* PageName(PlayerControl control);  // None: ""

// The control the page names; None for "" and for a name of no control.
PlayerControl PlayerControlNamed(std::string_view name);

}  // namespace vuk
