#include "tools/texts/text_rules.h"

#include <iterator>

namespace vuk::texts {
namespace {

// The prompts' entries start two columns after them ("? ") and take up to three digits
// ("200"); the length's value takes ten (" 223.6068 "); all of it stays left of the
// vertical axis, in column 41. The captions stand on row 2 from column 60.
constexpr int kPromptColumns = 35;
constexpr int kLengthColumns = 30;
constexpr int kCaptionColumns = 21;

constexpr TextRule kRules[] = {
    {"lesson.choice", Shown::Page, Table::Lesson, "choice", 0, "", "the web page's choice of this lesson"},
    {"intro.row1", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 1"},
    {"intro.row2", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 2"},
    {"intro.row3", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 3"},
    {"intro.row4", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 4"},
    {"intro.row5", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 5"},
    {"intro.row6", Shown::Grid, Table::Lesson, "explanation", 0, "", "the introduction's blank row 6", true},
    {"intro.row7", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 7"},
    {"intro.row8", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 8"},
    {"intro.row9", Shown::Grid, Table::Lesson, "explanation", 80, "", "the introduction, row 9"},
    {"intro.row10", Shown::Grid, Table::Lesson, "suggestion", 80, "", "the introduction, row 10 (red)"},
    {"intro.row11", Shown::Grid, Table::Lesson, "suggestion", 80, "", "the introduction, row 11 (red)"},
    {"intro.credit", Shown::Grid, Table::Lesson, "credit", 51, "", "the introduction, row 28 from column 30"},
    {"entry.ya", Shown::Grid, Table::Lesson, "promptYA", kPromptColumns, "", "the prompt of YA, row 1"},
    {"entry.xb", Shown::Grid, Table::Lesson, "promptXB", kPromptColumns, "", "the prompt of XB, row 2"},
    {"entry.step", Shown::Grid, Table::Lesson, "promptSTEP", kPromptColumns, "", "the prompt of STEP, row 5"},
    {"entry.length", Shown::Grid, Table::Lesson, "length", kLengthColumns, "", "before the rod's length, row 3"},
    {"caption.fixed", Shown::Grid, Table::Lesson, "captions", kCaptionColumns, "", "the first sweep's caption, row 2 from column 60"},
    {"caption.moving", Shown::Grid, Table::Lesson, "captions", kCaptionColumns, "caption.fixed", "the second sweep's caption, row 2 from column 60"},
    {"caption.ellipsograph", Shown::Grid, Table::Lesson, "captions", kCaptionColumns, "caption.moving", "the third sweep's caption, row 2 from column 60"},

    {"language.name", Shown::Page, Table::Host, "name", 0, "", "the language's name in itself"},
    {"phase.introduction", Shown::Font, Table::Host, "introduction", 0, "", "the window's bar and title"},
    {"status.type-number", Shown::Font, Table::Host, "typeTheNumber", 0, "", "the window's title and panel"},
    {"phase.fixed", Shown::Font, Table::Host, "sweeps", 0, "", "the window's bar and title"},
    {"phase.moving", Shown::Font, Table::Host, "sweeps", 0, "", "the window's bar and title"},
    {"phase.ellipsograph", Shown::Font, Table::Host, "sweeps", 0, "", "the window's bar and title"},
    {"status.key-goes-on", Shown::Font, Table::Host, "keyGoesOn", 0, "", "the window's title and panel"},
    {"phase.error", Shown::Font, Table::Host, "errorStop", 0, "", "the window's bar and title"},
    {"status.key-ends", Shown::Font, Table::Host, "keyEnds", 0, "", "the window's title and panel"},
    {"phase.end", Shown::Font, Table::Host, "end", 0, "", "the window's bar and title"},
    {"status.key-closes", Shown::Font, Table::Host, "keyCloses", 0, "", "the window's title and panel"},
    {"numbers.of", Shown::Font, Table::Host, "of", 0, "", "the window's bar: 12 of 126"},
    {"numbers.centre", Shown::Font, Table::Host, "centre", 0, "", "the window's bar and title"},
    {"numbers.centre-on-rod", Shown::Font, Table::Host, "centreOnRod", 0, "", "the window's bar and title"},
    {"numbers.half-axes", Shown::Panel, Table::Host, "halfAxes", 0, "", "the numbers in the window's panel and the web page"},
    {"numbers.pair-separator", Shown::Font, Table::Host, "pairSeparator", 0, "", "between a point's two numbers"},
    {"numbers.decimal-point", Shown::Font, Table::Host, "decimalPoint", 0, "", "in every number"},
    {"numbers.true-path-later", Shown::Font, Table::Host, "truePathLater", 0, "", "the window's title and panel"},
    {"numbers.true-path", Shown::Panel, Table::Host, "truePath", 0, "", "the window's title and panel, the web page"},
    {"numbers.parameter", Shown::Panel, Table::Host, "parameter", 0, "", "the numbers in the window's panel and the web page"},
    {"numbers.stored-point", Shown::Panel, Table::Host, "storedPoint", 0, "", "the numbers in the window's panel and the web page"},
    {"numbers.theta-definition", Shown::Font, Table::Host, "thetaDefinition", 0, "", "the window's title and panel"},
    {"numbers.legend-angle", Shown::Page, Table::Host, "legendAngle", 0, "", "the web page's legend"},
    {"numbers.legend-ends", Shown::Page, Table::Host, "legendEnds", 0, "", "the web page's legend"},
    {"numbers.legend-as-drawn", Shown::Page, Table::Host, "legendAsDrawn", 0, "", "the web page's legend"},
    {"numbers.legend-at-end", Shown::Page, Table::Host, "legendAtEnd", 0, "", "the web page's legend"},
    {"numbers.legend-sweeping", Shown::Page, Table::Host, "legendSweeping", 0, "", "the web page's legend"},
    {"numbers.legend-rod-frame", Shown::Page, Table::Host, "legendRodFrame", 0, "", "the web page's legend"},
    {"numbers.legend-guides-frame", Shown::Page, Table::Host, "legendGuidesFrame", 0, "", "the web page's legend"},
    {"numbers.legend-units", Shown::Page, Table::Host, "legendUnits", 0, "", "the web page's legend"},
    {"numbers.legend-stored-point", Shown::Page, Table::Host, "legendStoredPoint", 0, "", "the web page's legend"},
    {"numbers.legend-speeds", Shown::Page, Table::Host, "legendSpeeds", 0, "", "the web page's legend"},
    {"numbers.legend-point", Shown::Page, Table::Host, "legendPoint", 0, "", "the web page's legend"},
    {"bar.branch-notice", Shown::Panel, Table::Host, "branchNotice", 0, "", "the window's bar"},
    {"window.what-if", Shown::Panel, Table::Host, "whatIf", 0, "", "the window's panel"},
    {"window.handles-off", Shown::Panel, Table::Host, "handlesOff", 0, "", "the window's panel"},
    {"window.handles-on", Shown::Panel, Table::Host, "handlesOn", 0, "", "the window's panel"},
    {"window.compare-off", Shown::Panel, Table::Host, "compareOff", 0, "", "the window's panel"},
    {"window.compare-on", Shown::Panel, Table::Host, "compareOn", 0, "", "the window's panel"},
    {"window.compare-before", Shown::Panel, Table::Host, "compareBefore", 0, "", "the window's panel"},
    {"window.typing-hint", Shown::Panel, Table::Host, "typingHint", 0, "", "the window's panel"},
    {"window.refused", Shown::Panel, Table::Host, "refused", 0, "", "the window's panel"},
    {"window.refusal-not-a-number", Shown::Panel, Table::Host, "refusalNotANumber", 0, "", "the window's panel"},
    {"window.refusal-too-large", Shown::Panel, Table::Host, "refusalTooLarge", 0, "", "the window's panel"},
    {"window.refusal-ap-range", Shown::Panel, Table::Host, "refusalApRange", 0, "", "the window's panel"},
    {"window.refusal-ap-not-reached", Shown::Panel, Table::Host, "refusalApNotReached", 0, "", "the window's panel"},
    {"window.refusal-no-value", Shown::Panel, Table::Host, "refusalNoValue", 0, "", "the window's panel"},
    {"worksheet.title", Shown::Page, Table::Host, "sheetTitle", 0, "", "the worksheet"},
    {"worksheet.name-line", Shown::Page, Table::Host, "sheetNameLine", 0, "", "the worksheet"},
    {"worksheet.introduction", Shown::Page, Table::Host, "sheetIntroduction", 0, "", "the worksheet"},
    {"worksheet.moment", Shown::Page, Table::Host, "sheetMoment", 0, "", "the worksheet"},
    {"worksheet.centre", Shown::Page, Table::Host, "sheetCentre", 0, "", "the worksheet"},
    {"worksheet.centre-on-rod", Shown::Page, Table::Host, "sheetCentreOnRod", 0, "", "the worksheet"},
    {"worksheet.table-heading", Shown::Page, Table::Host, "sheetTableHeading", 0, "", "the worksheet"},
    {"worksheet.questions-heading", Shown::Page, Table::Host, "sheetQuestionsHeading", 0, "", "the worksheet"},
    {"worksheet.key-heading", Shown::Page, Table::Host, "sheetKeyHeading", 0, "", "the worksheet"},
    {"worksheet.key-note", Shown::Page, Table::Host, "sheetKeyNote", 0, "", "the worksheet"},
    {"worksheet.next-centre", Shown::Page, Table::Host, "sheetNextCentre", 0, "", "the worksheet"},
    {"worksheet.next-centre-answer", Shown::Page, Table::Host, "sheetNextCentreAnswer", 0, "", "the worksheet"},
    {"worksheet.centrodes", Shown::Page, Table::Host, "sheetCentrodes", 0, "", "the worksheet"},
    {"worksheet.centrodes-answer", Shown::Page, Table::Host, "sheetCentrodesAnswer", 0, "", "the worksheet"},
    {"worksheet.drawn-path", Shown::Page, Table::Host, "sheetDrawnPath", 0, "", "the worksheet"},
    {"worksheet.drawn-path-answer", Shown::Page, Table::Host, "sheetDrawnPathAnswer", 0, "", "the worksheet"},
    {"worksheet.true-path", Shown::Page, Table::Host, "sheetTruePath", 0, "", "the worksheet"},
    {"worksheet.true-path-answer", Shown::Page, Table::Host, "sheetTruePathAnswer", 0, "", "the worksheet"},
    {"worksheet.midpoint", Shown::Page, Table::Host, "sheetMidpoint", 0, "", "the worksheet"},
    {"worksheet.midpoint-answer", Shown::Page, Table::Host, "sheetMidpointAnswer", 0, "", "the worksheet"},

    {"page.title", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.canvas", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.numbers-region", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.focus-lost", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.player", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.restart", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.back", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.play", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.pause", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.forward", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.speed", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.timeline", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.way-out", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.motion", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.sharp", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.sharp-title", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.show-keys", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.numbers", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.true-path", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.new-lesson", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-choice", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-next", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.ap-range", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.start", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.link", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.turn", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.turn-ok", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.next", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.entry", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.key-exponent", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.key-backspace", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.key-escape", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.key-enter", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.key-minus", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.key-point", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.ended", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.error", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.again", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.save", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.save-gif", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.gif-too-long", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.copy-link", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.copied", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.not-copied", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.share", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.end-screen", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.last-picture", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.mirror", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.ellipsograph-done", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.bad-script", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.bad-script-at", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-utf8", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-nul", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-character", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-brace", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-name", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-ahead-nested", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-ahead-unopened", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-ahead-unclosed", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-repeat", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.fault-too-many", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.bad-auto", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.bad-lesson", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.browser-error", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.from-file", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-starting", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-introduction", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-ya", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-xb", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-step", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-ap", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-fixed", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-moving", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-ellipsograph", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-error", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.scene-end", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.true-path-note", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.velocities", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.rolling", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.bold-traces", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.motion-legend", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.what-if", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.what-if-panel", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.compare", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.compare-before", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.compare-now", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.moment-link", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.handle-a", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.handle-b", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.handle-p", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.handle-drawn", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.handle-crossing", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.bad-at", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused-redo", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused-overflow", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused-type-mismatch", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused-ap-range", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused-ap-not-reached", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused-no-value", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.refused", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.more", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.describe", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.describe-title", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-taken", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-taken-ap", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-refused-ap", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-problem-count", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-problem-character", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.lesson-problem-utf8", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.save-data", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.print-worksheet", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-quantity", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-canvas", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-moment", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-value", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-table", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-i-x", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-i-y", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-p-x", Shown::Page, Table::Page, "", 0, "", "the web page"},
    {"page.chart-p-y", Shown::Page, Table::Page, "", 0, "", "the web page"},

    {"desktop.generic-name", Shown::Page, Table::Package, "GenericName", 0, "", "the desktop entry"},
    {"desktop.comment", Shown::Page, Table::Package, "Comment", 0, "", "the desktop entry"},
    {"desktop.keywords", Shown::Page, Table::Package, "Keywords", 0, "", "the desktop entry"},
    {"desktop.action-fullscreen", Shown::Page, Table::Package, "Name", 0, "", "the desktop entry"},
    {"desktop.action-presenter", Shown::Page, Table::Package, "Name", 0, "", "the desktop entry"},
    {"metainfo.summary", Shown::Page, Table::Package, "summary", 0, "", "the metainfo"},
    {"metainfo.description1", Shown::Page, Table::Package, "description1", 0, "", "the metainfo"},
    {"metainfo.description2", Shown::Page, Table::Package, "description2", 0, "", "the metainfo"},
    {"metainfo.caption", Shown::Page, Table::Package, "caption", 0, "", "the metainfo"},
    {"metainfo.keywords", Shown::Page, Table::Package, "keywords", 0, "", "the metainfo"},
};

}  // namespace

std::span<const TextRule> TextRules() { return kRules; }

bool InPageWords(const TextRule& rule) {
  if (rule.table == Table::Page) return true;
  return rule.table == Table::Host &&
         (rule.key.starts_with("phase.") || rule.key == "numbers.of" ||
          rule.key == "numbers.decimal-point");
}

std::string PageScriptName(std::string_view key) {
  if (key.starts_with("page.")) key.remove_prefix(5);
  std::string name;
  bool upper = false;
  for (const char c : key) {
    if (c == '-' || c == '.') {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

const TextRule* RuleOf(std::string_view key) {
  for (const TextRule& rule : kRules) {
    if (rule.key == key) return &rule;
  }
  return nullptr;
}

}  // namespace vuk::texts
