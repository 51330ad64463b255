// The JavaScript the host calls is the page's (page.js, the object VukPage); only the calls
// are here.
#include "platform/browser/host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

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
EM_JS(int, AutoMilliseconds, (), { return VukPage.autoMilliseconds; });
EM_JS(void, PlayBeep, (), { VukPage.beep(); });
EM_JS(void, ReportWait, (int singleKey, int singleKeyWaits),
      { VukPage.waiting(singleKey ? "key" : "entry", singleKeyWaits); });
EM_JS(void, ReportNoWait, (), { VukPage.waiting("", -1); });
EM_JS(void, KeepRunKeys, (const char* script), { VukPage.keepRunKeys(UTF8ToString(script)); });
EM_JS(void, KeepRunGif, (const std::uint8_t* bytes, int size, int cut),
      { VukPage.keepRunGif(HEAPU8.slice(bytes, bytes + size), cut !== 0); });
EM_JS(void, KeepEndScreen, (const std::uint32_t* pixels), { VukPage.keepEndScreen(pixels); });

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
  Present(TheDisplay().page);
  WaitUntilPainted();
  pacer_.Shown(FramePacer::Clock::now());
}

Key BrowserHost::WaitKey(KeyWait why) {
  Present(TheDisplay().page);
  pacer_.Restart();
  pacer_.Shown(FramePacer::Clock::now());
  if (why == KeyWait::SingleKey) ++singleKeyWaits_;
  if (recording_) TakeFrame(GifMoments::OfWait(why, report_.lesson().point().stage));
  ReportWait(why == KeyWait::SingleKey, singleKeyWaits_);
  const Key key = TakeKey(why);
  ReportNoWait();
  taken_.push_back({key, false});
  return key;
}

Key BrowserHost::TakeKey(KeyWait why) {
  if (why == KeyWait::SingleKey && autoMilliseconds_ >= 0) {
    const double due = emscripten_get_now() + autoMilliseconds_;
    for (;;) {
      if (const std::optional<Key> key = keyboard_.AtAutoWait()) return *key;
      const double left = due - emscripten_get_now();
      if (left <= 0) return kAutoKey;
      SleepUntilKey(static_cast<int>(std::ceil(std::min<double>(left, kKeyWaitMilliseconds))));
    }
  }
  for (;;) {
    if (const std::optional<Key> key = keyboard_.AtWait()) return *key;
    SleepUntilKey(kKeyWaitMilliseconds);
  }
}

std::optional<Key> BrowserHost::PollKey() {
  const std::optional<Key> key = keyboard_.Poll();
  if (key) taken_.push_back({*key, !taken_.empty()});
  return key;
}

void BrowserHost::Beep() { PlayBeep(); }

void BrowserHost::Pause() {
  Present(TheDisplay().page);
  pacer_.Shown(FramePacer::Clock::now());
  SleepMilliseconds(kPauseMilliseconds);
}

void BrowserHost::Drawn() {
  if (pacer_.Drawn(FramePacer::Clock::now())) ShowFrame();
}

void BrowserHost::SweepAt(SweepKind, int, int) {
  moments_.SweepAt(report_.lesson().InEllipsograph());
}

void BrowserHost::Erasing() {
  if (recording_ && moments_.Erasing()) TakeFrame(FrameKind::EllipsographPosition);
  if (pacer_.Erasing()) ShowFrame();
}

void BrowserHost::TakeFrame(FrameKind kind) {
  gif_.Add(TheDisplay().page);
  gif_.SetDelay(FixedDelay(kind));
}

void BrowserHost::ClearStartingDisplay() { Present(EmptyTextDisplay()); }

void BrowserHost::StartRun(std::vector<ScriptedKey> script) {
  keyboard_ = ScriptedKeyboard(std::move(script));
  report_.Start();
  running_ = true;
  singleKeyWaits_ = 0;
  autoMilliseconds_ = AutoMilliseconds();
  taken_.clear();
  gif_ = GifBytes(kGifLimit);
  moments_ = GifMoments();
  recording_ = true;
  pacer_.Restart();
  pacer_.Shown(FramePacer::Clock::now());
}

void BrowserHost::ProgramEnded() {
  TakeFrame(FrameKind::Final);
  recording_ = false;
}

void BrowserHost::HoldEnd() {
  report_.Ended(TheDisplay().page, true);
  keyboard_.Discard();
  WaitKey(KeyWait::SingleKey);
}

void BrowserHost::EndRun() {
  running_ = false;
  keyboard_ = ScriptedKeyboard({});
  Present(TheDisplay().page);
  report_.Ended(TheDisplay().page, false);
  KeepEndScreen(ToRgba(EmptyTextDisplay()));
  KeepRunKeys(WriteKeyScript(taken_).c_str());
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
