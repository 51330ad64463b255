// The lesson player every host with a screen shares: the keys the run took kept, the moments
// known so far, the moment to go to, and play, pause and speed. Going to a moment is a fresh
// run of the program on the kept keys, silent (nothing shown, paced or sounded) until that
// moment and shown from there, so every moment shows exactly what the run showed there.
// After going back, a single-key wait takes the kept key whatever key is pressed, so the
// lesson goes on along the kept path and keeps its later moments; other keys typed into an
// entry (or typed ahead) drop the later moments, as an editor's undo does.
//
// A host asks the player at each of its calls (silent or not, the kept key to take now), and
// ends the run by throwing SeekRequested when the player says the run must start again.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "display/host.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/play/moments.h"
#include "platform/common/keys/scripted_keyboard.h"

namespace vuk {

// Thrown through the core by a host's call: the run is thrown away and a fresh one started,
// going to the player's target.
struct SeekRequested {};

// How the lesson goes on by itself. Free is the program as it always was: single-key waits
// wait for the user, the ellipsograph turns. Playing presses single-key waits by itself at
// the pace (as --auto does) and types the kept keys of entries; Paused holds the
// ellipsograph at its position too.
enum class PlayState { Free, Playing, Paused };

// The speeds a host offers, slowest first.
constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4};
constexpr int kNormalSpeed = 2;  // x1

// The player's controls, as every host's bar gives them (the web page's by the names of
// platform/browser/page_names.h).
enum class PlayerControl { None, Play, Speed, Back, Forward, GoTo, Restart };

class Player {
 public:
  using Clock = std::chrono::steady_clock;

  // `autoSeconds`: play from the start at that pace (--auto's seconds); without it the
  // lesson is free and the pace of play is a second.
  explicit Player(std::optional<double> autoSeconds = std::nullopt);

  // A run starts, silent up to the target moment.
  void StartRun();

  // The host's calls, in the run.
  void EntryBegins() { counter_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions) {
    counter_.SweepAt(sweep, position, positions);
  }
  void Pausing() { counter_.Pausing(); }
  // Host::WaitKey as it begins: the moment reached, and while silent the kept key, which
  // the host takes at once (the run is being replayed up to its target).
  std::optional<Key> KeyReplayedAt(KeyWait why);
  // Host::PollKey while silent: the kept key when the run took one at this look.
  std::optional<Key> PollSilent();
  // Host::Erasing: true when this erasure is an ellipsograph position shown (not silent):
  // the host shows it, and holds it while paused.
  bool AtErasing();
  // A run that is not silent took `key` (byPoll: at a look at the keyboard; fromScript: a
  // key of the key script).
  void Took(Key key, bool byPoll, bool fromScript = false);
  void Ended();
  // Whether a key taken since the last look changed the kept path (the later moments were
  // dropped): a host says so once.
  bool TakeBranched();

  // Whether the run is silent now (before its target).
  bool silent() const { return silent_; }
  // The moment the run is at (shown, or the last passed), and every moment known.
  std::size_t current() const { return current_; }
  // The moment a run goes to (the one a control asked for last).
  std::size_t target() const { return target_; }
  const std::vector<Moment>& moments() const { return known_; }
  // Changes whenever the moments known do (a host's timeline marks made of them are kept).
  long momentsVersion() const { return momentsVersion_; }
  // The keys kept, and those of the path up to the moment the run is at.
  const std::vector<ScriptedKey>& kept() const { return kept_; }
  std::vector<ScriptedKey> KeysSoFar() const;
  // How many keys of the path up to the moment the run is at came from the key script.
  std::size_t ScriptKeysSoFar() const;
  const Moment& At() const { return known_[current_]; }

