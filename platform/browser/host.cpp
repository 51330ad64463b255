// The JavaScript the host calls is the page's (page.js, the object VukPage); only the calls
// are here.
#include "platform/browser/host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/browser/page_data.h"
#include "platform/browser/page_names.h"
#include "platform/browser/what_if_page.h"
#include "platform/common/play/recording_host.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

constexpr int kKeyWaitMilliseconds = 1000;  // a waiting loop looks again at least this often

// Page bytes to the canvas's RGBA, one 32-bit word per pixel (little-endian: R, G, B, A).
std::array<std::uint32_t, 16> PaletteWords() {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = kPalette[i].r | (kPalette[i].g << 8) | (kPalette[i].b << 16) | 0xFF000000u;
  }
  return words;
}

std::array<std::uint32_t, kPageWidth * kPageHeight> rgba;

const std::uint32_t* ToRgba(const Page& page) {
  static const std::array<std::uint32_t, 16> words = PaletteWords();
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = words[page.pixels[i] & 15];
  return rgba.data();
}

// The calls into the page's script. The two waits suspend the program (Asyncify) and let the
// browser run, so keys arrive and frames are painted while they last.
EM_JS(void, PresentRgba, (const std::uint32_t* pixels), { VukPage.present(pixels); });
EM_ASYNC_JS(void, SleepUntilKey, (int ms), { await VukPage.keyOrTimeout(ms); });
EM_ASYNC_JS(void, WaitUntilPainted, (), { await VukPage.nextFrame(); });
EM_ASYNC_JS(void, SleepMilliseconds, (int ms), { await VukPage.sleep(ms); });
EM_JS(void, WakeWaiter, (), { VukPage.wake(); });
EM_JS(double, AutoSeconds, (), { return VukPage.autoSeconds; });
EM_JS(void, PlayBeep, (), { VukPage.beep(); });
EM_JS(void, ReportWait, (int singleKey, int waits, int singleKeyWaits),
      { VukPage.waiting(singleKey ? "key" : "entry", waits, singleKeyWaits); });
EM_JS(void, ReportNoWait, (), { VukPage.waiting("", -1, -1); });
// The waits a script's keys answered, told at the frames shown while it plays.
EM_JS(void, ReportWaitsSoFar, (int waits, int singleKeyWaits),
      { VukPage.waitsSoFar(waits, singleKeyWaits); });
EM_JS(void, KeepRunKeys, (const char* script, int isLesson, const char* lesson),
      { VukPage.keepRunKeys(UTF8ToString(script), isLesson ? UTF8ToString(lesson) : null); });
EM_JS(void, KeepRunGif, (const std::uint8_t* bytes, int size, int cut),
      { VukPage.keepRunGif(HEAPU8.slice(bytes, bytes + size), cut !== 0); });
EM_JS(void, KeepEndScreen, (const std::uint32_t* pixels), { VukPage.keepEndScreen(pixels); });

// The player's bar (player.js): its controls pressed (by name, "" when none is), and what it
// shows (the moment's kind by name; the speed as an index into kSpeeds, whose five the bar
// lists in the same order).
constexpr int kControlNameBytes = 16;
EM_JS(void, TakeControl, (char* name, int size, int* argument), {
  const control = VukPlayer.takeControl();
  HEAP32[argument >> 2] = control.argument;
  stringToUTF8(control.kind, name, size);
});
EM_JS(void, ShowPlayer, (int current, int known, int play, int speed, const char* kind),
      { VukPlayer.show(current, known, play, speed, UTF8ToString(kind)); });
static_assert(std::size(kSpeeds) == 5, "player.js's kSpeeds lists the five speeds");
EM_JS(void, ShowMarks, (const char* marks), { VukPlayer.marks(UTF8ToString(marks)); });
// After the end: what ends the wait (VukPlayer.afterEnd).
constexpr int kRunAgain = 0;
EM_ASYNC_JS(int, WaitAfterEnd, (), { return await VukPlayer.afterEnd(); });

// The timeline's phases for the bar: "start|positions|label" joined by ";".
std::string MarksText(const std::vector<Moment>& moments) {
  std::string text;
  for (const TimelineMark& mark : TimelineMarks(moments, PageLanguage())) {
    if (!text.empty()) text += ';';
    text += std::to_string(mark.start) + '|' + std::to_string(mark.positions) + '|' + mark.label;
  }
  return text;
}

int MillisecondsUntil(FramePacer::Clock::time_point due) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - FramePacer::Clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, kKeyWaitMilliseconds));
}

}  // namespace

const Page& EmptyTextDisplay() {
  static const Page page = [] {
    Page p;
    // The text cursor: the two bottom lines of the first cell, in light grey.
    for (int x = 0; x < kCellWidth; ++x) {
      p.at(x, kCellHeight - 2) = 7;
      p.at(x, kCellHeight - 1) = 7;
    }
    return p;
  }();
  return page;
}

