// The one lesson player over a screen: the host every interactive host's run is played on.
// It owns the Player, the key script's keyboard, the frame pacer and the queue of what the
// user did (keys pressed, the player's controls), and does once what each screen would
// otherwise write: the key wait and the look at the keyboard, discarding keys, the
// ellipsograph's hold and pace, the controls, the hold at the end, going to a moment (the
// seek and its replay, in RunPlayed) and the script's unused keys. The window, the web page
// or a screen that shows nothing (replay.h) is a Screen behind it: it shows the page, waits for the user
// up to a time and tells this host what came, beeps, and says where the lesson is.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "display/host.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/keys/scripted_keyboard.h"
#include "platform/common/play/pacing.h"
#include "platform/common/play/player.h"

namespace vuk {

// What the user does, queued for the played host in the order it came. Keys go to the
// keyboard's queue (typed ahead, as on any keyboard); controls wait for the next look.
class PlayerInputs {
 public:
  virtual ~PlayerInputs() = default;
  virtual void Press(Key key) = 0;
  // A control of the player with its argument (Speed: the index in kSpeeds; GoTo: the
  // moment). Of the GoTo's not yet obeyed only the last counts: a dragged thumb goes there.
  virtual void Control(PlayerControl control, int argument = 0) = 0;
  // The timeline is held (a drag) or let go: while held, play pauses (Player::Scrub).
  virtual void Drag(bool held) = 0;
};

// What a played host needs of the screen it shows the lesson on.
class Screen {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Screen() = default;

  // The frames a second it shows at.
  virtual int FramesPerSecond() const { return 60; }
  // The page as it stands, on screen now.
  virtual void Show() = 0;
  // The page on screen for a frame of its own, the one before having had its own. A screen
  // that keeps the frames' time waits until `due`, shows it and gives true; one that the
  // display paces shows it, waits until it is painted and gives false. What the user does
  // meanwhile is told to `inputs`.
  virtual bool ShowForFrame(Clock::time_point due, PlayerInputs& inputs) = 0;
  // A page drawn meanwhile, due by the frame rate.
  virtual void ShowDrawn() { Show(); }
  // The time for the pacer at a drawing (a screen whose clock is dear may look at it less).
  virtual Clock::time_point DrawnAt() { return Clock::now(); }
  // Whether a key script's key answers a wait at once, nothing shown for it (the page,
  // which paints only when the program lets it); the screen is told ScriptAnswered.
  virtual bool AnswersScriptUnseen() const { return false; }
  // Waits until something comes from the user or `until` has passed (nothing: no limit),
  // telling `inputs` what came; a time passed already looks only at what has come.
  virtual void WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) = 0;
  virtual void Beep() = 0;
  // The error stop's pause: the user's input is looked at until `length` has passed (a
  // screen that shows nothing takes no time).
  virtual void Pause(Clock::duration length, PlayerInputs& inputs);
  // The text display the program starts from is cleared.
  virtual void ClearStartingDisplay() {}

  // Where the lesson is, for the screen to say (the run's observers know it already):
  // a key wait is reached outside a replay's silent stretch (answered by the script or not);
  virtual void WaitReached(KeyWait /*why*/) {}
  // a key script's key answered it unseen (AnswersScriptUnseen);
  virtual void ScriptAnswered() {}
  // a key wait shown begins (`why`), and ends with a key taken;
  virtual void WaitBegins(KeyWait /*why*/) {}
  virtual void WaitEnds() {}
  // an entry began or a sweep moved on (`atOnce`: say it now, else when the screen likes),
  // outside a replay's silent stretch;
  virtual void LessonMoved(bool /*atOnce*/) {}
  // an ellipsograph position is shown;
  virtual void PositionShown() {}
  // the player's state may have changed (its controls obeyed);
  virtual void PlayerChanged(const Player& /*player*/) {}
  // a key taken made the lesson branch (its later moments dropped): said once;
  virtual void Branched() {}
  // the run's end is held on screen;
  virtual void HoldBegins() {}
  // the run is thrown away and played again up to the player's target.
  virtual void Replaying() {}
};

// What records the run (the run record, the page's GIF) is told of the player's replays: a
// replayed stretch is silent for the record too. A replay begins (`silent`: up to the
// player's target; else shown from its start), and its silent stretch ends inside the host's
// call the record followed last (a key wait or an ellipsograph position, the moment the run
// is shown from: the record saw it before the player decided). A stretch still silent at the
// end of the run ends there, at no call.
class ReplayFollower {
 public:
  virtual ~ReplayFollower() = default;
  virtual void ReplayBegins(bool silent) = 0;
  virtual void ReplayReached() = 0;
};

