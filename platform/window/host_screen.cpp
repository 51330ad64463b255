// The window's additions around the page: full screen on F11, a presenter's remote and
// its black screen, and the side panel of guidance. None of them reaches the page, the shots,
// the GIF or the run's state; the remote's keys are taken only where no entry is typed.
#include <algorithm>

#include "platform/window/host.h"
#include "platform/window/presenter_keys.h"
#include "platform/window/view.h"

namespace vuk {
namespace {

bool IsModifier(SDL_Keycode key) { return key >= SDLK_LCTRL && key <= SDLK_RGUI; }

}  // namespace

bool WindowScreen::RemoteTakes() const {
  return options_.presenter && player_ != nullptr && !player_->silent() &&
         lesson_.point().stage != Stage::Entry;
}

bool WindowScreen::HandleScreenKey(const SDL_Event& event, PlayerInputs& inputs) {
  if (event.type == SDL_TEXTINPUT) {
    const bool drop = dropText_;
    dropText_ = false;
    return drop;
  }
  if (event.type != SDL_KEYDOWN) return false;
  dropText_ = false;
  const SDL_Keysym& keysym = event.key.keysym;
  if (IsModifier(keysym.sym)) return false;
  if (black_) {  // the key that ends the black screen does nothing else
    black_ = false;
    dropText_ = true;
    ShowLastFrame();
    return true;
  }
  // F11 is the desktop's key for full screen: never a key of the lesson's.
  if (keysym.sym == SDLK_F11 && (keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT)) == 0) {
    fullscreen_.Toggle(window());
    ShowLastFrame();
    return true;
  }
  if (!RemoteTakes()) return false;
  const std::optional<RemoteAction> action = RemoteActionOf(keysym);
  if (!action) return false;
  // The held end has no moment on: a remote's forward closes it, as any other key does.
  if (*action == RemoteAction::Forward && lesson_.point().held) return false;
  dropText_ = true;  // Space, b and . come as text too
  switch (*action) {
    case RemoteAction::Back: inputs.Control(PlayerControl::Back); break;
    case RemoteAction::Forward: inputs.Control(PlayerControl::Forward); break;
    case RemoteAction::Restart: inputs.Control(PlayerControl::Restart); break;
    case RemoteAction::Black:
      black_ = true;
      ShowLastFrame();
      break;
  }
  return true;
}

void WindowScreen::DrawAround(int w, int h, const ViewRect& page) {
  const bool band = IsFullscreen(window()) && atWait_ && !bar_.Visible(SDL_GetTicks64());
  panel_.Draw(renderer(), w, h, page, band);
}

void WindowScreen::PanelChanged() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer(), &w, &h);
  const bool sharp = options_.sharp || fixedScale_ > 0;
  const PageView view = sharp ? SharpView(w, h, fixedScale_) : FilledView(w, h);
  const PanelLayout layout = panel_.LayOut(w, h, view.rect, IsFullscreen(window()) && atWait_);
  if (!layout.texts.empty()) ShowLastFrame();
}

void WindowScreen::WaitBegins(KeyWait) {
  const bool was = atWait_;
  atWait_ = true;
  if (!was && IsFullscreen(window())) PanelChanged();
  ShowWhereTheLessonIs(true);
}

}  // namespace vuk
