// The SDL2 window: the page in a window on the screen chosen, filling it (or at a
// whole-number scale with --sharp), its title saying where the user is in the lesson, keys
// from the keyboard, the beep, the frames shown when the played host's pacer says; the
// lesson player by the mouse (its bar, the wheel, the side buttons) and the keyboard's media
// keys, which the program never reads. The key script, --auto, the player's rules and the
// pacing are the played host's; shots, the GIF and the state file the run record's, which
// follows the run through a RecordingHost; the title reads where the lesson is from its
// status.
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
#include "platform/window/display_loss.h"
#include "platform/window/events.h"
#include "platform/window/keys.h"
#include "platform/window/page_fill.h"
#include "platform/window/player_bar.h"
#include "platform/window/signals.h"
#include "platform/window/sound.h"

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
// window closed and the terminal cleared, and the process ends by the same signal.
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
  ~WindowScreen() override;  // closes the window and leaves the terminal cleared

  // The player the bar shows and controls.
  void Attach(const Player& player) { player_ = &player; }
  // Whether the window was closed (the run cut short by its user, or the hold ended so).
  bool closed() const { return closed_; }

  // Every call below may throw ProgramEnd (the window was closed: a normal end) or
  // WindowInterrupted.
  int FramesPerSecond() const override { return hz_; }
  void Show() override;
  bool ShowForFrame(Clock::time_point due, PlayerInputs& inputs) override;
  void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) override;
  void Beep() override { beeper_.Beep(); }
  void ClearStartingDisplay() override;
  void WaitBegins(KeyWait) override { ShowWhereTheLessonIs(true); }
  void LessonMoved(bool atOnce) override { ShowWhereTheLessonIs(atOnce); }
  void PositionShown() override { ShowWhereTheLessonIs(false); }
  void PlayerChanged(const Player&) override;
  void Branched() override;
  void HoldBegins() override;

 private:
  struct Sdl;  // SDL's window, renderer and texture, in the order they must go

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
  // The mouse and the media keys: controls of the player (true when the event was one).
  bool HandlePlayerEvent(const SDL_Event& event, PlayerInputs& inputs);
  void HideBarWhenDue();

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
  LessonPoint titled_;        // what the title says
  bool titledNumbers_ = false;  // the title has the numbers of a sweep's key wait
  bool showTruePath_ = false;   // the right mouse button shows the true path of P
  std::uint64_t titledAt_ = 0;  // when it was set, in SDL ticks
};

}  // namespace vuk
