// The browser host: the page drawn on the web page's canvas (at every wait, and while drawing
// as the frame pacer says), keys from its keyboard events (after a key script, when the page's
// address gives one; with ?auto, pressed for the user at single-key waits), the blocking waits
// as Asyncify sleeps, beeps in Web Audio, the keys of the run kept for its link, and the run
// as a GIF (the headless --gif's frames and delays) kept for the page to save. The status
// line and text mirror are its report's, which follows the run through a RecordingHost.
//
// Does not support: shots or a state file (the headless run has them), keys while neither
// the canvas nor the page's entry field has the focus.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/gif_bytes.h"
#include "platform/common/gif_frames.h"
#include "platform/browser/page_report.h"
#include "platform/common/pacing.h"
#include "platform/common/scripted_keyboard.h"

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
  // Told after the report (the run's observer), so the lesson there is already this sweep's.
  void SweepAt(SweepKind sweep, int position, int positions) override;

  // What the page says outside the canvas; the run's observer.
  PageReport& report() { return report_; }

  // A run starts: no key queued, the keyboard taken, `script` pressed first by the headless
  // run's rule, the pacing started afresh.
  void StartRun(std::vector<ScriptedKey> script);
  // The program has ended: the GIF's final frame.
  void ProgramEnded();
  // The last picture stays until a key.
  void HoldEnd();
  // A run has ended: the canvas keeps the last picture, the page is handed the empty text
  // display the program gives back, the key script of the keys this run took and its GIF,
  // the keyboard is the page's.
  void EndRun();
  // Whether keys go to the program now.
  bool running() const { return running_; }
  // A key from the page's keyboard, taken by the keyboard rule (after the script's keys).
  void Press(Key key);
  // Puts `page` on the canvas; the browser paints it once the program lets it.
  void Present(const Page& page);

 private:
  // The page as it stands on the canvas, and the program suspended until it is painted.
  void ShowFrame();
  // The key a wait takes, waiting for one as long as it must.
  Key TakeKey(KeyWait why);
  // A frame of the run's GIF: the page as it stands, shown for the kind's fixed delay.
  void TakeFrame(FrameKind kind);

  // The GIF of a run is kept whole in the page's memory, up to this size (the suggested run
  // makes about 210 KB, one with STEP 1 about five times that).
  static constexpr std::size_t kGifLimit = 4 << 20;

  ScriptedKeyboard keyboard_{{}};
  FramePacer pacer_;
  PageReport report_;
  // The keys the program took in this run, as a key script replays them: a key taken by a
  // look at the keyboard between waits is one typed ahead of the wait before it.
  std::vector<ScriptedKey> taken_;
  bool running_ = false;
  int singleKeyWaits_ = 0;
  int autoMilliseconds_ = -1;  // ?auto: a single-key wait presses kAutoKey after this long
  GifBytes gif_{kGifLimit};
  GifMoments moments_;
  bool recording_ = false;  // the waits are the GIF's frames (not the held end's)
};

// The text display the program starts from and gives back: empty, the cursor at the top left.
const Page& EmptyTextDisplay();

}  // namespace vuk
