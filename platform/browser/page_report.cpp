// The status line's text comes from the lesson status in the page's language, with the point
// of the lesson it says; the mirror's rows go to the page as one text, a line break between
// rows.
#include "platform/browser/page_report.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/browser/page_names.h"
#include "platform/common/play/host_words.h"
#include "platform/common/play/moment_numbers.h"
#include "platform/common/play/motion_overlay.h"
#include "demo/state.h"
#include "platform/common/pictures/screen_text.h"

namespace vuk {
namespace {

EM_JS(void, CopyPageLanguage, (char* to, int size), { stringToUTF8(VukPage.language, to, size); });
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

EM_JS(void, ShowMotion, (const char* json), { VukMotion.motion(UTF8ToString(json)); });

// Numbers of page pixels joined by commas, to two decimals.
void AppendNumbers(std::string& out, std::initializer_list<double> numbers) {
  for (const double n : numbers) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f,", n);
    out += text;
  }
  out.pop_back();
}

void AppendArrow(std::string& out, const char* name, const VelocityArrow& a) {
  out += std::string("\"") + name + "\":[";
  AppendNumbers(out, {a.at.x, a.at.y, a.tip.x, a.tip.y, a.headLeft.x, a.headLeft.y,
                      a.headRight.x, a.headRight.y});
  out += "],";
}

// The overlay of the moment for the page's layer, in page pixels: {"I":[x,y], "A":[at, tip,
// head, head as 8 numbers], "B":…, "P":… (the cyan path's point), "trueP":… (the rod's point at
// AP from A), "rolling":[x,y,r], "stored":[x,y,x,y,…] (the moving centrode's stored points)};
// "{}" before the first sweep.
std::string MotionJson(const MomentNumbers& numbers) {
  std::string json = "{";
  if (const std::optional<MotionOverlay> overlay = OverlayOf(numbers, OverlayPoint::DrawnPath)) {
    json += "\"I\":[";
    AppendNumbers(json, {overlay->centre.x, overlay->centre.y});
    json += "],\"rolling\":[";
    AppendNumbers(json, {overlay->rollingCentre.x, overlay->rollingCentre.y,
                         overlay->rollingRadius});
    json += "],";
    for (const VelocityArrow& arrow : overlay->arrows) {
      const char name[] = {arrow.name, 0};
      AppendArrow(json, name, arrow);
    }
    const std::optional<MotionOverlay> truly = OverlayOf(numbers, OverlayPoint::TruePath);
    if (truly && truly->arrows.size() == 3) AppendArrow(json, "trueP", truly->arrows.back());
  }
  // The moving centrode's stored points: white as text is, the page tells them apart so.
  const int stored = std::min(static_cast<int>(N1.value()), kStoreSize - 1);
  if (stored > 0) {
    json += "\"stored\":[";
    for (int i = 1; i <= stored; ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "%ld,%ld,", std::lrint(X1.at(i).value()),
                    std::lrint(Y1.at(i).value()));
      json += text;
    }
    json.back() = ']';
    json += ",";
  }
  if (json.back() == ',') json.pop_back();
  return json + "}";
}

}  // namespace

Language PageLanguage() {
  char code[16] = {};
  CopyPageLanguage(code, sizeof code);
  return LanguageOfCode(code).value_or(Language::English);
}

void PageReport::Start() {
  lesson_ = LessonStatus();
  ended_ = held_ = quiet_ = false;
  said_.clear();
  mirrored_ = {};
  numbersSaid_.clear();
  numbersAtWait_ = false;
  motionSaid_.clear();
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
  if (lesson_.InEllipsograph()) {
    numbersAtWait_ = false;
    SayNumbers(false);
  }
}

void PageReport::Pausing() { lesson_.Pausing(); }

void PageReport::AtWait(KeyWait why) {
  if (!ended_) lesson_.AtWait(why);  // the held end's wait stays the end
  SayLesson();
  Mirror(TheDisplay().page);
  numbersAtWait_ = why == KeyWait::SingleKey;
  SayNumbers(numbersAtWait_);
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
  const Language language = PageLanguage();
  std::string text = LessonText(lesson_.point(), language);
  // After the held end's line: the page waits for a key before its end bar (the window's
  // words for that moment speak of closing it).
  if (held_) text += std::string(" \xC2\xB7 ") + WordsOf(language).keyEnds;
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
  SayNumbers(numbersAtWait_);  // those of the moment shown, as the calls before it left them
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
// Nothing while quiet: the numbers are read and formatted in long double at every position,
// which a silent replay of thousands of positions would pay for nothing.
void PageReport::SayNumbers(bool wait) {
  if (quiet_) return;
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
  std::string motion = MotionJson(numbers);
  if (motion != motionSaid_) {
    motionSaid_ = std::move(motion);
    ShowMotion(motionSaid_.c_str());
  }
  const std::string said = lines + '|' + truePath + (wait ? "|wait" : "");
  if (said == numbersSaid_) return;
  numbersSaid_ = said;
  ShowNumbers(lines.c_str(), MomentLine(numbers, language).c_str(), truePath.c_str(), wait ? 1 : 0);
}

}  // namespace vuk
