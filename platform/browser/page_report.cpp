// The status line's text comes from the lesson status in the page's language, with the point
// of the lesson it says; the mirror's rows go to the page as one text, a line break between
// rows.
#include "platform/browser/page_report.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/browser/page_names.h"
#include "platform/common/play/moment_numbers.h"
#include "platform/common/pictures/screen_text.h"

namespace vuk {
namespace {

// After the held end's line: the page waits for a key before its end bar (the window's
// words for that moment speak of closing it).
constexpr const char* kKeyEnds[] = {" \xC2\xB7 un tasto per terminare", " \xC2\xB7 press a key to end"};

EM_JS(int, PageIsInEnglish, (), { return VukPage.english ? 1 : 0; });
// With the text, where the lesson is (Stage, Entry and SweepKind by their page names), for
// what the page says of the scene.
EM_JS(void, ShowLesson, (const char* text, const char* stage, const char* entry,
                         const char* sweep, int position, int positions), {
  VukPage.lesson(UTF8ToString(text), UTF8ToString(stage), UTF8ToString(entry),
                 UTF8ToString(sweep), position, positions);
});
EM_JS(void, ShowTextRows, (const char* text), { VukPage.textRows(UTF8ToString(text)); });
EM_JS(void, ShowNumbers, (const char* lines, const char* line, const char* truePath, int wait), {
  VukPage.numbers(UTF8ToString(lines), UTF8ToString(line), UTF8ToString(truePath), wait !== 0);
});

Language PageLanguage() { return PageIsInEnglish() ? Language::English : Language::Italian; }

}  // namespace

void PageReport::Start() {
  lesson_ = LessonStatus();
  ended_ = held_ = quiet_ = false;
  said_.clear();
  mirrored_ = {};
  numbersSaid_.clear();
  ShowTextRows("");
  SayLesson();
  SayNumbers(false);
}

void PageReport::EntryBegins() {
  lesson_.EntryBegins();
  SayLesson();
}

void PageReport::SweepAt(SweepKind sweep, int position, int positions) {
  lesson_.SweepAt(sweep, position, positions);
  SayLesson();
  if (lesson_.InEllipsograph()) SayNumbers(false);
}

void PageReport::Pausing() { lesson_.Pausing(); }

void PageReport::AtWait(KeyWait why) {
  if (!ended_) lesson_.AtWait(why);  // the held end's wait stays the end
  SayLesson();
  Mirror(TheDisplay().page);
  SayNumbers(why == KeyWait::SingleKey);
}

void PageReport::Ended(const Page& page, bool held) {
  quiet_ = false;
  lesson_.Ended();
  ended_ = true;
  held_ = held;
  SayLesson();
  Mirror(page);
  SayNumbers(true);
}

void PageReport::SayLesson() {
  if (quiet_) return;
  const Language language = PageIsInEnglish() ? Language::English : Language::Italian;
  std::string text = LessonText(lesson_.point(), language);
  if (held_) text += kKeyEnds[static_cast<int>(language)];
  if (text == said_) return;
  said_ = std::move(text);
  const LessonPoint& p = lesson_.point();
  ShowLesson(said_.c_str(), PageName(p.stage), PageName(p.entry), PageName(p.sweep), p.position,
             p.positions);
}

void PageReport::Speak(const Page& page) {
  quiet_ = false;
  SayLesson();
  Mirror(page);
}

void PageReport::Mirror(const Page& page) {
  if (quiet_) return;
  const std::array<std::string, kRows> rows = ReadTextRows(page);
  if (rows == mirrored_) return;
  mirrored_ = rows;
  std::string text;
  for (const std::string& row : rows) text.append(row).push_back('\n');
  ShowTextRows(text.c_str());
}

// The panel's lines with their legend last, the short line of the page's description, and the true path of P once
// AP is known ("AP L CP" in page pixels, for the page's layer). The ellipsograph's positions
// change the panel only: a screen reader hears the numbers once per wait.
void PageReport::SayNumbers(bool wait) {
  const Language language = PageLanguage();
  const MomentNumbers numbers = ReadMomentNumbers(lesson_.point());
  std::string lines;
  for (const std::string& line : MomentLines(numbers, language)) lines.append(line).push_back('\n');
  const std::string legend = MomentLegend(numbers, language);  // what the names mean
  if (!legend.empty()) lines.append(legend).push_back('\n');
  std::string truePath;
  if (numbers.AP && numbers.L && numbers.CP) {
    char text[96];
    std::snprintf(text, sizeof text, "%.9g %.9g %.9g", static_cast<double>(*numbers.AP),
                  static_cast<double>(*numbers.L), static_cast<double>(*numbers.CP));
    truePath = text;
  }
  const std::string said = lines + '|' + truePath + (wait ? "|wait" : "");
  if (said == numbersSaid_) return;
  numbersSaid_ = said;
  ShowNumbers(lines.c_str(), MomentLine(numbers, language).c_str(), truePath.c_str(), wait ? 1 : 0);
}

}  // namespace vuk
