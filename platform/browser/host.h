// The browser host: the page drawn on the web page's canvas (at every wait, and while drawing
// as the frame pacer says), keys from its keyboard events, the blocking waits as Asyncify
// sleeps, beeps in Web Audio. The page around the canvas
// (sizing, the end and running again) is the web page's own script.
//
// Does not support: a key script played first, shots or a state file (the headless run has
// them), keys while the canvas has no focus.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "display/host.h"
#include "display/page.h"
#include "platform/common/pacing.h"

namespace vuk {

class BrowserHost final : public Host {
 public:
  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override;
  void DiscardKeys() override { keys_.clear(); }
  void Beep() override;
  void Pause() override;
  void Drawn() override;
  void Erasing() override;
  void ClearStartingDisplay() override;

  // A run starts: no key queued, the keyboard taken, the pacing started afresh.
  void StartRun();
  // A run has ended: the canvas shows the empty text display, the keyboard is the page's.
  void EndRun();
  // Whether keys go to the program now.
  bool running() const { return running_; }
  // A key from the page's keyboard, queued in the order pressed.
  void Press(Key key);
  // Puts `page` on the canvas; the browser paints it once the program lets it.
  void Present(const Page& page);

 private:
  // The page as it stands on the canvas, and the program suspended until it is painted.
  void ShowFrame();

  std::deque<Key> keys_;
  FramePacer pacer_;
  bool running_ = false;
  int singleKeyWaits_ = 0;
};

// The text display the program starts from and gives back: empty, the cursor at the top left.
const Page& EmptyTextDisplay();

}  // namespace vuk
