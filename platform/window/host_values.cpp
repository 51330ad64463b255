// The window's values changed in place: the side panel's − and + and a value typed into it,
// the wheel over a value, and the handles A, B and P dragged over the page, all by the
// mouse (typing once a value is clicked). A change the program would refuse is said in the
// panel with its answer; one it takes is thrown (LessonValueChanged) for the run to make
// the new lesson at the same moment. While a value is typed the keys are the panel's;
// otherwise the lesson's keyboard is left as it is. The page and values shown as a gesture
// (a click, a drag, wheel notches in a row) begins are kept, and drawn faintly over the new
// page and said in the panel while comparing is on.
#include <algorithm>

#include "platform/common/play/what_if.h"
#include "platform/window/host.h"

namespace vuk {
namespace {

// Changes closer together than this are one gesture, compared with what was before it.
constexpr std::uint64_t kGestureMs = 400;

}  // namespace

void WindowScreen::ToOutput(int& x, int& y) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer(), &ow, &oh);
  x = x * ow / std::max(ww, 1);
  y = y * oh / std::max(wh, 1);
}

void WindowScreen::ShowValues(const SDL_Rect& page) {
  pageShown_ = page;
  if (player_ == nullptr || player_->current() >= player_->moments().size()) return;
  // (While the run goes silently to its moment the shared state is not the moment's.)
  if (!player_->silent()) {
    values_.Show(ReadValuesAt(player_->moments(), player_->current(), typedLesson_));
  }
  panel_.Set("values", values_.Controls(handlesShown_, options_.language));
  panel_.Set("values-compare", values_.CompareButton(options_.language));
  panel_.Set("values-said", values_.Said(options_.language));
  if (values_.comparing() && compared_.kept()) {
    compared_.Draw(renderer(), page, shown_, colours_);
  }
  if (!handlesShown_) return;
  if (const std::optional<RodHandles> handles = HandlesOf(values_.values())) {
    DrawHandles(renderer(), page, *handles, held_);
  }
}

void WindowScreen::Ask(const ValueAsked& asked) {
  if (player_ == nullptr || player_->current() >= player_->moments().size()) return;
  if (player_->silent()) {
    // The run is still going to its moment (the played host looks at the user meanwhile):
    // the change waits until it stands there, the latest one winning.
    asked_ = asked;
    return;
  }
  const ValuesAt& values = values_.values();
  const std::optional<float> rod = values.apReached ? values.rodLength : std::nullopt;
  const WhatIfRefusal refusal =
      RefusalOf(player_->moments(), player_->current(), asked.entry, asked.text, rod);
  if (refusal != WhatIfRefusal::None) {
    Refused(asked, refusal);
    ShowLastFrame();
    return;
  }
  values_.ClearRefusal();
  const std::uint64_t now = SDL_GetTicks64();
  if (!compared_.kept() || now - lastChange_ > kGestureMs) {
    values_.KeepBefore();
    compared_.Keep(shown_);
  }
  lastChange_ = now;
  throw LessonValueChanged{asked};
}

void WindowScreen::LessonChanged(std::optional<LessonValues> lesson,
                                 std::vector<Moment> moments) {
  typedLesson_ = std::move(lesson);
  bar_.Foresee(std::move(moments));
  titled_ = {};  // the same place, other numbers
}

void WindowScreen::AskWhatWaited() {
  if (!asked_ || player_ == nullptr || player_->silent()) return;
  const ValueAsked asked = *asked_;
  asked_.reset();
  Ask(asked);
}

void WindowScreen::Refused(const ValueAsked& asked, WhatIfRefusal refusal) {
  values_.Refused(asked.entry, asked.text, refusal, options_.language);
}

bool WindowScreen::HandleValueEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      if (!values_.typing()) return false;
      values_.Type(event.text.text);
      ShowLastFrame();
      return true;
    case SDL_KEYDOWN: {
      if (!values_.typing()) return false;
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (const std::optional<ValueAsked> asked = values_.Enter()) {
            ShowLastFrame();
            Ask(*asked);
          }
          break;
        case SDLK_ESCAPE: values_.Leave(); ShowLastFrame(); break;
        case SDLK_BACKSPACE: values_.Backspace(); ShowLastFrame(); break;
        default: break;  // every other key is the panel's too while it is typed into
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      int x = event.button.x, y = event.button.y;
      ToOutput(x, y);
      if (const std::optional<int> id = panel_.Hit(x, y)) {
        std::optional<ValueAsked> asked;
        if (values_.Pressed(*id, asked, handlesShown_)) {
          ShowLastFrame();
          if (asked) Ask(*asked);
          return true;
        }
      }
      if (values_.typing()) {  // a click elsewhere leaves the value typed
        values_.Leave();
        ShowLastFrame();
      }
      if (!handlesShown_) return false;
      // The bar's controls, where it is shown, come before a handle under it.
      if (bar_.drawn()) {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer(), &ow, &oh);
        const BarLayout layout = LayOutBar(
            ow, oh, player_ != nullptr ? bar_.LabelChars(*player_, options_.language) : kMinLabelChars);
        if (HitBar(layout, x, y) != BarPart::None) return false;
      }
      const std::optional<RodHandles> handles = HandlesOf(values_.values());
      if (!handles) return false;
      held_ = HandleAt(*handles, pageShown_, x, y);
      if (!held_) return false;
      ShowLastFrame();
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (!held_) return false;
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {  // let go where no release came
        held_.reset();
        ShowLastFrame();
        return false;
      }
      // The latest place wins: the motions queued behind this one are taken with it, so that
      // a fast drag makes one lesson for all of them.
      SDL_Event last = event;
      SDL_PumpEvents();
      SDL_Event next;
      while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
             next.type == SDL_MOUSEMOTION) {
        SDL_PeepEvents(&last, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
      }
      const std::optional<RodHandles> handles = HandlesOf(values_.values());
      if (!handles) return true;
      int x = last.motion.x, y = last.motion.y;
      ToOutput(x, y);
      const ValueAsked asked = HandleValue(*held_, *handles, PageAt(pageShown_, x, y));
      if (asked.text != values_.values().texts[static_cast<std::size_t>(asked.entry)]) {
        Ask(asked);
      }
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !held_) return false;
      held_.reset();
      ShowLastFrame();
      return true;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      ToOutput(x, y);
      const std::optional<int> id = panel_.Hit(x, y);
      if (!id || !ValuePanel::IsValueControl(*id)) return false;
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                          : event.wheel.y;
      if (const std::optional<ValueAsked> asked = values_.Wheel(*id, notches)) Ask(*asked);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vuk
