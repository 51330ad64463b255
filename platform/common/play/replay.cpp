#include "platform/common/play/replay.h"

#include "display/page.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

// The run has come to the moment asked for.
struct MomentShown {};

// A host that shows nothing: every call goes to the player; keys are the kept ones, then
// (while learning) the script's; the run stops at the first moment that is not silent.
class ReplayHost final : public Host {
 public:
  ReplayHost(Player& player, ScriptedKeyboard* script) : player_(player), script_(script) {}

  Key WaitKey(KeyWait why) override {
    if (const std::optional<Key> key = player_.KeyReplayedAt(why)) return *key;
    if (script_) {
      if (const std::optional<Key> key = script_->KeyFor(why)) {
        player_.Took(*key, false);
        return *key;
      }
      throw ProgramEnd{EndKind::KeysRanOut, {}};
    }
    throw MomentShown{};
  }
  std::optional<Key> PollKey() override {
    if (player_.silent()) return player_.PollSilent();
    if (!script_) return std::nullopt;
    const std::optional<Key> key = script_->Poll();
    if (key) player_.Took(*key, true);
    return key;
  }
  void DiscardKeys() override {
    if (script_) script_->Discard();
  }
  void Beep() override {}
  void Pause() override { player_.Pausing(); }
  void Erasing() override {
    if (player_.AtErasing() && !script_) throw MomentShown{};
  }
  void ClearStartingDisplay() override {}
  void EntryBegins() override {
    player_.EntryBegins();
    if (script_) script_->EntryBegins();  // for a lesson's typing
  }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    player_.SweepAt(sweep, position, positions);
  }

 private:
  Player& player_;
  ScriptedKeyboard* script_;
};

void LearnFrom(Player& player, ScriptedKeyboard& keyboard, Language language) {
  ReplayHost host(player, &keyboard);
  player.Restart();
  player.StartRun();
  if (RunProgramOn(host, language).kind != EndKind::KeysRanOut) player.Ended();
}

}  // namespace

void Learn(Player& player, std::vector<ScriptedKey> script, Language language) {
  ScriptedKeyboard keyboard(std::move(script));
  LearnFrom(player, keyboard, language);
}

std::vector<Moment> ForeseeMoments(std::vector<ScriptedKey> script,
                                   const std::optional<LessonValues>& lesson,
                                   Language language) {
  ScriptedKeyboard keyboard(std::move(script),
                            lesson ? std::optional<LessonTyping>(LessonTyping(*lesson, true))
                                   : std::nullopt);
  const Page before = TheDisplay().page;
  Player player;
  LearnFrom(player, keyboard, language);
  TheDisplay().page = before;
  return player.moments();
}

void ShowMoment(Player& player, std::size_t moment, Language language) {
  ReplayHost host(player, nullptr);
  player.GoTo(moment);
  player.StartRun();
  try {
    RunProgramOn(host, language);
    player.Ended();
  } catch (const MomentShown&) {
  }
}

}  // namespace vuk
