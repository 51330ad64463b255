#include "platform/common/play/replay.h"

#include "display/page.h"
#include "platform/common/play/played_host.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

// The run has come to the moment asked for.
struct MomentShown {};

// A screen that shows nothing and takes no time: the user never does anything, so a wait
// that the keys do not answer ends the run (the script ran out) or, when `stopAtShown`, the
// first moment shown ends it there.
class SilentScreen final : public Screen {
 public:
  explicit SilentScreen(bool stopAtShown) : stopAtShown_(stopAtShown) {}

  void Show() override {}
  bool ShowForFrame(Clock::time_point, PlayerInputs&) override { return true; }
  void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs&) override {
    if (!until) throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  void Pause(Clock::duration, PlayerInputs&) override {}
  void Beep() override {}
  void WaitBegins(KeyWait) override {
    if (stopAtShown_) throw MomentShown{};
  }
  void PositionShown() override {
    if (stopAtShown_) throw MomentShown{};
  }

 private:
  bool stopAtShown_;
};

}  // namespace

void Learn(Player& player, std::vector<ScriptedKey> script, Language language) {
  SilentScreen screen(false);
  player.Restart();
  PlayedHost host(screen, std::move(player), std::move(script));
  const ProgramEnd end = RunProgramOn(host, language);
  if (end.kind != EndKind::KeysRanOut) host.Ended();
  player = std::move(host.player());
}

std::vector<Moment> ForeseeMoments(std::vector<ScriptedKey> script,
                                   const std::optional<LessonValues>& lesson,
                                   Language language) {
  SilentScreen screen(false);
  std::optional<LessonTyping> typing;
  if (lesson) typing.emplace(*lesson, true);
  const Page before = TheDisplay().page;
  PlayedHost host(screen, Player(), std::move(script), std::move(typing));
  if (RunProgramOn(host, language).kind != EndKind::KeysRanOut) host.Ended();
  TheDisplay().page = before;
  return host.player().moments();
}

void ShowMoment(Player& player, std::size_t moment, Language language) {
  SilentScreen screen(true);
  player.GoTo(moment);
  PlayedHost host(screen, std::move(player), {});
  try {
    RunProgramOn(host, language);
    host.Ended();
  } catch (const MomentShown&) {
  }
  player = std::move(host.player());
}

}  // namespace vuk
