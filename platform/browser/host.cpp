// The JavaScript the host calls is the page's (page.js, the object VukPage); only the calls
// are here.
#include "platform/browser/host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/browser/page_names.h"
#include "platform/common/play/replay.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

constexpr int kPauseMilliseconds = 500;  // the error stop's pause before its key wait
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
constexpr int kGifWanted = 2;
EM_ASYNC_JS(int, WaitAfterEnd, (), { return await VukPlayer.afterEnd(); });
EM_JS(void, KeepRunGifLater, (), { VukPage.keepRunGifLater(); });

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

// The run's GIF made again from the keys of the path the lesson finally took, for a run the
// player went back in: the program run silently on them by the headless rule, its frames
// the headless --gif's.
class GifOfKeys final : public Host {
 public:
  GifOfKeys(std::vector<ScriptedKey> keys, GifBytes& gif) : keyboard_(std::move(keys)), gif_(gif) {}

  Key WaitKey(KeyWait why) override {
    lesson_.AtWait(why);
    Frame(GifMoments::OfWait(why, lesson_.point().stage));
    if (const std::optional<Key> key = keyboard_.KeyFor(why)) return *key;
    throw ProgramEnd{EndKind::KeysRanOut, {}};
  }
  std::optional<Key> PollKey() override { return keyboard_.Poll(); }
  void DiscardKeys() override { keyboard_.Discard(); }
  void Beep() override {}
  void Pause() override { lesson_.Pausing(); }
  void Erasing() override {
    if (moments_.Erasing()) Frame(FrameKind::EllipsographPosition);
  }
  void ClearStartingDisplay() override {}
  void EntryBegins() override { lesson_.EntryBegins(); }
  void SweepAt(SweepKind sweep, int position, int positions) override {
    lesson_.SweepAt(sweep, position, positions);
    moments_.SweepAt(lesson_.InEllipsograph());
  }
  void Frame(FrameKind kind) {
    gif_.Add(TheDisplay().page, &TheDisplay().changes);
    gif_.SetDelay(FixedDelay(kind));
  }

 private:
  ScriptedKeyboard keyboard_;
  GifBytes& gif_;
  LessonStatus lesson_;
  GifMoments moments_;
};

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

void BrowserHost::Present(const Page& page) { PresentRgba(ToRgba(page)); }

void BrowserHost::ShowFrame() {
  // The bar and the report follow a script's keys at the frames, not at each key.
  ReportPlayer();
  if (!keyboard_.ScriptPlayedOut()) {
    ReportWaitsSoFar(waits_, singleKeyWaits_);
    report_.Speak(TheDisplay().page);
    report_.Quiet(true);
  }
  Present(TheDisplay().page);
  WaitUntilPainted();
  pacer_.Shown(FramePacer::Clock::now());
}

Key BrowserHost::WaitKey(KeyWait why) {
  const Key key = TakeKey(why);
  taken_.push_back({key, why, entriesBegun_, false});
  return key;
}

Key BrowserHost::TakeKey(KeyWait why) {
  if (why == KeyWait::SingleKey) ++singleKeyWaits_;
  if (recording_ && !replayed_) {
    TakeFrame(GifMoments::OfWait(why, report_.lesson().point().stage));
  }
  if (const std::optional<Key> key = player_.KeyReplayedAt(why)) return *key;
  ++waits_;  // the silent replay's are not the page's
  // A key of the script answers the wait at once, by the rule NextKey keeps, with nothing
  // presented for it: the browser paints only when the program lets it (at a frame, or a
  // wait that waits), so a picture, a status line or a spoken text at each key of a long
  // script would be work that nobody sees. The GIF's frame is taken above all the same.
  if (!keyboard_.ScriptPlayedOut()) {
    Obey(false);
    if (const std::optional<Key> key = player_.FromKeyboard(keyboard_, why)) {
      // Shown at the display's rate only, not a frame for each position the script passes.
      pacer_.Restart();
      pacer_.Passed();
      report_.Quiet(true);  // said at the frames shown, and at the wait that waits
      return *key;
    }
  }
  const Page& page = TheDisplay().page;
  Present(page);
  pacer_.Restart();
  pacer_.Shown(FramePacer::Clock::now());
  report_.Speak(page);
  ReportWait(why == KeyWait::SingleKey, waits_, singleKeyWaits_);
  for (;;) {
    ReportPlayer();
    Obey();
    if (const std::optional<Key> key = player_.NextKey(keyboard_, why)) {
      ReportNoWait();
      return *key;
    }
    const std::optional<FramePacer::Clock::time_point> due = player_.DueAt();
    Sleep(due ? MillisecondsUntil(*due) : kKeyWaitMilliseconds);
  }
}