// Going to a moment: Control(PlayerControl::GoTo, m) (or Back, Restart) is obeyed at the
// next look. A moment after the one shown is reached by the same run, silent up to it; one
// before it (or any after the end) throws SeekRequested out of the core, and RunPlayed
// replays the program on the kept keys, silent (nothing shown, paced, sounded) up to it and
// shown from there. Keys typed meanwhile wait in the queue for the first wait shown.
class PlayedHost final : public Host, public PlayerInputs {
 public:
  // `player` (made with --auto's pace, or one that knows a lesson already) plays on
  // `screen`; `script` is pressed first by the headless run's rule, or `typing`, a lesson by
  // its values, is typed into the entries. A run starts.
  PlayedHost(Screen& screen, Player player, std::vector<ScriptedKey> script,
             std::optional<LessonTyping> typing = std::nullopt);

  Key WaitKey(KeyWait why) override;
  std::optional<Key> PollKey() override;
  void DiscardKeys() override;
  void Beep() override;
  void Pause() override;
  void Drawn() override;
  void Erasing() override;
  void ClearStartingDisplay() override;
  void EntryBegins() override;
  void SweepAt(SweepKind sweep, int position, int positions) override;

  void Press(Key key) override;
  void Control(PlayerControl control, int argument = 0) override;
  void Drag(bool held) override { player_.Scrub(held); }

  // The program has ended: the player's last moment.
  // (A replay still silent ends there: its follower knows it by the run's end.)
  void Ended() {
    player_.Ended();
    replaySilent_ = false;
  }
  // The end held until a key is pressed after it begins (keys typed before do not end it);
  // the player's controls are obeyed meanwhile. Gives true when they ask for a moment of
  // the lesson (the run is then replayed), false when a key ended the hold or the screen
  // ended it (by throwing ProgramEnd: a closed window).
  bool HoldEnd();
  // Obeys the controls queued now; gives true when they ask for the run to start again.
  bool ObeyAtEnd();
  // The run was thrown away (SeekRequested): a fresh one goes to the player's target on the
  // kept keys, the script's presses done; the lesson by its values types the entries that
  // begin after the moment gone to (those begun before it are the kept keys').
  void Replay();
  // `follower` is told of every replay from now on.
  void Follow(ReplayFollower& follower) { follower_ = &follower; }
  // The keys of the key script the path to the moment the run is at did not take (and the
  // program did not throw away): at a normal end, those left unused.
  std::size_t UnusedScriptKeys() const;

  Player& player() { return player_; }
  const Player& player() const { return player_; }
  // The keyboard's queue, for a hold of the screen's own after the end.
  ScriptedKeyboard& keyboard() { return keyboard_; }
  // Whether the key script's keys are all pressed.
  bool ScriptPlayedOut() const { return keyboard_.ScriptPlayedOut(); }
  // Keys pressed by the user since the host was made.
  long pressed() const { return pressed_; }

 private:
  void Present();  // the page as it stands, now, for the pacer too
  // An erasure's frame (byPacer: when the pacer asks); gives whether it was shown.
  bool ShowFrame(bool byPacer);
  void Look();     // what the user did already, without waiting
  // The controls queued; throws SeekRequested when the run must start again. The screen is
  // told the player's state after (without `tell`, only when a control was obeyed).
  void Obey(bool tell = true);
  // Tells the screen when the key just taken made the lesson branch.
  void SayBranch();
  // A shown ellipsograph position: held while paused, its pace at other speeds than x1.
  void AtEllipsographPosition();
  // Tells the follower once a replay's silent stretch has ended.
  void NoteReplayShown();

  Screen& screen_;
  Player player_;
  ScriptedKeyboard keyboard_;
  std::optional<LessonTyping> typing_;  // as given: it types the entries of every replay too
  FramePacer pacer_;
  std::deque<std::pair<PlayerControl, int>> controls_;  // pressed, not yet obeyed
  std::size_t scriptKeys_ = 0;             // the key script's, as given
  std::size_t scriptDiscardedBefore_ = 0;  // by the runs replaced by Replay
  long pressed_ = 0;
  bool unshown_ = false;  // the page changed without being shown (a replay, a cleared text)
  ReplayFollower* follower_ = nullptr;
  bool replaySilent_ = false;  // a replay's silent stretch, the follower not yet told its end
};

// The player's run on `host` (the played host, or observers wrapped around it): the program
// run, and run again from its start whenever the player is asked for a moment before the
// one it is at (SeekRequested) or after the end (`ended` gives true). `ended` is told every
// end; `replaying` every run thrown away, before its replay. Gives the last end.
class PlayedRun {
 public:
  virtual ~PlayedRun() = default;
  virtual bool Ended(const ProgramEnd& end) = 0;
  virtual void Replaying() {}
};
ProgramEnd RunPlayed(PlayedHost& played, Host& host, PlayedRun& run,
                     Language language = Language::Italian);

}  // namespace vuk