  // The controls. GoTo, Back and Restart give whether the run must start again (the host
  // throws SeekRequested); otherwise the run, if it is at a wait, takes KeyNow() or goes on.
  // An ellipsograph position gone to, or stepped to by Forward, is held until play.
  bool GoTo(std::size_t moment);
  // One moment back: from the moment the run is at, or from the one a control pressed
  // before it asked for (a fresh run pending), so that a burst of controls taken together
  // costs one run.
  bool Back();
  // One moment on, in the same run (it never starts again): at a single-key wait its key
  // (the kept one, else Enter), at an entry the kept key, in the ellipsograph one position.
  void Forward();
  bool Restart() { return GoTo(0); }
  void SetPlay(PlayState state) { play_ = state; }
  // The timeline's thumb is held (a drag) or let go: what plays pauses while it is held, as
  // a video player's does, and plays again once it is let go.
  void Scrub(bool held);
  // Play or pause: what goes on by itself (play, or the ellipsograph turning freely) pauses,
  // anything else plays.
  void TogglePlay();
  // Whether the lesson goes on by itself now: playing, or free in the ellipsograph.
  bool Running() const;
  void SetSpeed(int index);
  // `control` with its argument (Speed: the index in kSpeeds; GoTo: the moment); gives
  // whether the run must start again.
  bool Apply(PlayerControl control, int argument = 0);

  // A key from `keyboard` for the run's wait, by the one keyboard rule: under play, as with
  // --auto, a single-key wait takes the script's next key like any wait, and the player
  // presses a key itself only where the script has run out.
  std::optional<Key> FromKeyboard(ScriptedKeyboard& keyboard, KeyWait why);

  // The key a host's wait takes now, by the one rule: a key script's keys first, in order at
  // the waits; then the player's own (kept keys going forward, play's key where the script
  // has run out, even at a pace of 0 s); then keys typed.
  std::optional<Key> NextKey(ScriptedKeyboard& keyboard, KeyWait why);
  // A key for the run to take now, at a wait: silent (going forward), stepped by Forward, or
  // given by play once its pace has passed (DueAt).
  std::optional<Key> KeyNow();
  // When play presses the key of the wait the run is at (nothing: never by itself).
  std::optional<Clock::time_point> DueAt() const;
  // Whether an ellipsograph position shown now is held (paused, not stepped on).
  bool Holding() const;
  // A held position released by Forward: the run goes on one position.
  bool ReleaseOne();

  PlayState play() const { return play_; }
  int speed() const { return speed_; }
  double SpeedFactor() const { return kSpeeds[speed_]; }
  // The ellipsograph's shown positions: at x1 the host's frame pacing; slower, each shown
  // position stays this many frames; faster, only every this many positions is shown.
  int FramesPerPosition() const;
  int PositionsPerFrame() const;
  // For an ellipsograph position shown at another speed than x1: how many frames it stays
  // on screen (0: skipped, faster than x1).
  int FramesForPosition();
  // The number of moments the run has met (its next moment's index).
  std::size_t met() const { return counter_.count(); }

 private:
  void Reached(const Moment& moment);
  // The kept keys end before the target: the run is shown from the moment it is at.
  void ShownFromHere();
  std::optional<Key> KeptKey(bool byPoll) const;

  MomentCounter counter_;
  std::vector<Moment> known_;
  long momentsVersion_ = 0;
  std::vector<ScriptedKey> kept_;
  std::vector<bool> keptFromScript_;  // beside kept_: whether the key came from the script
  std::size_t target_ = 0;
  bool seeking_ = false;  // a control asked for a fresh run, which has not started yet
  std::size_t current_ = 0;
  bool silent_ = false;
  bool stepped_ = false;  // Forward asked for the wait's key, or one more position
  bool holdHere_ = false;     // an ellipsograph position gone to is held, whatever the play
  int positionsSkipped_ = 0;  // since a position was shown, faster than x1
  Clock::time_point waitBegan_{};
  PlayState play_ = PlayState::Free;
  bool branched_ = false;       // a key taken changed the kept path
  bool scrubbing_ = false;      // the thumb is held
  bool playAfterScrub_ = false;  // ... and play was on when it was taken
  int speed_ = kNormalSpeed;
  double paceSeconds_ = 1;
};

// The pace of play and of --auto: how long a single-key wait waits before play presses its
// key, and an entry's key before play types it, at `speed`. One rule for every host.
std::chrono::milliseconds PlayPace(MomentKind kind, double paceSeconds, double speed);

}  // namespace vuk
