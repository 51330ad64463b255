#include "platform/headless/host.h"

#include "platform/common/play/run.h"

namespace vuk {

Key HeadlessHost::WaitKey(KeyWait why) {
  if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
  const std::optional<LessonTyping>& lesson = keyboard_.lesson();
  throw ProgramEnd{EndKind::KeysRanOut, lesson && why == KeyWait::Entry ? lesson->Stuck() : ""};
}

int RunHeadless(std::vector<ScriptedKey> script, RunRecord& record, Language language,
                std::optional<LessonValues> lesson) {
  HeadlessHost host(std::move(script), std::move(lesson));
  const int status = RunToEnd(host, record, language);
  if (status == kExitNormal) SayUnusedKeys(host.UnusedKeys());
  return status;
}

}  // namespace vuk
