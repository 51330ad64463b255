#include "platform/window/presenter_keys.h"

namespace vuk {
namespace {

struct RemoteKey {
  SDL_Keycode key;
  bool shift;  // with Shift (and only then)
  RemoteAction action;
};

constexpr RemoteKey kRemoteKeys[] = {
    {SDLK_PAGEUP, false, RemoteAction::Back},
    {SDLK_LEFT, false, RemoteAction::Back},
    {SDLK_F5, true, RemoteAction::Back},  // "from the current slide" on some remotes
    {SDLK_PAGEDOWN, false, RemoteAction::Forward},
    {SDLK_RIGHT, false, RemoteAction::Forward},
    {SDLK_SPACE, false, RemoteAction::Forward},
    {SDLK_F5, false, RemoteAction::Restart},
    {SDLK_b, false, RemoteAction::Black},
    {SDLK_PERIOD, false, RemoteAction::Black},
};

}  // namespace

std::optional<RemoteAction> RemoteActionOf(const SDL_Keysym& keysym) {
  if ((keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  for (const RemoteKey& remote : kRemoteKeys) {
    if (remote.key == keysym.sym && remote.shift == shift) return remote.action;
  }
  return std::nullopt;
}

}  // namespace vuk