std::optional<Key> BrowserHost::PollKey() {
  const std::optional<Key> key = player_.silent() ? player_.PollSilent() : keyboard_.Poll();
  if (key && !player_.silent()) player_.Took(*key, true);
  if (key) taken_.push_back({*key, KeyWait::Entry, entriesBegun_, !taken_.empty()});
  return key;
}

void BrowserHost::Beep() {
  if (!player_.silent()) PlayBeep();
}

void BrowserHost::Pause() {
  player_.Pausing();
  if (player_.silent()) return;
  Present(TheDisplay().page);
  pacer_.Shown(FramePacer::Clock::now());
  SleepMilliseconds(kPauseMilliseconds);
}

void BrowserHost::Drawn() {
  if (player_.silent()) return;
  // The page's clock is a call out of the program, and a line retyped at each key of a long
  // entry draws thousands of times a frame: it is looked at every few drawings, which shows
  // a frame at most that many drawings late.
  if (++drawnUnclocked_ >= kDrawnPerClock) {
    drawnUnclocked_ = 0;
    drawnClock_ = FramePacer::Clock::now();
  }
  if (pacer_.Drawn(drawnClock_)) ShowFrame();
}

void BrowserHost::SweepAt(SweepKind sweep, int position, int positions) {
  moments_.SweepAt(report_.lesson().InEllipsograph());
  player_.SweepAt(sweep, position, positions);
}

void BrowserHost::TakeFrame(FrameKind kind) {
  gif_.Add(TheDisplay().page, &TheDisplay().changes);
  gif_.SetDelay(FixedDelay(kind));
}

void BrowserHost::Erasing() {
  if (moments_.Erasing() && recording_ && !replayed_) {
    TakeFrame(FrameKind::EllipsographPosition);
  }
  if (player_.AtErasing()) {
    report_.Speak(TheDisplay().page);
    AtEllipsographPosition();
    if (player_.speed() != kNormalSpeed) return;  // paced there
  }
  if (!player_.silent() && pacer_.Erasing()) ShowFrame();
}

void BrowserHost::AtEllipsographPosition() {
  ReportPlayer();
  Obey();
  while (player_.Holding()) {
    Present(TheDisplay().page);
    pacer_.Shown(FramePacer::Clock::now());
    Sleep(kKeyWaitMilliseconds);
    ReportPlayer();
    Obey();
  }
  player_.ReleaseOne();
  if (player_.silent() || player_.speed() == kNormalSpeed) return;
  for (int frame = player_.FramesForPosition(); frame > 0; --frame) ShowFrame();
}

void BrowserHost::Obey(bool report) {
  TakeWhatIf();
  bool any = false;
  for (;;) {
    char name[kControlNameBytes] = {};
    int argument = 0;
    TakeControl(name, kControlNameBytes, &argument);
    const PlayerControl control = PlayerControlNamed(name);
    if (control == PlayerControl::None) break;
    any = true;
    if (player_.Apply(control, argument)) throw SeekRequested{};
  }
  if (!any && !report) return;
  report_.Quiet(player_.silent());  // going forward in the same run is silent too
  ReportPlayer();
}

void BrowserHost::ReportPlayer() {
  if (player_.moments().empty()) return;
  // The phases are looked for again only when the moments changed: a long lesson's are
  // thousands, and the bar is told at every wait.
  if (player_.momentsVersion() != marksVersion_) {
    marksVersion_ = player_.momentsVersion();
    std::string marks = MarksText(player_.moments());
    if (marks != marks_) {
      marks_ = std::move(marks);
      ShowMarks(marks_.c_str());
    }
  }
  ShowPlayer(static_cast<int>(player_.current()), static_cast<int>(player_.moments().size()),
             player_.Running() ? 1 : 0, player_.speed(), PageName(player_.At().kind));
}

void BrowserHost::Sleep(int ms) { SleepUntilKey(ms); }

void BrowserHost::ClearStartingDisplay() {
  if (!player_.silent()) Present(EmptyTextDisplay());
}

