// The numbers table of a whole lesson by its values (or of a key script), run in process:
// the host answers every single-key wait as a headless lesson does, and the table follows the run
// as every observer does, through a RecordingHost.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/common/keys/lesson.h"
#include "platform/common/play/numbers_table.h"
#include "platform/common/play/recording_host.h"
#include "platform/common/play/run.h"
#include "platform/common/keys/scripted_keyboard.h"

namespace vuk {

class LessonHost final : public Host {
 public:
  // A lesson by its values ("200,60,5,100").
  explicit LessonHost(const std::string& values)
      : keyboard_({}, LessonTyping(std::get<LessonValues>(ParseLesson(values)), true)) {}
  // A key script's presses.
  explicit LessonHost(std::vector<ScriptedKey> script) : keyboard_(std::move(script)) {}

  // Called at every wait, before the key is taken.
  std::function<void(KeyWait)> atWait;

  Key WaitKey(KeyWait why) override {
    if (atWait) atWait(why);
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override {}
  void ClearStartingDisplay() override {}
  void EntryBegins() override { keyboard_.EntryBegins(); }

 private:
  ScriptedKeyboard keyboard_;
};

// The table of the lesson `values` ("200,60,5,100"), the run ended as it ends.
inline NumbersTable LessonTable(const std::string& values) {
  LessonHost host(values);
  NumbersTable table;
  RecordingHost recorded(host, table);
  RunProgramOn(recorded);
  table.Ended();
  return table;
}

}  // namespace vuk
