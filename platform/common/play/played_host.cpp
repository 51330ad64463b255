#include "platform/common/play/played_host.h"

#include <algorithm>

#include "platform/common/play/run.h"

namespace vuk {
namespace {

constexpr auto kPause = std::chrono::milliseconds(500);  // the error stop's, before its wait

}  // namespace

void Screen::Pause(Clock::duration length, PlayerInputs& inputs) {
  const Clock::time_point end = Clock::now() + length;
  while (Clock::now() < end) WaitForInput(end, inputs);
}

PlayedHost::PlayedHost(Screen& screen, Player player, std::vector<ScriptedKey> script,
                       std::optional<LessonTyping> typing)
    : screen_(screen),
      player_(std::move(player)),
      keyboard_(std::move(script), typing),
      typing_(std::move(typing)),
      pacer_(screen.FramesPerSecond()) {
  scriptKeys_ = keyboard_.ScriptSize();
  player_.StartRun();
}

void PlayedHost::Present() {
  unshown_ = false;
  screen_.Show();
  pacer_.Shown(FramePacer::Clock::now());
}

bool PlayedHost::ShowFrame(bool byPacer) {
  if (byPacer && !pacer_.Erasing()) return false;
  // The frame shown last stays on screen for a whole frame; then this page gets its own.
  unshown_ = false;
  const bool atDue = screen_.ShowForFrame(pacer_.NextFrame(), *this);
  if (atDue) {
    pacer_.ShownAtFrame(FramePacer::Clock::now());
  } else {
    pacer_.Shown(FramePacer::Clock::now());
  }
  return true;
}

void PlayedHost::Look() { screen_.WaitForInput(Screen::Clock::time_point{}, *this); }

void PlayedHost::Press(Key key) {
  ++pressed_;
  keyboard_.Press(key);
}

void PlayedHost::Control(PlayerControl control, int argument) {
  if (control == PlayerControl::GoTo) {  // only the last place the thumb was dragged to counts
    std::erase_if(controls_, [](const auto& p) { return p.first == PlayerControl::GoTo; });
  }
  controls_.emplace_back(control, argument);
}

void PlayedHost::Obey(bool tell) {
  // The controls pressed since the last look go together: once one asks for a fresh run,
  // those that go to a moment after it only move its target (300 turns of the wheel are one
  // replay, not 300); any other waits for the new run.
  bool seek = false;
  const bool any = !controls_.empty();
  while (!controls_.empty()) {
    const auto [control, argument] = controls_.front();
    if (seek && control != PlayerControl::Back && control != PlayerControl::GoTo &&
        control != PlayerControl::Restart) {
      break;
    }
    controls_.pop_front();
    if (player_.Apply(control, argument)) seek = true;
  }
  if (seek) throw SeekRequested{};
  if (any || tell) screen_.PlayerChanged(player_);
}

Key PlayedHost::WaitKey(KeyWait why) {
  Look();
  if (const std::optional<Key> key = player_.KeyReplayedAt(why)) return *key;  // replaying
  NoteReplayShown();
  screen_.WaitReached(why);
  if (screen_.AnswersScriptUnseen() && !keyboard_.ScriptPlayedOut()) {
    Obey(false);
    if (const std::optional<Key> key = player_.FromKeyboard(keyboard_, why)) {
      SayBranch();
      // Shown at the display's rate only, not a frame for each position the script passes.
      pacer_.Restart();
      pacer_.Passed();
      screen_.ScriptAnswered();
      return *key;
    }
  }
  screen_.WaitBegins(why);
  pacer_.Restart();
  if (pacer_.changed() || unshown_) Present();
  for (;;) {
    Obey();
    const std::optional<Key> key = player_.NextKey(keyboard_, why);
    NoteReplayShown();
    if (key) {
      SayBranch();
      screen_.WaitEnds();
      return *key;
    }
    screen_.WaitForInput(player_.DueAt(), *this);
  }
}

std::optional<Key> PlayedHost::PollKey() {
  if (player_.silent()) return player_.PollSilent();
  Look();
  const std::optional<Key> key = keyboard_.Poll();
  if (key) {
    player_.Took(*key, true, keyboard_.LastFromScript());
    SayBranch();
  }
  return key;
}

void PlayedHost::SayBranch() {
  if (player_.TakeBranched()) screen_.Branched();
}

void PlayedHost::DiscardKeys() {
  Look();  // what was pressed before now goes too
  keyboard_.Discard();
}

void PlayedHost::Beep() {
  if (!player_.silent()) screen_.Beep();
}

void PlayedHost::Pause() {
  player_.Pausing();
  if (player_.silent()) return;
  if (pacer_.changed() || unshown_) Present();
  screen_.Pause(kPause, *this);
}

void PlayedHost::Drawn() {
  if (player_.silent()) {
    unshown_ = true;
    return;
  }
  if (!pacer_.Drawn(screen_.DrawnAt())) return;
  unshown_ = false;
  screen_.ShowDrawn();
  pacer_.Shown(FramePacer::Clock::now());
  Look();
}

void PlayedHost::Erasing() {
  if (player_.silent()) unshown_ = true;
  const bool position = player_.AtErasing();
  NoteReplayShown();
  if (position) AtEllipsographPosition();
  if (!player_.silent() && (!position || player_.speed() == kNormalSpeed) && ShowFrame(true)) {
    Look();
  }
}

void PlayedHost::AtEllipsographPosition() {
  screen_.PositionShown();
  Obey();
  while (player_.Holding()) {
    if (pacer_.changed() || unshown_) Present();
    screen_.WaitForInput(player_.DueAt(), *this);
    Obey();
  }
  player_.ReleaseOne();
  if (player_.silent() || player_.speed() == kNormalSpeed) return;
  for (int frame = player_.FramesForPosition(); frame > 0; --frame) ShowFrame(false);
  Look();
}

void PlayedHost::ClearStartingDisplay() {
  unshown_ = true;
  if (!player_.silent()) screen_.ClearStartingDisplay();
}

void PlayedHost::EntryBegins() {
  player_.EntryBegins();
  if (replaySilent_) {
    keyboard_.EntryPassed();
  } else {
    keyboard_.EntryBegins();
  }
  if (!player_.silent()) screen_.LessonMoved(true);
}

void PlayedHost::SweepAt(SweepKind sweep, int position, int positions) {
  player_.SweepAt(sweep, position, positions);
  if (!player_.silent()) screen_.LessonMoved(false);
}

bool PlayedHost::HoldEnd() {
  try {
    screen_.HoldBegins();
    Look();
    Present();
    const long before = pressed_;  // keys typed ahead do not end the hold
    while (pressed_ == before) {
      if (ObeyAtEnd()) return true;
      screen_.WaitForInput(player_.DueAt(), *this);
    }
  } catch (const ProgramEnd&) {
    // the screen ended the hold (a window closed)
  }
  return false;
}

bool PlayedHost::ObeyAtEnd() {
  try {
    Obey();
  } catch (const SeekRequested&) {
    return true;
  }
  return false;
}

void PlayedHost::Replay() {
  unshown_ = true;
  scriptDiscardedBefore_ += keyboard_.ScriptDiscarded();
  keyboard_ = ScriptedKeyboard({}, typing_);
  pacer_.Restart();
  screen_.Replaying();
  player_.StartRun();
  replaySilent_ = player_.silent();
  if (follower_ != nullptr) follower_->ReplayBegins(replaySilent_);
}

void PlayedHost::NoteReplayShown() {
  if (!replaySilent_ || player_.silent()) return;
  replaySilent_ = false;
  if (follower_ != nullptr) follower_->ReplayReached();
}

std::size_t PlayedHost::UnusedScriptKeys() const {
  // A key of the script is taken once at most: the runs after a Replay take the kept keys.
  const std::size_t spent =
      player_.ScriptKeysSoFar() + scriptDiscardedBefore_ + keyboard_.ScriptDiscarded();
  return spent < scriptKeys_ ? scriptKeys_ - spent : 0;
}

ProgramEnd RunPlayed(PlayedHost& played, Host& host, PlayedRun& run, Language language) {
  for (;;) {
    try {
      const ProgramEnd end = RunProgramOn(host, language);
      played.Ended();
      if (!run.Ended(end)) return end;
    } catch (const SeekRequested&) {
    }
    run.Replaying();
    played.Replay();
  }
}

}  // namespace vuk
