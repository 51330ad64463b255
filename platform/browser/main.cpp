// The web page's program: the keyboard callbacks, the key script of the page's address, one
// run of the demonstration after another (each from a fresh display and shared state), and
// what the page is told at the end.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "demo/lesson_texts.h"
#include "display/host.h"
#include "platform/browser/host.h"
#include "platform/browser/keys.h"
#include "platform/browser/page_names.h"
#include "platform/browser/what_if_page.h"
#include "platform/common/keys/key_script.h"
#include "platform/common/keys/lesson.h"
#include "platform/common/play/played_host.h"
#include "platform/common/play/recording_host.h"
#include "platform/common/play/run.h"

namespace vuk {
namespace {

BrowserHost host;

EM_JS(int, HoldAtEnd, (), { return VukPage.hold ? 1 : 0; });
EM_JS(int, KeyScriptBytes, (),
      { return VukPage.keyScript === null ? -1 : lengthBytesUTF8(VukPage.keyScript); });
EM_JS(void, CopyKeyScript, (char* to, int size), { stringToUTF8(VukPage.keyScript, to, size); });
EM_JS(int, LessonValuesBytes, (),
      { return VukPage.lessonValues === null ? -1 : lengthBytesUTF8(VukPage.lessonValues); });
EM_JS(void, CopyLessonValues, (char* to, int size),
      { stringToUTF8(VukPage.lessonValues, to, size); });
EM_JS(void, ReportBadLessonValues, (const char* problem),
      { VukNumbers.badLesson(UTF8ToString(problem)); });
EM_JS(void, ReportBadKeyScript, (const char* fault, int character, const char* text),
      { VukPage.badKeyScript(UTF8ToString(fault), character, UTF8ToString(text)); });
EM_JS(void, ReportRunning, (int replay), { VukPage.running(replay !== 0); });
EM_JS(void, ReportEnd, (int error, const char* message),
      { VukPage.ended(error ? "error" : "normal", UTF8ToString(message)); });
EM_JS(void, OfferLesson, (const char* code, const char* choice),
      { VukPage.offerLesson(UTF8ToString(code), UTF8ToString(choice)); });
EM_JS(void, CopyLessonCode, (char* to, int size),
      { stringToUTF8(VukPage.lessonCode(), to, size); });

// A key for the program is taken from the browser (no Backspace navigation, no focus moved by
// Tab); everything else, and every key while no run is on, stays the browser's.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  if (!host.running()) return EM_FALSE;
  const auto key = KeyOfEvent(event->key, {event->ctrlKey != 0, event->altKey != 0,
                                           event->shiftKey != 0, event->metaKey != 0});
  if (!key) return EM_FALSE;
  host.Press(*key);
  return EM_TRUE;
}

// The most presses a key script of the page may have. Every press is kept by the player
// with the moment it makes (an entry's key is one), about 60 bytes each in the page's fixed
// memory, so a million (`{x*999999}`, which the command line runs) cannot be held: a
// script of more is refused as it is read (ScriptFault::TooManyKeys) and said as a bad one.
constexpr std::size_t kPageMostPresses = 100000;

// The presses of the page's key script (none without one). A bad script, or one of more
// presses than the page holds, is said on the page and the run goes on with the keyboard
// alone.
std::vector<ScriptedKey> PageKeyScript() {
  const int bytes = KeyScriptBytes();
  if (bytes < 0) return {};
  std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
  CopyKeyScript(text.data(), bytes + 1);
  text.resize(static_cast<std::size_t>(bytes));
  auto parsed = ParseKeyScript(text, kPageMostPresses);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    // The page says where in characters (from 1), not in bytes; the offending text as it
    // stands, but bytes that are no UTF-8 (they cannot be shown) left out.
    int character = 1;
    for (std::size_t i = 0; i < error->position; ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++character;
    }
    std::string offending = text.substr(error->position, error->length);
    if (error->fault == ScriptFault::InvalidUtf8) offending.clear();
    ReportBadKeyScript(PageName(error->fault), character, offending.c_str());
    return {};
  }
  return std::get<std::vector<ScriptedKey>>(std::move(parsed));
}

// The lesson by its values of the page's address (none without one). A bad one is said on
// the page as a bad key script is, and the run goes on with the keyboard alone.
std::optional<LessonValues> PageLessonValues() {
  const int bytes = LessonValuesBytes();
  if (bytes < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(bytes) + 1, '\0');
  CopyLessonValues(text.data(), bytes + 1);
  text.resize(static_cast<std::size_t>(bytes));
  auto parsed = ParseLesson(text);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    ReportBadLessonValues(problem->c_str());
    return std::nullopt;
  }
  return std::get<LessonValues>(std::move(parsed));
}

// The languages of the lesson, for the page's choice of it.
void OfferLessons() {
  for (const LessonTexts& lesson : AllLessonTexts()) OfferLesson(lesson.code, lesson.choice);
}

// The language the page chose for the next run's lesson: Italian unless it names another.
Language ChosenLesson() {
  char code[16] = {};
  CopyLessonCode(code, sizeof code);
  return LanguageOfCode(code).value_or(Language::Italian);
}

// Each end of a run: with the page's `hold` the last picture waits for a key; the canvas
// keeps it after the end too. Then the end bar, where a control of the player may ask for a
// moment again (the run is replayed to it and goes on from there) or "run again" ends it.
class PageRun final : public PlayedRun {
 public:
  bool Ended(const ProgramEnd& end) override {
    host.Ended();
    if (HoldAtEnd()) host.HoldEnd();
    host.EndRun();
    ReportEnd(end.kind == EndKind::Error, end.message.c_str());
    return host.SeekAfterEnd();
  }
  void Replaying() override {
    host.Replay();
    ReportRunning(1);
  }
};

// One run, from the introduction page to the end, and its replays by the player's controls
// (back, the timeline, restart). Returns when the end bar's "run again" is pressed.
//
// A value changed on the page (LessonChanged) starts the new lesson at the same moment; the
// first run of a page whose address names a moment (?at=) starts there.
void RunOnce(const std::vector<ScriptedKey>& script, const std::optional<LessonValues>& values) {
  static bool first = true;
  const Language lesson = ChosenLesson();  // its replays too
  if (!std::exchange(first, false) || !StartAtAddressMoment(host, script, values, lesson)) {
    host.StartRun(script, lesson, values);
  }
  ReportRunning(0);
  RecordingHost reported(host, host.report());
  PageRun run;
  for (;;) {
    try {
      RunPlayed(host.played(), reported, run, lesson);
      return;
    } catch (const LessonChanged& change) {
      ChangeLesson(host, change, lesson);
      ReportRunning(1);
    }
  }
}

}  // namespace
}  // namespace vuk

// Never returns once running: after each run the page offers to run again.
int main() {
  if (emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, vuk::OnKeyDown) !=
      EMSCRIPTEN_RESULT_SUCCESS) {
    std::fputs("vuk: the page has no canvas #screen to take the keyboard from\n", stderr);
    return 1;
  }
  vuk::OfferLessons();
  // A lesson by its values wins over a key script: the page's own form gives only those.
  const std::optional<vuk::LessonValues> lesson = vuk::PageLessonValues();
  const std::vector<vuk::ScriptedKey> script =
      lesson ? std::vector<vuk::ScriptedKey>{} : vuk::PageKeyScript();
  for (;;) {
    vuk::RunOnce(script, lesson);  // it returns once "run again" is asked for
  }
}
