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
    {"status.type-number", Shown::Title, Table::Host, "typeTheNumber", 0, "", "the window's title"},
    {"phase.fixed", Shown::Font, Table::Host, "sweeps", 0, "", "the window's bar and title"},
    {"phase.moving", Shown::Font, Table::Host, "sweeps", 0, "", "the window's bar and title"},
    {"phase.ellipsograph", Shown::Font, Table::Host, "sweeps", 0, "", "the window's bar and title"},
    {"status.key-goes-on", Shown::Title, Table::Host, "keyGoesOn", 0, "", "the window's title"},
    {"phase.error", Shown::Font, Table::Host, "errorStop", 0, "", "the window's bar and title"},
    {"status.key-ends", Shown::Title, Table::Host, "keyEnds", 0, "", "the window's title"},
    {"phase.end", Shown::Font, Table::Host, "end", 0, "", "the window's bar and title"},
    {"status.key-closes", Shown::Title, Table::Host, "keyCloses", 0, "", "the window's title"},
    {"numbers.of", Shown::Font, Table::Host, "of", 0, "", "the window's bar: 12 of 126"},
    {"numbers.centre", Shown::Font, Table::Host, "centre", 0, "", "the window's bar and title"},
    {"numbers.centre-on-rod", Shown::Font, Table::Host, "centreOnRod", 0, "", "the window's bar and title"},
    {"numbers.half-axes", Shown::Page, Table::Host, "halfAxes", 0, "", "the web page's numbers"},
    {"numbers.pair-separator", Shown::Font, Table::Host, "pairSeparator", 0, "", "between a point's two numbers"},
    {"numbers.decimal-point", Shown::Font, Table::Host, "decimalPoint", 0, "", "in every number"},
    {"numbers.true-path-later", Shown::Title, Table::Host, "truePathLater", 0, "", "the window's title"},
    {"numbers.true-path", Shown::Page, Table::Host, "truePath", 0, "", "the window's title and the web page"},
    {"numbers.parameter", Shown::Page, Table::Host, "parameter", 0, "", "the web page's numbers"},
    {"numbers.stored-point", Shown::Page, Table::Host, "storedPoint", 0, "", "the web page's numbers"},
    {"numbers.theta-definition", Shown::Title, Table::Host, "thetaDefinition", 0, "", "the window's title"},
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

    {"desktop.generic-name", Shown::Page, Table::Package, "GenericName", 0, "", "the desktop entry"},
    {"desktop.comment", Shown::Page, Table::Package, "Comment", 0, "", "the desktop entry"},
    {"desktop.keywords", Shown::Page, Table::Package, "Keywords", 0, "", "the desktop entry"},
    {"metainfo.summary", Shown::Page, Table::Package, "summary", 0, "", "the metainfo"},
    {"metainfo.description1", Shown::Page, Table::Package, "description1", 0, "", "the metainfo"},
    {"metainfo.description2", Shown::Page, Table::Package, "description2", 0, "", "the metainfo"},
    {"metainfo.caption", Shown::Page, Table::Package, "caption", 0, "", "the metainfo"},
    {"metainfo.keywords", Shown::Page, Table::Package, "keywords", 0, "", "the metainfo"},
};

}  // namespace

std::span<const TextRule> TextRules() { return kRules; }

const TextRule* RuleOf(std::string_view key) {
  for (const TextRule& rule : kRules) {
    if (rule.key == key) return &rule;
  }
  return nullptr;
}

}  // namespace vuk::texts
