#include "platform/common/play/player.h"

#include <algorithm>
#include <cmath>

namespace vuk {
namespace {

constexpr double kEntryKeySeconds = 0.15;  // a key of an entry typed by play

}  // namespace

std::chrono::milliseconds PlayPace(MomentKind kind, double paceSeconds, double speed) {
  const double seconds = kind == MomentKind::EntryKey ? kEntryKeySeconds : paceSeconds;
  return std::chrono::milliseconds(std::llround(seconds * 1000 / speed));
}

Player::Player(std::optional<double> autoSeconds) {
  if (autoSeconds) {
    play_ = PlayState::Playing;
    paceSeconds_ = *autoSeconds;
  }
}

void Player::StartRun() {
  seeking_ = false;
  counter_ = MomentCounter();
  current_ = 0;
  stepped_ = false;
  positionsSkipped_ = 0;
  silent_ = target_ > 0;
}

void Player::Reached(const Moment& moment) {
  const std::size_t index = counter_.count() - 1;
  if (index < known_.size() && !(known_[index] == moment)) {
    known_.resize(index);
    ++momentsVersion_;
  }
  if (index == known_.size()) {
    known_.push_back(moment);
    ++momentsVersion_;
  }
  current_ = index;
  if (silent_ && index >= target_) silent_ = false;
  if (!silent_) {
    target_ = index;
    waitBegan_ = Clock::now();
  }
}

std::optional<Key> Player::KeptKey(bool byPoll) const {
  const std::size_t next = counter_.keysTaken();
  if (next >= kept_.size() || kept_[next].ahead != byPoll) return std::nullopt;
  return kept_[next].key;
}

void Player::ShownFromHere() {
  silent_ = false;
  target_ = current_;
}

std::optional<Key> Player::KeyReplayedAt(KeyWait why) {
  Reached(counter_.AtWait(why));
  if (!silent_) return std::nullopt;
  const std::optional<Key> key = KeptKey(false);
  if (!key) {
    ShownFromHere();
    return std::nullopt;
  }
  counter_.KeyTaken();
  return key;
}

std::optional<Key> Player::PollSilent() {
  const std::optional<Key> key = KeptKey(true);
  if (key) counter_.KeyTaken();
  return key;
}

bool Player::AtErasing() {
  const std::optional<Moment> moment = counter_.Erasing();
  if (!moment) return false;
  Reached(*moment);
  stepped_ = false;
  return !silent_;
}

void Player::Took(Key key, bool byPoll, bool fromScript) {
  const std::size_t next = counter_.keysTaken();
  const ScriptedKey taken{key, byPoll};
  if (next >= kept_.size() || !(kept_[next] == taken)) {
    if (next < kept_.size()) branched_ = true;  // the path changes: the later moments go
    kept_.resize(std::min(next, kept_.size()));
    keptFromScript_.resize(kept_.size());
    kept_.push_back(taken);
    keptFromScript_.push_back(fromScript);
    if (counter_.count() < known_.size()) {
      known_.resize(counter_.count());
      ++momentsVersion_;
    }
  }
  counter_.KeyTaken();
  stepped_ = false;
}

bool Player::TakeBranched() {
  const bool branched = branched_;
  branched_ = false;
  return branched;
}

void Player::Ended() {
  silent_ = false;
  Reached(counter_.Ended());
}

std::vector<ScriptedKey> Player::KeysSoFar() const {
  const std::size_t taken = std::min(counter_.keysTaken(), kept_.size());
  return {kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(taken)};
}

std::size_t Player::ScriptKeysSoFar() const {
  const std::size_t taken = std::min(counter_.keysTaken(), keptFromScript_.size());
  const auto end = keptFromScript_.begin() + static_cast<std::ptrdiff_t>(taken);
  return static_cast<std::size_t>(std::count(keptFromScript_.begin(), end, true));
}

bool Player::GoTo(std::size_t moment) {
  if (known_.empty()) return false;
  moment = std::min(moment, known_.size() - 1);
  holdHere_ = known_[moment].kind == MomentKind::EllipsographPosition;
  if (seeking_) {  // a fresh run is to start already: it goes here instead
    target_ = moment;
    return true;
  }
  if (moment == current_ && !silent_) return false;
  target_ = moment;
  if (moment > current_ && known_[current_].kind != MomentKind::End) {
    silent_ = true;  // the same run goes on to it, on the kept keys
    return false;
  }
  seeking_ = true;
  return true;
}

bool Player::Back() {
  const std::size_t from = seeking_ ? target_ : current_;
  return from > 0 && GoTo(from - 1);
}

void Player::Forward() {
  if (known_.empty()) return;
  const Moment& at = known_[current_];
  if (at.kind == MomentKind::EllipsographPosition && play_ != PlayState::Playing) {
    holdHere_ = true;  // one position on, and held there
  }
  switch (at.kind) {
    case MomentKind::SingleKeyWait:
    case MomentKind::EllipsographPosition:
      stepped_ = true;
      break;
    case MomentKind::EntryKey:
      if (KeptKey(false)) stepped_ = true;
      break;
    case MomentKind::End:
      break;
  }
}

std::optional<Key> Player::FromKeyboard(ScriptedKeyboard& keyboard, KeyWait why) {
  std::optional<Key> key = keyboard.KeyFor(why);
  // At a single-key wait reached by going back, any key goes on along the kept path, as
  // forward does (the kept key is the one taken): the rest of the lesson stays.
  if (key && why == KeyWait::SingleKey) {
    if (const std::optional<Key> kept = KeptKey(false)) key = kept;
  }
  if (key) Took(*key, false, keyboard.LastFromScript());
  return key;
}

std::optional<Key> Player::NextKey(ScriptedKeyboard& keyboard, KeyWait why) {
  std::optional<Key> key;
  if (!keyboard.ScriptPlayedOut()) key = FromKeyboard(keyboard, why);
  if (!key) key = KeyNow();
  if (!key) key = FromKeyboard(keyboard, why);
  return key;
}

std::optional<Key> Player::KeyNow() {
  const bool due = DueAt() && Clock::now() >= *DueAt();
  if (!silent_ && !stepped_ && !due) return std::nullopt;
  std::optional<Key> key = KeptKey(false);
  if (!key && !silent_ && At().kind == MomentKind::SingleKeyWait) key = kAutoKey;
  if (!key) {
    if (silent_) ShownFromHere();
    stepped_ = false;
    return std::nullopt;
  }
  if (silent_) {
    counter_.KeyTaken();
  } else {
    Took(*key, false);
  }
  return key;
}

std::optional<Player::Clock::time_point> Player::DueAt() const {
  if (play_ != PlayState::Playing || known_.empty()) return std::nullopt;
  const MomentKind kind = known_[current_].kind;
  if (kind == MomentKind::SingleKeyWait ||
      (kind == MomentKind::EntryKey && KeptKey(false))) {
    return waitBegan_ + PlayPace(kind, paceSeconds_, SpeedFactor());
  }
  return std::nullopt;
}

void Player::TogglePlay() {
  play_ = Running() ? PlayState::Paused : PlayState::Playing;
  holdHere_ = false;
}

void Player::Scrub(bool held) {
  if (held == scrubbing_) return;
  scrubbing_ = held;
  if (held) {
    playAfterScrub_ = play_ == PlayState::Playing;
    if (playAfterScrub_) play_ = PlayState::Paused;
  } else if (playAfterScrub_) {
    play_ = PlayState::Playing;
  }
}

bool Player::Running() const {
  if (holdHere_) return false;
  return play_ == PlayState::Playing ||
         (play_ == PlayState::Free && !known_.empty() &&
          known_[current_].kind == MomentKind::EllipsographPosition);
}

bool Player::Holding() const {
  return (play_ == PlayState::Paused || holdHere_) && !stepped_ && !silent_;
}

bool Player::ReleaseOne() {
  const bool released = stepped_;
  stepped_ = false;
  return released;
}

bool Player::Apply(PlayerControl control, int argument) {
  switch (control) {
    case PlayerControl::Play: TogglePlay(); return false;
    case PlayerControl::Speed: SetSpeed(argument); return false;
    case PlayerControl::Back: return Back();
    case PlayerControl::Forward: Forward(); return false;
    case PlayerControl::GoTo: return GoTo(static_cast<std::size_t>(std::max(argument, 0)));
    case PlayerControl::Restart: return Restart();
    case PlayerControl::None: break;
  }
  return false;
}

void Player::SetSpeed(int index) {
  speed_ = std::clamp(index, 0, static_cast<int>(std::size(kSpeeds)) - 1);
}

int Player::FramesForPosition() {
  if (++positionsSkipped_ < PositionsPerFrame()) return 0;
  positionsSkipped_ = 0;
  return FramesPerPosition();
}

int Player::FramesPerPosition() const {
  const double speed = SpeedFactor();
  return speed < 1 ? static_cast<int>(std::lround(1 / speed)) : 1;
}

int Player::PositionsPerFrame() const {
  const double speed = SpeedFactor();
  return speed > 1 ? static_cast<int>(std::lround(speed)) : 1;
}

}  // namespace vuk
