// The browser host: the page drawn on the web page's canvas (at every wait, and while drawing
// as the played host's pacer says), keys from its keyboard events (after a key script, when
// the page's address gives one; ?auto is the player's play), a lesson typed by its values,
// the blocking waits as Asyncify sleeps, beeps in Web Audio, the lesson player's bar
// (player.js): its moments, its keys kept for the link (as the lesson they are, when they are
// one), play, pause, speed, back, forward and timeline; and the run as a GIF (the headless
// --gif's frames and delays, of the path finally taken) kept for the page to save. The
// player's rules are the played host's. The status line,
// text mirror and numbers are its report's, which follows the run through a RecordingHost
// (quiet while the player replays).
//
// Does not support: shots or a state file (the headless run has them), keys while neither
// the canvas nor the page's entry field has the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/pictures/gif_bytes.h"
#include "platform/common/pictures/gif_frames.h"
#include "platform/common/pictures/replayed_stretch.h"
#include "platform/browser/page_report.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/played_host.h"

namespace vuk {

// The page as the played host's screen: the canvas, the waits as Asyncify sleeps, the
// player's bar, the status line at the waits shown.
class PageScreen final : public Screen {
 public:
  explicit PageScreen(PageReport& report) : report_(report) {}

  void Show() override;
  bool ShowForFrame(Clock::time_point due, PlayerInputs& inputs) override;
  void ShowDrawn() override;
  Clock::time_point DrawnAt() override;
  bool AnswersScriptUnseen() const override { return true; }
  void WaitReached(KeyWait why) override;
  void ScriptAnswered() override { report_.Quiet(true); }  // said at the frames, and waits
  void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) override;
  void Pause(Clock::duration length, PlayerInputs& inputs) override;
  void Beep() override;
  void ClearStartingDisplay() override;
  void WaitBegins(KeyWait why) override;
  void WaitEnds() override;
  void PositionShown() override;
  void PlayerChanged(const Player& player) override;

  // The player's state to its bar.
  void ReportPlayer(const Player& player);
  // The controls pressed on the page's bar since the last look, into `inputs`.
  void TakeControls(PlayerInputs& inputs);
  // The played host shown, for the bar and the report at the frames a script plays, and
  // what is done at each look at the page's controls (its what if taken: it may throw).
  void Attach(const PlayedHost& played, std::function<void()> look) {
    played_ = &played;
    look_ = std::move(look);
  }
  // A new run: the bar's timeline told afresh.
  void NewRun() {
    marks_.clear();
    marksVersion_ = -1;
  }

  int waits = 0;           // every wait of this run shown or answered, the page's count of them
  int singleKeyWaits = 0;  // of the run so far, replays too

 private:
  // The bar and the report follow a script's keys at the frames, not at each key.
  void AtFrame();

  PageReport& report_;
  const PlayedHost* played_ = nullptr;
  std::function<void()> look_;
  std::string marks_;       // the timeline's phases as last told to the bar
  long marksVersion_ = -1;  // the player's moments they were made of
  static constexpr int kDrawnPerClock = 16;
  int drawnUnclocked_ = kDrawnPerClock;  // drawings since the clock was looked at
  Clock::time_point drawnClock_{};
};

// The run on the page: the played host (platform/common/play/played_host.h) over the page.
// As the core's host it adds to the played host's calls what the page keeps of a run: the
// keys taken with their waits (for the link of a lesson by its values) and the run's GIF.
class BrowserHost final : public Host, public ReplayFollower {
 public:
  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override;
  void DiscardKeys() override { played_->DiscardKeys(); }
  void Beep() override { played_->Beep(); }
  void Pause() override { played_->Pause(); }
  void Drawn() override { played_->Drawn(); }
  void Erasing() override;
  void ClearStartingDisplay() override { played_->ClearStartingDisplay(); }
  void EntryBegins() override {
    ++entriesBegun_;
    played_->EntryBegins();
  }
  // Told after the report (the run's observer), so the lesson there is already this sweep's.
  void SweepAt(SweepKind sweep, int position, int positions) override;

