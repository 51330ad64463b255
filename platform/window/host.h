// The SDL2 window: the page in a window on the screen chosen, filling it (or at a
// whole-number scale with --sharp), its title saying where the user is in the lesson, keys
// from the keyboard, the beep, the frames shown when the played host's pacer says; the
// lesson player by the mouse (its bar, the wheel, the side buttons) and the keyboard's media
// keys, which the program never reads; around the page (host_screen.cpp) F11 for full
// screen, a presenter's remote with --presenter and the side panel of guidance (panel.h);
// the lesson's values changed in place from the panel or by the handles over the page
// (host_values.cpp), each change thrown as LessonValueChanged for the run to make anew, the
// picture before it kept to be compared with.
// The key script, --auto, the player's rules and the pacing are the played host's; shots,
// the GIF and the state file the run record's, which follows the run through a
// RecordingHost; the title reads where the lesson is from its status.
//
// Does not support: the preedit text of input methods, moving to another screen's scale
// when the window is dragged there (the page fills whatever the window's size is).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/played_host.h"
#include "platform/window/compare_layer.h"
#include "platform/window/display_loss.h"
#include "platform/window/events.h"
#include "platform/window/fullscreen.h"
#include "platform/window/handles.h"
#include "platform/window/keys.h"
#include "platform/window/page_fill.h"
#include "platform/window/panel.h"
#include "platform/window/player_bar.h"
#include "platform/window/signals.h"
#include "platform/window/sound.h"
#include "platform/window/value_panel.h"

namespace vuk {

struct WindowOptions {
  int scale = 0;  // whole-number scale of the page; 0 picks the largest that fits the screen
  bool fullscreen = false;  // with a scale given, the page at that scale, letterboxed
  bool hold = false;  // the end waits for a key or the window's close
  // --auto: a single-key wait presses a key itself after this many seconds; nothing: never.
  std::optional<double> autoSeconds;
  bool sharp = false;       // whole-number scales only, letterboxed, instead of the fill
  bool velocities = false;  // the overlays over the page: the velocities from the centre,
  bool rolling = false;     // the rolling centrode,
  bool boldTraces = false;  // the traces' points as discs
  int screen = 0;           // the screen, from 1; 0: the one under the mouse, else the first
  Language language = Language::Italian;  // of the title, the lesson's
  bool presenter = false;  // a presenter's remote steps the player (presenter_keys.h)
  bool handles = false;    // the handles A, B and P over the page from the start
};

// Thrown by a call of the host when the user changed one of the lesson's values (the panel,
// a handle) and the program would take it: the run is made anew with that value, at the
// same moment (what_if.h).
struct LessonValueChanged {
  ValueAsked asked;
};

// Thrown by the constructor when no window can be opened; `reason` is SDL's.
struct WindowUnavailable {
  std::string reason;
};

// Thrown by the constructor when the screen asked for is not there; `line` lists those that
// are.
struct ScreenNotThere {
  std::string line;
};

// Thrown by a call of the host once SIGINT or SIGTERM has come. The run then ends with the
// window closed, and the process ends by the same signal.
struct WindowInterrupted {
  int signal;
};

// The window as the played host's screen. The played host (platform/common/play/played_host.h)
// runs the lesson and its player; this shows the page, reads the keyboard, the mouse and the
// media keys into its queue, beeps, and says where the lesson is in the title and the bar.
class WindowScreen final : public Screen {
 public:
  // `lesson` is followed by the run's observer; the title says it.
  WindowScreen(const WindowOptions& options, LessonStatus& lesson);
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;
  ~WindowScreen() override;  // closes the window

  // The player the bar shows and controls.
  void Attach(const Player& player) { player_ = &player; }
  // The lesson by its values the run types, if it is one (the values not typed yet).
  void Typing(std::optional<LessonValues> lesson) { typedLesson_ = std::move(lesson); }
  const std::optional<LessonValues>& typedLesson() const { return typedLesson_; }
  // The lesson was made anew with a changed value (`lesson` it types, `moments` its whole
  // run): the timeline spans them, and the title and panel say the new lesson's numbers.
  void LessonChanged(std::optional<LessonValues> lesson, std::vector<Moment> moments);
  // A change the rerun refused, said in the panel when it is next drawn.
  void Refused(const ValueAsked& asked, WhatIfRefusal refusal);
  // The moments of the whole lesson, learned ahead (ForeseeMoments): the timeline spans them.
  void Foresee(std::vector<Moment> moments) { bar_.Foresee(std::move(moments)); }
  // Whether the window was closed (the run cut short by its user, or the hold ended so).
  bool closed() const { return closed_; }

  // Every call below may throw ProgramEnd (the window was closed: a normal end) or
  // WindowInterrupted.
  int FramesPerSecond() const override { return hz_; }
  void Show() override;
  bool ShowForFrame(Clock::time_point due, PlayerInputs& inputs) override;
  void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) override;
  void Beep() override { beeper_.Beep(); }
  void WaitBegins(KeyWait) override;
  void WaitEnds() override { atWait_ = false; }
  void LessonMoved(bool atOnce) override { ShowWhereTheLessonIs(atOnce); }
  void PositionShown() override { ShowWhereTheLessonIs(false); }
  void PlayerChanged(const Player&) override;
  void Branched() override;
  void HoldBegins() override;