void Present(const Page& page) { PresentRgba(ToRgba(page)); }

void PageScreen::Show() { Present(TheDisplay().page); }

bool PageScreen::ShowForFrame(Clock::time_point, PlayerInputs&) {
  ShowDrawn();
  return false;
}

void PageScreen::ShowDrawn() {
  AtFrame();
  Present(TheDisplay().page);
  WaitUntilPainted();
}

void PageScreen::AtFrame() {
  if (played_ == nullptr) return;
  ReportPlayer(played_->player());
  if (!played_->ScriptPlayedOut()) {
    ReportWaitsSoFar(waits, singleKeyWaits);
    report_.Speak(TheDisplay().page);
    report_.Quiet(true);
  }
}

PageScreen::Clock::time_point PageScreen::DrawnAt() {
  // The page's clock is a call out of the program, and a line retyped at each key of a long
  // entry draws thousands of times a frame: it is looked at every few drawings, which shows
  // a frame at most that many drawings late.
  if (++drawnUnclocked_ >= kDrawnPerClock) {
    drawnUnclocked_ = 0;
    drawnClock_ = Clock::now();
  }
  return drawnClock_;
}

void PageScreen::WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) {
  if (!until || *until > Clock::now()) {
    SleepUntilKey(until ? MillisecondsUntil(*until) : kKeyWaitMilliseconds);
  }
  TakeControls(inputs);
}

void PageScreen::Pause(Clock::duration length, PlayerInputs&) {
  SleepMilliseconds(static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(length).count()));
}

void PageScreen::Beep() { PlayBeep(); }

void PageScreen::ClearStartingDisplay() { Present(EmptyTextDisplay()); }

void PageScreen::WaitBegins(KeyWait why) {
  report_.Speak(TheDisplay().page);
  ReportWait(why == KeyWait::SingleKey, waits, singleKeyWaits);
}

void PageScreen::WaitEnds() { ReportNoWait(); }

void PageScreen::PositionShown() { report_.Speak(TheDisplay().page); }

void PageScreen::WaitReached(KeyWait) {
  ++waits;
  if (look_) look_();
}

void PageScreen::PlayerChanged(const Player& player) {
  if (look_) look_();
  report_.Quiet(player.silent());  // going forward in the same run is silent too
  ReportPlayer(player);
}

void PageScreen::TakeControls(PlayerInputs& inputs) {
  if (played_ != nullptr) TakeSweepDrag(played_->player(), inputs);
  for (;;) {
    char name[kControlNameBytes] = {};
    int argument = 0;
    TakeControl(name, kControlNameBytes, &argument);
    const PlayerControl control = PlayerControlNamed(name);
    if (control == PlayerControl::None) break;
    inputs.Control(control, argument);
  }
}

void PageScreen::ReportPlayer(const Player& player) {
  if (player.moments().empty()) return;
  // The phases are looked for again only when the moments changed: a long lesson's are
  // thousands, and the bar is told at every wait.
  if (player.momentsVersion() != marksVersion_) {
    marksVersion_ = player.momentsVersion();
    std::string marks = MarksText(player.moments());
    if (marks != marks_) {
      marks_ = std::move(marks);
      ShowMarks(marks_.c_str());
    }
  }
  ShowPlayer(static_cast<int>(player.current()), static_cast<int>(player.moments().size()),
             player.Running() ? 1 : 0, player.speed(), PageName(player.At().kind));
}

Key BrowserHost::WaitKey(KeyWait why) {
  if (why == KeyWait::SingleKey) ++screen_.singleKeyWaits;
  if (recording_) TakeFrame(GifMoments::OfWait(why, report_.lesson().point().stage));
  const Key key = played_->WaitKey(why);
  taken_.push_back({key, why, entriesBegun_, false});
  return key;
}

std::optional<Key> BrowserHost::PollKey() {
  const std::optional<Key> key = played_->PollKey();
  if (key) taken_.push_back({*key, KeyWait::Entry, entriesBegun_, !taken_.empty()});
  return key;
}

void BrowserHost::SweepAt(SweepKind sweep, int position, int positions) {
  moments_.SweepAt(report_.lesson().InEllipsograph());
  played_->SweepAt(sweep, position, positions);
}

void BrowserHost::TakeFrame(FrameKind kind) {
  if (replayed_.silent()) {
    gif_.Compose(TheDisplay().page, &TheDisplay().changes);
    replayed_.Skip({kind, false});
    return;
  }
  gif_.Add(TheDisplay().page, &TheDisplay().changes);
  gif_.SetDelay(FixedDelay(kind));
}

