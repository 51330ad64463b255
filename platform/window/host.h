// The SDL2 window host: the page in a window on the screen chosen, filling it (or at a
// whole-number scale with --sharp), its title saying where the user is in the lesson, keys
// from the keyboard (after the key script, if any) or, with --auto, pressed for the user at
// single-key waits, the beep, and the frame pacing that keeps every drawing on screen for a
// frame; the lesson player, by the mouse (its bar, the wheel, the side buttons) and the
// keyboard's media keys, which the program never reads; around the page (host_screen.cpp)
// F11 for full screen, a presenter's remote with --presenter and the side panel of guidance
// (panel.h). Shots, the GIF and the state file are the run record's, which follows the run
// through a RecordingHost; the title reads where the lesson is from its status.
//
// Does not support: the preedit text of input methods, moving to another screen's scale
// when the window is dragged there (the page fills whatever the window's size is).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/play/pacing.h"
#include "platform/common/play/lesson_status.h"
#include "platform/common/play/player.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/window/display_loss.h"
#include "platform/window/events.h"
#include "platform/window/fullscreen.h"
#include "platform/window/keys.h"
#include "platform/window/page_fill.h"
#include "platform/window/panel.h"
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
  bool presenter = false;  // a presenter's remote steps the player (presenter_keys.h)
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

class WindowHost final : public Host {
 public:
  // `lesson` is followed by the run's observer; the title says it. With `typed`, a lesson
  // by its values, those are typed into the entries; single-key waits stay the user's (or
  // --auto's).
  WindowHost(const WindowOptions& options, std::vector<ScriptedKey> script, LessonStatus& lesson,
             std::optional<LessonValues> typed = std::nullopt);
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override;  // closes the window

  // Every call below may throw ProgramEnd (the window was closed: a normal end) or
  // WindowInterrupted.
  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override;
  void DiscardKeys() override;
  void Beep() override;
  void Pause() override;
  void Drawn() override;
  void Erasing() override;
  void ClearStartingDisplay() override;
  void EntryBegins() override;
  void SweepAt(SweepKind sweep, int position, int positions) override;

  // The moments of the whole lesson, learned ahead (ForeseeMoments): the timeline spans them.
  void Foresee(std::vector<Moment> moments) { bar_.Foresee(std::move(moments)); }
  // The program has ended: the player's last moment.
  void Ended() { player_.Ended(); }
  // Opened at a moment (open_at.cpp): the player knows the lesson of `keys` and the run goes
  // to `moment` silently and stays there (play, under --auto, paused); `typed`, a lesson by
  // its values, types the entries that come after it.
  void StartAt(std::vector<ScriptedKey> keys, std::optional<LessonValues> typed,
               std::size_t moment);
  // The end of the run, the page as the program left it: with --hold (and the window still
  // open) it stays on screen until a key is pressed or the window is closed; otherwise
  // nothing waits and the picture goes at once, with the window. Gives true when the
  // player was asked for a moment of the lesson meanwhile: the run is then replayed.
  bool End();
  // The run was thrown away by the player (SeekRequested): a fresh one goes to its target on
  // the kept keys, the script's presses done.
  void Replay();
  // The keys of the key script the path to the moment the run is at did not take (and
  // the program did not throw away): at a normal end, those left unused.
  std::size_t UnusedScriptKeys() const;
  // Whether the window was closed (the run cut short by its user, or the hold ended so).
  bool closed() const { return closed_; }

 private:
  struct Sdl;  // SDL's window, renderer and texture, in the order they must go
  SDL_Window* window() const;
  SDL_Renderer* renderer() const;

  void Present();         // the page as it stands, now
  void PutPage();         // ... without telling the pacer
  void ShowFrame();       // before an erasure: the page on screen for its frame, when due
  void ShowLastFrame();   // the frame shown last, again (after a resize or an expose)
  // The rows [firstRow, endRow) of the page shown last put into the texture, of which only
  // the spans `changed` (one per row) differ when they are given.
  void FillTexture(int firstRow, int endRow,
                   const std::vector<PageFill::Span>* changed = nullptr);
  int OpeningDisplay();   // SDL's index of the screen to open on; may throw ScreenNotThere
  void WaitUntil(FramePacer::Clock::time_point due);  // handles the events until `due`
  void HandleEvents();    // every event already queued
  // Blocks until one event has come, and handles it; false when `limitMs` (< 0: no limit)
  // passed first.
  bool WaitForEvent(int limitMs = -1);
  void WaitEvents(int ms);  // handles the events that come within `ms`
  void Handle(const SDL_Event& event);
  // The title, when what it says has changed (a sweep's next position: `now`, or when it
  // was told long enough ago).
  void ShowWhereTheLessonIs(bool now);
  // The player's controls pressed since the last look; throws SeekRequested when the run
  // must start again.
  void Obey();
  // A shown ellipsograph position: held while paused, its pace at other speeds than x1.
  void AtEllipsographPosition();
  // The mouse and the media keys: controls of the player (true when the event was one).
  bool HandlePlayerEvent(const SDL_Event& event);
  // How long a wait may sleep before the bar hides or play presses a key (< 0: no limit).
  int WakeInMs() const;
  void HideBarWhenDue();
  // The rest is host_screen.cpp's: what the window adds around the page.
  // F11, a presenter's remote (--presenter) and the key that ends its black screen: true
  // when `event` was one of theirs.
  bool HandleScreenKey(const SDL_Event& event);
  // Whether the remote's keys are the player's now: not silent, not in an entry.
  bool RemoteTakes() const;
  // The side panel, and the black screen, over the output of `w` x `h` with the page at
  // `page`; the bar goes over them.
  void DrawAround(int w, int h, const ViewRect& page);
  // The panel's words changed: shown at once when the panel is seen.
  void PanelChanged();
  // A wait of the program begins or ends: the band of guidance on a 4:3 full screen is
  // shown at waits only.
  void WaitBegins();
  void WaitEnds() { atWait_ = false; }
  // A key just taken changed the lesson's path: the bar says so, once.
  void SayWhenBranched();

  WindowOptions options_;
  LessonStatus& lesson_;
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
  bool closed_ = false;
  FramePacer pacer_;  // at the display's frame rate once the window is open
  KeyTranslator translator_;
  Beeper beeper_;
  ScriptedKeyboard keyboard_;
  std::size_t scriptKeys_ = 0;            // the key script's, as given
  std::size_t scriptDiscardedBefore_ = 0;  // by the runs replaced by Replay
  long keysPressed_ = 0;  // on the keyboard, since the window opened
  Player player_;
  PlayerBar bar_;
  std::deque<std::pair<PlayerControl, int>> controls_;  // pressed, not yet obeyed
  bool dragging_ = false;   // the timeline's thumb is held
  bool unshown_ = false;    // a replay changed the page without showing it
  LessonPoint titled_;        // what the title says
  bool titledNumbers_ = false;  // the title has the numbers of a sweep's key wait
  bool showTruePath_ = false;   // the right mouse button shows the true path of P
  std::uint64_t titledAt_ = 0;  // when it was set, in SDL ticks
  Panel panel_;                 // the guidance beside the page
  FullscreenSwitch fullscreen_;
  bool atWait_ = false;    // the program waits for a key
  bool black_ = false;     // the remote's black screen, until the next key
  bool dropText_ = false;  // the text of a key-down taken here goes too
};

}  // namespace vuk
