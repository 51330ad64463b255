// The keys of a presenter's remote (--presenter), in one table: those the remotes sold for
// slides send, each a step of the lesson player. They are taken only where the lesson waits
// for any key or goes by itself (a single-key wait, the ellipsograph, the end); in an entry
// every key types as always, and at the held end forward is a key like any other (it closes
// the window).
#pragma once

#include <SDL.h>

#include <optional>

namespace vuk {

enum class RemoteAction {
  Back,     // one moment back
  Forward,  // one moment on
  Restart,  // to the lesson's start
  Black,    // a black screen until the next key
};

// The action of a key-down on the remote, if it is one of the table's.
std::optional<RemoteAction> RemoteActionOf(const SDL_Keysym& keysym);

}  // namespace vuk
