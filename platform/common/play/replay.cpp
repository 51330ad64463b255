#include "platform/common/play/replay.h"

#include "display/page.h"
#include "platform/common/play/played_host.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

// The run has come to the moment asked for.
struct MomentShown {};

// Silent up to the moment asked for, the run ends at the first moment shown.
class StoppingScreen final : public SilentScreen {
 public:
  void WaitBegins(KeyWait) override { throw MomentShown{}; }
  void PositionShown() override { throw MomentShown{}; }
};

}  // namespace

void Learn(Player& player, std::vector<ScriptedKey> script, Language language) {
  SilentScreen screen;
  player.Restart();
  PlayedHost host(screen, std::move(player), std::move(script));
  const ProgramEnd end = RunProgramOn(host, language);
  if (end.kind != EndKind::KeysRanOut) host.Ended();
  player = std::move(host.player());
}

std::vector<Moment> ForeseeMoments(std::vector<ScriptedKey> script,
                                   const std::optional<LessonValues>& lesson,
                                   Language language) {
  SilentScreen screen;
  std::optional<LessonTyping> typing;
  if (lesson) typing.emplace(*lesson, true);
  const Page before = TheDisplay().page;
  PlayedHost host(screen, Player(), std::move(script), std::move(typing));
  if (RunProgramOn(host, language).kind != EndKind::KeysRanOut) host.Ended();
  TheDisplay().page = before;
  return host.player().moments();
}

void ShowMoment(Player& player, std::size_t moment, Language language) {
  StoppingScreen screen;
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