void BrowserHost::Erasing() {
  if (moments_.Erasing() && recording_) TakeFrame(FrameKind::EllipsographPosition);
  played_->Erasing();
}

void BrowserHost::ReplayBegins(bool silent) {
  moments_ = GifMoments();
  gif_.ReplayBegins();
  replayed_.Begin();
  if (!silent) GoOn(false);
}

void BrowserHost::GoOn(bool atLastCall) {
  if (!replayed_.silent()) return;
  const ReplayedStretch::Resume resume = replayed_.End(atLastCall);
  gif_.CutBack(resume.keep.frames, resume.again.has_value());
  if (resume.again) gif_.SetDelay(FixedDelay(resume.again->kind));
}

void BrowserHost::StartRun(std::vector<ScriptedKey> script, Language lesson,
                           std::optional<LessonValues> values) {
  lesson_ = lesson;
  values_ = values;
  whatIfValues_.clear();
  const double autoSeconds = AutoSeconds();  // ?auto=, -1 when not given
  Player player(autoSeconds >= 0 ? std::optional<double>(autoSeconds) : std::nullopt);
  // The lesson link's whole lesson on the timeline. Under ?auto the player plays: the
  // script's keys are then the keyboard's, pressed in order at the waits before any key of
  // the player's own, and are not learnt as kept keys too.
  if (!script.empty() && autoSeconds < 0) Learn(player, script, lesson);
  player.Restart();
  std::optional<LessonTyping> typing;
  if (values) typing.emplace(std::move(*values), false);
  played_.emplace(screen_, std::move(player), std::move(script), std::move(typing));
  played_->Follow(*this);
  screen_.Attach(*played_, [this] { TakeWhatIf(); });
  screen_.NewRun();
  NewGif();
  BeginRun();
}

void BrowserHost::Replay() {
  BeginRun();
  report_.Quiet(true);
}

void BrowserHost::NewGif() {
  gif_ = GifBytes(kGifLimit);
  moments_ = GifMoments();
  replayed_ = ReplayedStretch();
}

void BrowserHost::BeginRun() {
  taken_.clear();
  entriesBegun_ = 0;
  report_.Start();
  running_ = true;
  screen_.waits = 0;
  screen_.singleKeyWaits = 0;
  recording_ = true;
}

bool BrowserHost::SeekAfterEnd() {
  for (;;) {
    const int asked = WaitAfterEnd();
    if (asked == kRunAgain) return false;
    screen_.TakeControls(*played_);
    if (played_->ObeyAtEnd()) return true;
  }
}

void BrowserHost::Ended() {
  screen_.ReportPlayer(played_->player());
  ReportWhatIf();
  GoOn(false);  // a run ended while replayed silent ends where the replay was
  TakeFrame(FrameKind::Final);
  recording_ = false;
}

void BrowserHost::HoldEnd() {
  const Page& page = TheDisplay().page;
  report_.Ended(page, true);
  ScriptedKeyboard& keyboard = played_->keyboard();
  keyboard.Discard();
  Present(page);
  ReportWait(true, ++screen_.waits, ++screen_.singleKeyWaits);
  for (holdKey_ = keyboard.KeyFor(KeyWait::SingleKey); !holdKey_;
       holdKey_ = keyboard.KeyFor(KeyWait::SingleKey)) {
    SleepUntilKey(kKeyWaitMilliseconds);
  }
  ReportNoWait();
}

void BrowserHost::EndRun() {
  running_ = false;
  Present(TheDisplay().page);
  report_.Ended(TheDisplay().page, false);
  KeepEndScreen(ToRgba(EmptyTextDisplay()));
  std::vector<ScriptedKey> keys = played_->player().KeysSoFar();
  if (holdKey_) keys.push_back({*holdKey_, false});  // a link's run is held too
  holdKey_.reset();
  const std::optional<LessonValues> lesson = LessonOfKeys(taken_);
  KeepRunKeys(WriteKeyScript(keys, ScriptFor::Link).c_str(), lesson ? 1 : 0,
              lesson ? WriteLesson(*lesson).c_str() : "");
  {
    // The numbers and the worksheet of the path taken; the page it leaves is put back.
    const Page shown = TheDisplay().page;
    KeepRunData(played_->player().KeysSoFar(), lesson_);
    TheDisplay().page = shown;
  }
  KeepGif();
}

void BrowserHost::KeepGif() {
  // Kept whole after: the player may go back from the end, and the GIF is cut back then.
  const std::vector<std::uint8_t> file = gif_.Finish();
  KeepRunGif(file.data(), static_cast<int>(file.size()), gif_.cut() ? 1 : 0);
}

void BrowserHost::Press(Key key) {
  played_->Press(key);
  WakeWaiter();
}

}  // namespace vuk
