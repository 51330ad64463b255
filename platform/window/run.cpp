#include "platform/window/run.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/common/command_line/say.h"
#include "platform/common/play/played_host.h"
#include "platform/common/play/recording_host.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"
#include "platform/common/play/what_if.h"
#include "platform/window/changed_lesson.h"
#include "platform/window/open_at.h"
#include "platform/window/host.h"

namespace vuk {
namespace {

// Each end finishes the record; --hold keeps the final picture, where the player may ask
// for a moment again: the run is then replayed to it, and the record goes on from there
// (it follows the played host's replays).
class WindowRun final : public PlayedRun {
 public:
  WindowRun(WindowScreen& screen, RunRecord& record, bool hold)
      : screen_(screen), record_(record), hold_(hold) {}

  // The played host the run is on (a changed value makes another).
  void PlayOn(PlayedHost& played) { played_ = &played; }

  bool Ended(const ProgramEnd& end) override {
    // Closing the window before the end is no end of the lesson's own: nothing to say.
    const bool ownEnd = !screen_.closed();
    status = record_.Finish(end);
    if (hold_ && !screen_.closed() && played_->HoldEnd()) return true;
    if (ownEnd && status == kExitNormal) unused = played_->UnusedScriptKeys();
    return false;
  }

  int status = kExitNormal;
  std::size_t unused = 0;  // keys of the script left at a normal end

 private:
  PlayedHost* played_ = nullptr;
  WindowScreen& screen_;
  RunRecord& record_;
  bool hold_;
};

}  // namespace

int RunInWindow(const Options& options, std::vector<ScriptedKey> script, RunRecord& record) {
  // A lesson asked for by its values keeps its final picture, as --hold does.
  WindowOptions window{options.scale, options.fullscreen,
                       options.hold || (options.lesson && !options.noHold), options.autoSeconds};
  window.presenter = options.presenter;
  window.sharp = options.sharp;
  window.velocities = options.velocities;
  window.rolling = options.rolling;
  window.boldTraces = options.boldTraces;
  window.handles = options.handles;
  window.screen = options.screen;
  window.language = options.language;
  // A key script's or a lesson's whole run is on the timeline from the start, learned
  // ahead by a silent run.
  std::vector<Moment> ahead;
  if (!script.empty() || options.lesson) {
    ahead = ForeseeMoments(script, options.lesson, options.language);
  }
  // --at: the moment found before the window opens, so that a moment the lesson never meets
  // is a usage error with nothing shown.
  std::optional<Opening> opening;
  if (options.at) {
    auto found = OpenAt(*options.at, script, options.lesson, options.language);
    if (const auto* problem = std::get_if<std::string>(&found)) {
      Say("--at " + *problem + " (see vuk --help)");
      return kExitUsage;
    }
    opening = std::move(std::get<Opening>(found));
  }
  std::unique_ptr<WindowScreen> screen;
  try {
    screen = std::make_unique<WindowScreen>(window, record.lesson());
  } catch (const WindowUnavailable& unavailable) {
    Say("cannot open a window: " + unavailable.reason + ", try --headless");
    return kExitUsage;
  } catch (const ScreenNotThere& there) {
    std::fprintf(stderr, "vuk: %s\n", there.line.c_str());
    return kExitUsage;
  }
  screen->Foresee(std::move(ahead));
  // A lesson by its values is typed into the entries; single-key waits stay the user's (or
  // --auto's).
  std::optional<LessonValues> typed = options.lesson;
  Player player(options.autoSeconds);
  if (opening) {
    // The path's keys are the player's; the script's are not the user's to have left unused.
    OpenPlayerAt(player, typed, std::move(opening->keys), opening->moment, options.language);
    script.clear();
  }
  screen->Typing(options.lesson);
  std::optional<LessonTyping> typing;
  if (typed) typing.emplace(std::move(*typed), false);
  std::optional<PlayedHost> played;
  played.emplace(*screen, std::move(player), std::move(script), std::move(typing));
  WindowRun run(*screen, record, window.hold);
  std::optional<int> interrupted;
  for (;;) {
    screen->Attach(played->player());
    played->Follow(record);
    run.PlayOn(*played);
    try {
      RecordingHost recorded(*played, record);
      RunPlayed(*played, recorded, run, options.language);
      break;
    } catch (const WindowInterrupted& signal) {
      interrupted = signal.signal;
      break;
    } catch (const LessonValueChanged& change) {
      // The lesson made anew with the value, at the same moment, paused there; what is
      // recorded is the new lesson's path from its start, as a headless run of it.
      const ChangedLesson changed =
          ChangeLesson(played->player(), screen->typedLesson(), change.asked, options.language);
      if (changed.refusal != WhatIfRefusal::None) screen->Refused(change.asked, changed.refusal);
      Player next(options.autoSeconds);
      std::optional<LessonValues> later =
          OpenChanged(next, changed, played->player().speed(), options.language);
      screen->LessonChanged(changed.lesson, changed.moments);
      record.Restart();
      std::optional<LessonTyping> laterTyping;
      if (later) laterTyping.emplace(std::move(*later), false);
      played.reset();
      played.emplace(*screen, std::move(next), std::vector<ScriptedKey>{},
                     std::move(laterTyping));
    }
  }
  screen.reset();  // the window goes
  // A stop signal ends the run as closing the window would: the GIF so far completed and
  // named, the shots so far kept. The caller then ends the process by the signal.
  if (interrupted) return record.FinishBySignal(*interrupted);
  SayUnusedKeys(run.unused);  // as the headless run says it
  return run.status;
}

}  // namespace vuk
