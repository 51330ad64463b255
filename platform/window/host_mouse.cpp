// The window's mouse and media keys as the player's controls: the bar's buttons, the
// timeline held and dragged, the wheel, the side buttons, a double click for full screen and
// the right button for the true path of P, and a sweep's drawn end dragged along its path
// (sweep_drag_mouse.h). None of them is a key the program reads.
#include <algorithm>
#include <cstdlib>

#include "platform/window/host.h"
#include "platform/window/sweep_drag_mouse.h"

namespace vuk {

bool WindowScreen::HandlePlayerEvent(const SDL_Event& event, PlayerInputs& inputs) {
  const auto control = [&inputs](PlayerControl c, int argument = 0) {
    inputs.Control(c, argument);
  };
  const std::size_t known = player_ != nullptr ? bar_.Span(*player_) : 0;
  // The mouse in the window's coordinates; the bar in the output's device pixels.
  const auto toOutput = [this](int& x, int& y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer(), &ow, &oh);
    x = x * ow / std::max(ww, 1);
    y = y * oh / std::max(wh, 1);
    return LayOutBar(ow, oh, player_ != nullptr ? bar_.LabelChars(*player_, options_.language)
                                                : kMinLabelChars);
  };
  // An output point on the page, as ShowLastFrame puts the page.
  const auto onPage = [this](int x, int y) {
    int w = kPageWidth, h = kPageHeight;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    const bool sharp = options_.sharp || fixedScale_ > 0;
    return PagePointOf((sharp ? SharpView(w, h, fixedScale_) : FilledView(w, h)).rect, x, y);
  };
  const std::uint64_t now = SDL_GetTicks64();
  if (HandleValueEvent(event)) return true;  // host_values.cpp
  if (HandleScreenKey(event, inputs)) return true;
  switch (event.type) {
    case SDL_KEYDOWN:
      // The media keys: no key the program reads.
      switch (event.key.keysym.sym) {
        case SDLK_AUDIOPLAY: control(PlayerControl::Play); return true;
        case SDLK_AUDIOPREV: control(PlayerControl::Back); return true;
        case SDLK_AUDIONEXT: control(PlayerControl::Forward); return true;
        default: return false;
      }
    case SDL_MOUSEMOTION: {
      if (event.motion.xrel == 0 && event.motion.yrel == 0) return true;
      const bool wasShown = bar_.drawn();
      bar_.Touched(now);
      int x = event.motion.x, y = event.motion.y;
      const BarLayout layout = toOutput(x, y);
      bar_.Hovered(y >= layout.bar.y);
      if (draggingEnd_ && player_ != nullptr) {
        if (const auto moment = DraggedEndMoment(*player_, onPage(x, y))) {
          control(PlayerControl::GoTo, static_cast<int>(*moment));
        }
      } else if (dragging_) {
        control(PlayerControl::GoTo, static_cast<int>(TimelineMoment(layout, x, known)));
      } else if (!wasShown) {
        ShowLastFrame();
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button == SDL_BUTTON_X1) control(PlayerControl::Back);
      if (event.button.button == SDL_BUTTON_X2) control(PlayerControl::Forward);
      if (event.button.button == SDL_BUTTON_RIGHT) {
        // The right button shows or hides the true path of P (the bar's buttons are the
        // left one's).
        showTruePath_ = !showTruePath_;
        bar_.Touched(now);  // as any press, it keeps the bar shown
        titled_ = {};
        ShowWhereTheLessonIs(true);
        ShowLastFrame();
      }
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const bool wasShown = bar_.drawn();
      bar_.Touched(now);
      int x = event.button.x, y = event.button.y;
      const BarLayout layout = toOutput(x, y);
      // A double click on the page (each second click of a run of them, as clicks come
      // quickly at one place).
      if (event.button.clicks % 2 == 0 && HitBar(layout, x, y) == BarPart::None) {
        fullscreen_.Toggle(window());
        return true;
      }
      // The drawn end of a sweep, taken where the bar is not: dragged, the lesson follows it.
      if (player_ != nullptr && HitBar(layout, x, y) == BarPart::None &&
          OnDrawnEnd(*player_, onPage(x, y))) {
        draggingEnd_ = true;
        inputs.Drag(true);
        return true;
      }
      if (!wasShown) {  // the first press shows the bar; the next ones are its
        ShowLastFrame();
        return true;
      }
      switch (HitBar(layout, x, y)) {
        case BarPart::Restart: control(PlayerControl::Restart); break;
        case BarPart::Back: control(PlayerControl::Back); break;
        case BarPart::Play: control(PlayerControl::Play); break;
        case BarPart::Forward: control(PlayerControl::Forward); break;
        case BarPart::Slower:
          if (player_ != nullptr) control(PlayerControl::Speed, player_->speed() - 1);
          break;
        case BarPart::Faster:
          if (player_ != nullptr) control(PlayerControl::Speed, player_->speed() + 1);
          break;
        case BarPart::Timeline:
          // Held, the timeline shows each moment the thumb passes, and play waits.
          dragging_ = true;
          inputs.Drag(true);
          control(PlayerControl::GoTo, static_cast<int>(TimelineMoment(layout, x, known)));
          break;
        case BarPart::Bar:
        case BarPart::None:
          break;
      }
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && (dragging_ || draggingEnd_)) {
        dragging_ = false;
        draggingEnd_ = false;
        inputs.Drag(false);
      }
      return true;
    case SDL_MOUSEWHEEL: {
      const int y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                    : event.wheel.y;
      for (int i = 0; i < std::abs(y); ++i) {
        control(y > 0 ? PlayerControl::Back : PlayerControl::Forward);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vuk
