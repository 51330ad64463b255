// The headless host: keys from a key script by the headless run's rule, beeps counted; shots,
// the GIF and the state file through the run record.
//
// Does not support: showing the page, real keys, sound, pauses (the error stop's pause takes
// no time).
#pragma once

#include <vector>

#include "display/host.h"
#include "platform/common/scripted_keyboard.h"
#include "platform/record/run_record.h"

namespace vuk {

class HeadlessHost final : public Host {
 public:
  HeadlessHost(std::vector<ScriptedKey> script, RunRecord& record)
      : keyboard_(std::move(script)), record_(record) {}

  // Throws ProgramEnd (keys ran out) when no key is queued and the script is played out.
  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override { record_.CountBeep(); }
  void Pause() override { record_.Pausing(); }
  void Erasing() override { record_.Erasing(); }
  void ClearStartingDisplay() override {}
  void EntryBegins() override { record_.EntryBegins(); }
  void SweepAt(int position, int positions) override { record_.SweepAt(position, positions); }

  // Keys of the script that no wait took (pressed ahead and left queued, or never pressed).
  std::size_t UnusedKeys() const { return keyboard_.Unused(); }

 private:
  ScriptedKeyboard keyboard_;
  RunRecord& record_;
};

// Runs the program on a headless host with `script`, the lesson in `language`; gives the exit
// status. A run that ends normally with keys of its script unused says how many in one line
// on standard error.
int RunHeadless(std::vector<ScriptedKey> script, RunRecord& record, Language language);

}  // namespace vuk
