// A screen for the played host in tests: it shows nothing, gives what the user does (keys
// typed, the player's controls, the timeline dragged) at the moments named, and ends the run
// as a closed window does once nothing more comes. With a run that holds the end while acts
// are left, as --hold does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/common/keys/key_script.h"
#include "platform/common/play/moments.h"
#include "platform/common/play/played_host.h"

namespace vuk {

inline std::vector<ScriptedKey> Script(std::string_view text) {
  return std::get<std::vector<ScriptedKey>>(ParseKeyScript(text));
}

// What the user does, and when: at the first look while the run is at the moment named `at`
// (its text, as the timeline says it) and shows it, or, with `at` "replay", at the first
// look of a silent replay. Each happens once, in order, the next one from the next look.
struct Act {
  enum Kind { Type, Press, Drag, Let } kind;
  std::string at;
  std::string keys;  // Type: a key script; nothing else
  PlayerControl control = PlayerControl::None;
  int argument = 0;
};
inline Act Typed(std::string at, std::string keys) { return {Act::Type, std::move(at), std::move(keys)}; }
inline Act Pressed(std::string at, PlayerControl control, int argument = 0) {
  return {Act::Press, std::move(at), {}, control, argument};
}
inline Act Dragged(std::string at, int moment) { return {Act::Drag, std::move(at), {}, PlayerControl::GoTo, moment}; }
inline Act LetGo(std::string at) { return {Act::Let, std::move(at), {}}; }

// Shows nothing; gives the acts at their moments, sleeps until a time asked for, and ends
// the run (as a closed window does) once a wait has no time and no act left to give.
class FakeScreen final : public Screen {
 public:
  FakeScreen(std::vector<Act> acts) : acts_(std::move(acts)) {}
  void Attach(const Player& player) { player_ = &player; }

  void Show() override {}
  bool ShowForFrame(Clock::time_point, PlayerInputs&) override { return true; }
  void Pause(Clock::duration, PlayerInputs& inputs) override { Give(inputs); }
  void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) override {
    if (Give(inputs)) return;
    if (until) {
      std::this_thread::sleep_until(*until);
    } else {
      stuck = true;
      throw ProgramEnd{EndKind::CutShort, "nothing more comes"};
    }
  }
  void Beep() override {}
  void WaitBegins(KeyWait) override { Shown(); }
  void PositionShown() override { Shown(); }
  void HoldBegins() override { Shown(); }
  void Branched() override { ++branches; }

  std::vector<std::size_t> shown;  // the moments shown, in order
  bool stuck = false;
  int branches = 0;
  bool actsLeft() const { return next_ < acts_.size(); }

 private:
  void Shown() { shown.push_back(player_->current()); }
  bool Give(PlayerInputs& inputs) {
    if (next_ >= acts_.size() || player_->moments().empty()) return false;
    const Act& act = acts_[next_];
    const bool replaying = act.at == "replay";
    if (replaying ? !player_->silent()
                  : (player_->silent() || MomentText(player_->At(), Language::Italian) != act.at)) {
      return false;
    }
    ++next_;
    switch (act.kind) {
      case Act::Type:
        for (const ScriptedKey& key : Script(act.keys)) inputs.Press(key.key);
        break;
      case Act::Press: inputs.Control(act.control, act.argument); break;
      case Act::Drag:
        inputs.Drag(true);
        inputs.Control(PlayerControl::GoTo, act.argument);
        break;
      case Act::Let: inputs.Drag(false); break;
    }
    return true;
  }

  std::vector<Act> acts_;
  std::size_t next_ = 0;
  const Player* player_ = nullptr;
};

// Holds the end while acts are left, as --hold does.
class HeldRun final : public PlayedRun {
 public:
  HeldRun(PlayedHost& host, FakeScreen& screen) : host_(host), screen_(screen) {}
  bool Ended(const ProgramEnd&) override { return screen_.actsLeft() && host_.HoldEnd(); }

 private:
  PlayedHost& host_;
  FakeScreen& screen_;
};

}  // namespace vuk