  // What the page says outside the canvas; the run's observer.
  PageReport& report() { return report_; }
  // The played host the run is on (after StartRun).
  PlayedHost& played() { return *played_; }

  // A run starts: no key queued, the keyboard taken, `script` pressed first by the headless
  // run's rule or `values`, a lesson by its values, typed into the entries (the single-key
  // waits left to the page), the pacing started afresh; the player knows the script's whole
  // lesson and plays by itself at `autoSeconds` (>= 0) or is free.
  void StartRun(std::vector<ScriptedKey> script, Language lesson,
                std::optional<LessonValues> values);
  // The run is thrown away by the player: what the page keeps of it starts again, and the
  // played host replays it to the player's target.
  void Replay();
  // The GIF follows the played host's replays as the run record does (replayed_stretch.h):
  // nothing taken while a replay is silent, then cut back to where it went and carried on.
  void ReplayBegins(bool silent) override;
  void ReplayReached() override { GoOn(true); }
  // After the end bar: gives true when a control of the player asks for a moment of the
  // lesson again (the run is then replayed), false for "run again".
  bool SeekAfterEnd();
  // The program has ended (the player knows): the GIF's final frame.
  void Ended();
  // The last picture stays until a key.
  void HoldEnd();
  // A run has ended: the canvas keeps the last picture, the page is handed the empty text
  // display the program gives back and the key script of the keys this run took, the
  // keyboard is the page's.
  void EndRun();
  // Whether keys go to the program now.
  bool running() const { return running_; }
  // A key from the page's keyboard, queued in the order pressed.
  void Press(Key key);

  // What if (what_if_page.cpp). At a wait: the lesson's values to the page, and a value the
  // page changed taken (a refusal said there, else LessonChanged thrown). A run started on
  // `keys` (the player knows their whole lesson) at `moment`, silent up to it and paused
  // there; `values`, the lesson's, types the entries that come after it.
  void TakeWhatIf();
  void ReportWhatIf();  // the values alone (at the end, where no wait looks)
  void StartAt(std::vector<ScriptedKey> keys, std::optional<LessonValues> values,
               std::size_t moment, Language lesson);

 private:
  // What the page keeps of a run starts again; a new run's GIF too (not a replay's).
  void BeginRun();
  void NewGif();
  // A frame of the run's GIF: the page as it stands, shown for the kind's fixed delay (or
  // only composed while a replay is silent).
  void TakeFrame(FrameKind kind);
  // A replay's silent stretch ends (in the call that took a frame last, or at no call).
  void GoOn(bool atLastCall);
  void KeepGif();

  // The GIF of a run is kept whole in the page's memory, up to this size (the suggested run
  // makes about 210 KB, one with STEP 1 about five times that).
  static constexpr std::size_t kGifLimit = 4 << 20;

  // The player, its keyboard and pacing: its moments and kept keys; its keys up to the end,
  // as a key script replays them, are the link's (a key taken by a look at the keyboard is
  // one typed ahead of the wait before it).
  PageReport report_;
  PageScreen screen_{report_};
  std::optional<PlayedHost> played_;
  std::optional<Key> holdKey_;  // the key that ended the hold of the last picture
  // The keys the program took in this run (its replays' too, from their start), with the
  // waits that took them, for the link of a lesson by its values.
  std::vector<TakenKey> taken_;
  int entriesBegun_ = 0;
  bool running_ = false;
  GifBytes gif_{kGifLimit};
  GifMoments moments_;
  ReplayedStretch replayed_;
  bool recording_ = false;  // the waits are the GIF's frames (not the held end's)
  Language lesson_ = Language::Italian;
  std::optional<LessonValues> values_;  // the lesson of the page's address, if by its values
  std::string whatIfValues_;  // the values as last told to the page
};

// The text display the program starts from and gives back: empty, the cursor at the top left.
const Page& EmptyTextDisplay();
// Puts `page` on the canvas; the browser paints it once the program lets it.
void Present(const Page& page);

}  // namespace vuk