 private:
  struct Sdl;  // SDL's window, renderer and texture, in the order they must go
  SDL_Window* window() const;
  SDL_Renderer* renderer() const;

  void ShowLastFrame();   // the frame shown last, again (after a resize or an expose)
  // The rows [firstRow, endRow) of the page shown last put into the texture, of which only
  // the spans `changed` (one per row) differ when they are given.
  void FillTexture(int firstRow, int endRow,
                   const std::vector<PageFill::Span>* changed = nullptr);
  int OpeningDisplay();   // SDL's index of the screen to open on; may throw ScreenNotThere
  void HandleEvents(PlayerInputs& inputs);  // every event already queued
  void Handle(const SDL_Event& event, PlayerInputs& inputs);
  // The title, when what it says has changed (a sweep's next position: `now`, or when it
  // was told long enough ago).
  void ShowWhereTheLessonIs(bool now);
  // The mouse and the media keys: controls of the player (true when the event was one);
  // host_mouse.cpp.
  bool HandlePlayerEvent(const SDL_Event& event, PlayerInputs& inputs);
  void HideBarWhenDue();
  // The rest is host_screen.cpp's: what the window adds around the page.
  // F11, a presenter's remote (--presenter) and the key that ends its black screen: true
  // when `event` was one of theirs.
  bool HandleScreenKey(const SDL_Event& event, PlayerInputs& inputs);
  // Whether the remote's keys are the player's now: not silent, not in an entry.
  bool RemoteTakes() const;
  // The side panel, and the black screen, over the output of `w` x `h` with the page at
  // `page`; the bar goes over them.
  void DrawAround(int w, int h, const ViewRect& page);
  // The panel's words changed: shown at once when the panel is seen.
  void PanelChanged();
  // The rest is host_values.cpp's: the values changed in place.
  // The panel's value controls, typing into it, the wheel over a value, the handles held
  // and dragged: true when `event` was theirs. May throw LessonValueChanged.
  bool HandleValueEvent(const SDL_Event& event);
  // The values at the moment shown, into the panel's blocks; the page's output rectangle
  // `page` for the handles, drawn over it when shown.
  void ShowValues(const SDL_Rect& page);
  // `asked` thrown for the run, or its refusal said; kept for later while the run is silent.
  void Ask(const ValueAsked& asked);
  // The change kept while the run was silent, asked now that it stands at its moment.
  void AskWhatWaited();
  // The output's pixel under the window's (x, y).
  void ToOutput(int& x, int& y) const;

  WindowOptions options_;
  LessonStatus& lesson_;
  const Player* player_ = nullptr;
  EventWait events_;     // outlives the signal watch, which wakes it
  SignalWatch signals_;  // made before SDL starts: every thread then has the signals blocked
  DisplayLossWatch displayLoss_;  // until SDL has shut down
  std::unique_ptr<Sdl> sdl_;
  Uint32 signalEvent_ = 0;
  std::array<Uint32, 16> colours_{};  // the palette as texture pixels
  std::vector<std::uint8_t> shown_;   // the page's colour numbers as last put on screen
  std::vector<PageFill::Span> changed_ = std::vector<PageFill::Span>(kPageHeight);
  int prescale_ = 1;                  // the page's enlargement by whole numbers
  bool exact_ = true;                 // the texture is the page enlarged by prescale_, else
  PageFill fill_;                     // it is this fill of the page at the screen's size
  int textureW_ = kPageWidth, textureH_ = kPageHeight;
  int fixedScale_ = 0;                // full screen with --scale: the page at this scale
  int hz_ = 60;                       // the display's frame rate
  bool closed_ = false;
  KeyTranslator translator_;
  Beeper beeper_;
  PlayerBar bar_;
  bool dragging_ = false;   // the timeline's thumb is held
  bool draggingEnd_ = false;  // a sweep's drawn end is held (sweep_drag_mouse.h)
  LessonPoint titled_;        // what the title says
  bool titledNumbers_ = false;  // the title has the numbers of a sweep's key wait
  bool showTruePath_ = false;   // the right mouse button shows the true path of P
  std::uint64_t titledAt_ = 0;  // when it was set, in SDL ticks
  Panel panel_;                 // the guidance beside the page
  FullscreenSwitch fullscreen_;
  bool atWait_ = false;    // the program waits for a key
  bool black_ = false;     // the remote's black screen, until the next key
  bool dropText_ = false;  // the text of a key-down taken here goes too
  ValuePanel values_;      // the values changed in place
  std::optional<LessonValues> typedLesson_;
  bool handlesShown_ = false;
  std::optional<HandleName> held_;  // the handle dragged
  std::optional<ValueAsked> asked_;  // a change asked for while the run was silent
  SDL_Rect pageShown_{0, 0, kPageWidth, kPageHeight};  // where the page was drawn last
  CompareLayer compared_;      // the picture before the change, for the compare button
  std::uint64_t lastChange_ = 0;  // when a change was last thrown, in SDL ticks
};

}  // namespace vuk
