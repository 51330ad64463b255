// The browser host: the page drawn on the web page's canvas (at every wait, and while drawing
// as the frame pacer says), keys from its keyboard events (after a key script, when the page's
// address gives one; ?auto is the player's play), a lesson typed by its values, the blocking
// waits as Asyncify sleeps, beeps in Web Audio, the lesson player (player.js's bar): its
// moments, its keys kept for the link (as the lesson they are, when they are one), play,
// pause, speed, back, forward and timeline; and the run as a GIF (the headless --gif's
// frames and delays, of the path finally taken) kept for the page to save. The status line,
// text mirror and numbers are its report's, which follows the run through a RecordingHost
// (quiet while the player replays).
//
// Does not support: shots or a state file (the headless run has them), keys while neither
// the canvas nor the page's entry field has the focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/pictures/gif_bytes.h"
#include "platform/common/pictures/gif_frames.h"
#include "platform/browser/page_report.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/pacing.h"
#include "platform/common/play/player.h"
#include "platform/common/keys/scripted_keyboard.h"

namespace vuk {

class BrowserHost final : public Host {
 public:
  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override;
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override;
  void Pause() override;
  void Drawn() override;
  void Erasing() override;
  void ClearStartingDisplay() override;
  void EntryBegins() override {
    player_.EntryBegins();
    keyboard_.EntryBegins();
    ++entriesBegun_;
  }
  // Told after the report (the run's observer), so the lesson there is already this sweep's.
  void SweepAt(SweepKind sweep, int position, int positions) override;

  // What the page says outside the canvas; the run's observer.
  PageReport& report() { return report_; }

  // A run starts: no key queued, the keyboard taken, `script` pressed first by the headless
  // run's rule or `values`, a lesson by its values, typed into the entries (the single-key
  // waits left to the page), the pacing started afresh; the player knows the script's whole
  // lesson and plays by itself at `autoSeconds` (>= 0) or is free.
  void StartRun(std::vector<ScriptedKey> script, Language lesson,
                std::optional<LessonValues> values);
  // The run was thrown away by the player (SeekRequested): a fresh one goes to its target
  // on the kept keys, the script's presses done.
  void Replay();
  // After the end bar: gives true when a control of the player asks for a moment of the
  // lesson again (the run is then replayed), false for "run again".
  bool SeekAfterEnd();
  // The program has ended: the player's last moment, the GIF's final frame.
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
  // Puts `page` on the canvas; the browser paints it once the program lets it.
  void Present(const Page& page);

  // What if (what_if_page.cpp). At a wait: the lesson's values to the page, and a value the
  // page changed taken (a refusal said there, else LessonChanged thrown). A run started on
  // `keys` (the player knows their whole lesson) at `moment`, silent up to it and paused
  // there; `values`, the lesson's, types the entries that come after it.
  void TakeWhatIf();
  void ReportWhatIf();  // the values alone (at the end, where no wait looks)
  void StartAt(std::vector<ScriptedKey> keys, std::optional<LessonValues> values,
               std::size_t moment, Language lesson);

 private:
  // The page as it stands on the canvas, and the program suspended until it is painted.
  void ShowFrame();
  // The player's controls pressed since the last look; throws SeekRequested when the run
  // must start again. The bar is told the player's state after (without `report`, only when
  // a control was pressed).
  void Obey(bool report = true);
  // The player's state to its bar.
  void ReportPlayer();
  // A shown ellipsograph position: held while paused, its pace at other speeds than x1.
  void AtEllipsographPosition();
  // A run begins on `script` (and the lesson by its values when `typeLesson`): the keyboard,
  // the report, the pacing and the player afresh.
  void BeginRun(std::vector<ScriptedKey> script, bool typeLesson);
  // The key a wait takes: the player's, or the keyboard's.
  Key TakeKey(KeyWait why);
  // Suspends until a key, a control or `ms` (at most) has passed.
  void Sleep(int ms);
  // A frame of the run's GIF: the page as it stands, shown for the kind's fixed delay.
  void TakeFrame(FrameKind kind);
  // The GIF of a run the player went back in, from the path's keys (gifKeys_), once asked
  // for; the GIF made handed to the page.
  void MakeGifOfKeys();
  void KeepGif();

  // The GIF of a run is kept whole in the page's memory, up to this size (the suggested run
  // makes about 210 KB, one with STEP 1 about five times that).
  static constexpr std::size_t kGifLimit = 4 << 20;

  ScriptedKeyboard keyboard_{{}};
  FramePacer pacer_;
  static constexpr int kDrawnPerClock = 16;
  int drawnUnclocked_ = kDrawnPerClock;     // Drawn calls since the clock was looked at
  FramePacer::Clock::time_point drawnClock_{};
  PageReport report_;
  // The moments and kept keys; its keys up to the end, as a key script replays them, are the
  // link's (a key taken by a look at the keyboard is one typed ahead of the wait before it).
  Player player_;
  std::string marks_;       // the timeline's phases as last told to the bar
  long marksVersion_ = -1;  // the player's moments they were made of
  std::optional<Key> holdKey_;  // the key that ended the hold of the last picture
  // The keys the program took in this run (its replays' too, from their start), with the
  // waits that took them, for the link of a lesson by its values.
  std::vector<TakenKey> taken_;
  int entriesBegun_ = 0;
  std::optional<LessonValues> values_;  // the lesson by its values of the page's address
  bool running_ = false;
  int waits_ = 0;           // every wait of this run, the page's count of them
  int singleKeyWaits_ = 0;
  GifBytes gif_{kGifLimit};
  GifMoments moments_;
  bool recording_ = false;  // the waits are the GIF's frames (not the held end's)
  bool replayed_ = false;   // the player went back in this run: the GIF is made at its end
  bool gifLater_ = false;   // ... once the page asks for it, of these keys
  std::vector<ScriptedKey> gifKeys_;
  Language lesson_ = Language::Italian;
  std::string whatIfValues_;  // the values as last told to the page
};

// The text display the program starts from and gives back: empty, the cursor at the top left.
const Page& EmptyTextDisplay();

}  // namespace vuk
