#include "platform/headless/host.h"

#include "platform/common/play/moment_stop.h"
#include "platform/common/play/run.h"

namespace vuk {

Key HeadlessHost::WaitKey(KeyWait why) {
  if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
  const std::optional<LessonTyping>& lesson = keyboard_.lesson();
  throw ProgramEnd{EndKind::KeysRanOut, lesson && why == KeyWait::Entry ? lesson->Stuck() : ""};
}

std::vector<Moment> MomentsOfHeadlessRun(std::vector<ScriptedKey> script,
                                         std::optional<LessonValues> lesson,
                                         Language language) {
  HeadlessHost host(std::move(script), std::move(lesson));
  MomentList list;
  RecordingHost followed(host, list);
  if (RunProgramOn(followed, language).kind != EndKind::KeysRanOut) list.Ended();
  return list.moments();
}

std::variant<std::size_t, std::string> FindMomentOfHeadlessRun(
    std::string_view at, const std::vector<ScriptedKey>& script,
    const std::optional<LessonValues>& lesson, Language language) {
  const auto name = ParseMomentName(at);
  if (auto* problem = std::get_if<std::string>(&name)) return "--at " + *problem;
  auto found = FindMoment(std::get<MomentName>(name),
                          MomentsOfHeadlessRun(script, lesson, language));
  if (auto* problem = std::get_if<std::string>(&found)) return "--at " + *problem;
  return found;
}

int RunHeadless(std::vector<ScriptedKey> script, RunRecord& record, Language language,
                std::optional<LessonValues> lesson, std::optional<std::string> at) {
  if (!at) {
    HeadlessHost host(std::move(script), std::move(lesson));
    const int status = RunToEnd(host, record, language);
    if (status == kExitNormal) SayUnusedKeys(host.UnusedKeys());
    return status;
  }
  // The run is learnt first, by a silent run of the same keys, so that a moment it never
  // meets is a usage error before anything is written.
  const auto found = FindMomentOfHeadlessRun(*at, script, lesson, language);
  if (auto* problem = std::get_if<std::string>(&found)) return ReportUsage(*problem);
  MomentStop stop(std::get<std::size_t>(found),
                  FormatMomentName(std::get<MomentName>(ParseMomentName(*at))));
  HeadlessHost host(std::move(script), std::move(lesson));
  // The keys after the moment are the run's that was not played on: nothing to say of them.
  return RunToEnd(host, record, language, &stop);
}

}  // namespace vuk