void BrowserHost::StartRun(std::vector<ScriptedKey> script, Language lesson,
                           std::optional<LessonValues> values) {
  lesson_ = lesson;
  values_ = std::move(values);
  replayed_ = false;
  const double autoSeconds = AutoSeconds();  // ?auto=, -1 when not given
  player_ = Player(autoSeconds >= 0 ? std::optional<double>(autoSeconds) : std::nullopt);
  marks_.clear();
  marksVersion_ = -1;
  whatIfValues_.clear();
  // The lesson link's whole lesson on the timeline. Under ?auto the player plays: the
  // script's keys are then the keyboard's, pressed in order at the waits before any key of
  // the player's own, and are not learnt as kept keys too.
  if (!script.empty() && autoSeconds < 0) Learn(player_, script, lesson);
  player_.Restart();
  BeginRun(std::move(script), true);
}

void BrowserHost::Replay() {
  replayed_ = true;
  BeginRun({}, false);
  report_.Quiet(true);
}

void BrowserHost::BeginRun(std::vector<ScriptedKey> script, bool typeLesson) {
  // A replay's keys are the kept ones, the lesson's typing among them: it is not typed again.
  keyboard_ = ScriptedKeyboard(
      std::move(script), values_ && typeLesson
                             ? std::optional<LessonTyping>(LessonTyping(*values_, false))
                             : std::nullopt);
  taken_.clear();
  entriesBegun_ = 0;
  report_.Start();
  running_ = true;
  waits_ = 0;
  singleKeyWaits_ = 0;
  gif_ = GifBytes(kGifLimit);  // a replay records the path from its start again
  gifLater_ = false;
  moments_ = GifMoments();
  recording_ = true;
  pacer_.Restart();
  pacer_.Shown(FramePacer::Clock::now());
  player_.StartRun();
}

bool BrowserHost::SeekAfterEnd() {
  for (;;) {
    const int asked = WaitAfterEnd();
    if (asked == kRunAgain) return false;
    if (asked == kGifWanted) {
      if (gifLater_) MakeGifOfKeys();
      continue;
    }
    try {
      Obey();
    } catch (const SeekRequested&) {
      return true;
    }
  }
}

void BrowserHost::Ended() {
  player_.Ended();
  ReportPlayer();
  ReportWhatIf();
  if (!replayed_) TakeFrame(FrameKind::Final);
  recording_ = false;
}

void BrowserHost::HoldEnd() {
  const Page& page = TheDisplay().page;
  report_.Ended(page, true);
  keyboard_.Discard();
  Present(page);
  ReportWait(true, ++waits_, ++singleKeyWaits_);
  for (holdKey_ = keyboard_.KeyFor(KeyWait::SingleKey); !holdKey_;
       holdKey_ = keyboard_.KeyFor(KeyWait::SingleKey)) {
    SleepUntilKey(kKeyWaitMilliseconds);
  }
  ReportNoWait();
}

void BrowserHost::EndRun() {
  running_ = false;
  keyboard_ = ScriptedKeyboard({});
  Present(TheDisplay().page);
  report_.Ended(TheDisplay().page, false);
  KeepEndScreen(ToRgba(EmptyTextDisplay()));
  std::vector<ScriptedKey> keys = player_.KeysSoFar();
  if (holdKey_) keys.push_back({*holdKey_, false});  // a link's run is held too
  holdKey_.reset();
  const std::optional<LessonValues> lesson = LessonOfKeys(taken_);
  KeepRunKeys(WriteKeyScript(keys, ScriptFor::Link).c_str(), lesson ? 1 : 0,
              lesson ? WriteLesson(*lesson).c_str() : "");
  if (replayed_) {
    // The frames of the silent replays were not taken (they would slow every step back), so
    // the GIF is made from the path's keys, and only when it is asked for: a whole run again
    // at every end the player goes to would hold the page up for nothing.
    gifKeys_ = player_.KeysSoFar();
    gifLater_ = true;
    gif_ = GifBytes(kGifLimit);
    KeepRunGifLater();
    return;
  }
  KeepGif();
}

void BrowserHost::MakeGifOfKeys() {
  gifLater_ = false;
  // The program run silently on the path's keys by the headless rule; the page it leaves is
  // put back after.
  const Page shown = TheDisplay().page;
  gif_ = GifBytes(kGifLimit);
  GifOfKeys framing(std::move(gifKeys_), gif_);
  RunProgramOn(framing, lesson_);
  framing.Frame(FrameKind::Final);
  TheDisplay().page = shown;
  KeepGif();
}

void BrowserHost::KeepGif() {
  {
    const std::vector<std::uint8_t> file = gif_.Finish();
    KeepRunGif(file.data(), static_cast<int>(file.size()), gif_.cut() ? 1 : 0);
  }
  gif_ = GifBytes(kGifLimit);  // its memory back until the next run
}

void BrowserHost::Press(Key key) {
  keyboard_.Press(key);
  WakeWaiter();
}

}  // namespace vuk
