// The headless host: keys from a key script by the headless run's rule; shots, the GIF, the
// beeps and the state file are the run record's, which follows the run (RunToEnd).
//
// Does not support: showing the page, real keys, sound, pauses (the error stop's pause takes
// no time).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "display/host.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/common/play/moment_lookup.h"
#include "platform/record/run_as_asked.h"
#include "platform/record/run_record.h"

namespace vuk {

class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(std::vector<ScriptedKey> script,
                        std::optional<LessonValues> lesson = std::nullopt)
      : keyboard_(std::move(script), Typing(std::move(lesson))) {}

  // Throws ProgramEnd (keys ran out) when no key is queued, the script is played out and the
  // lesson, if any, has no key for this wait (the end's message then says why).
  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}
  void EntryBegins() override { keyboard_.EntryBegins(); }

  // Keys of the script that no wait took (pressed ahead and left queued, or never pressed).
  std::size_t UnusedKeys() const { return keyboard_.Unused(); }

 private:
  // A headless lesson answers every single-key wait as well: nobody else is there to.
  static std::optional<LessonTyping> Typing(std::optional<LessonValues> lesson) {
    if (!lesson) return std::nullopt;
    return LessonTyping(std::move(*lesson), true);
  }

  ScriptedKeyboard keyboard_;
};

// Every moment of a headless run of `script` (or a lesson by its values), run silently.
std::vector<Moment> MomentsOfHeadlessRun(std::vector<ScriptedKey> script,
                                         std::optional<LessonValues> lesson,
                                         Language language);
// The index of the moment `at` names ("base-40") in that run, or the sentence, beginning
// "--at", that says why there is none.
std::variant<std::size_t, std::string> FindMomentOfHeadlessRun(
    std::string_view at, const std::vector<ScriptedKey>& script,
    const std::optional<LessonValues>& lesson, Language language);

// Runs the program on a headless host with `script` (or a lesson by its values), the lesson
// in `language`; gives the exit status. A run that ends normally with keys of its script
// unused says how many in one line on standard error. With `at` the run ends at that moment
// as a normal end (EndKind::AtMoment); a moment the run never meets is a usage error, said
// before anything is written.
int RunHeadless(std::vector<ScriptedKey> script, RunRecord& record, Language language,
                std::optional<LessonValues> lesson = std::nullopt,
                std::optional<std::string> at = std::nullopt);

}  // namespace vuk
