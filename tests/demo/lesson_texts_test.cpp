// The lesson's texts of every language on the pages they stand on: each where the Italian
// one stands, within its row, clear of the sketch and of the drawing, the entries right
// after their prompts, each caption covering the one before it; and the tables themselves.
#include "demo/lesson_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "support/demo_run.h"
#include "support/page_text.h"

namespace vuk {

// A table in a test's report: its code.
void PrintTo(const LessonTexts& lesson, std::ostream* out) { *out << lesson.code; }

namespace {

// The first column right of the texts of rows 1 to 5: the vertical axis (x = 320) is in it.
constexpr int kAxisColumn = 320 / kCellWidth + 1;
// The widest entries the prompts suggest ("200") and the length they give (" 223.6068 ").
constexpr int kWidestEntry = 3;
constexpr int kWidestLength = 10;
constexpr int kCaptionColumn = 60;
constexpr int kCreditRow = 28, kCreditColumn = 30;

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Expects `text` on `row` from `column` in `colour`, the row's last column at the latest.
void ExpectText(const Page& page, int row, int column, std::string_view text, int colour) {
  const int length = static_cast<int>(text.size());
  ASSERT_LE(column + length - 1, kColumns) << "row " << row << " cannot hold \"" << text << "\"";
  // A cell that a line of the drawing crosses matches no glyph, a blank one neither.
  EXPECT_EQ(CellsText(page, row, column, length), text) << "row " << row;
  for (int c = column; c < column + length; ++c) {
    if (text[c - column] == ' ') continue;
    EXPECT_EQ(CellColour(page, row, c), colour) << "row " << row << ", column " << c;
  }
}

class EveryLanguage : public ::testing::TestWithParam<LessonTexts> {};

TEST_P(EveryLanguage, IntroductionRowsClearOfTheSketch) {
  const LessonTexts& texts = GetParam();
  FakeHost host;
  Page page;
  RunDemo(host, kSuggested, [&](Phase phase) {
    if (phase == Phase::Introduction) page = ThePage();
  }, texts.language);

  // Rows 1 to 11, each its text and blanks to the end of the row.
  int row = 1;
  const auto expectRow = [&](std::string_view line, int colour) {
    ExpectText(page, row, 1, line, colour);
    const int rest = kColumns - static_cast<int>(line.size());
    EXPECT_EQ(CellsText(page, row, kColumns - rest + 1, rest), Blanks(rest)) << "row " << row;
    ++row;
  };
  for (const char* line : texts.explanation) expectRow(line, 15);
  for (const char* line : texts.suggestion) expectRow(line, 4);
  EXPECT_TRUE(RowText(page, 6).empty());
  ExpectText(page, kCreditRow, kCreditColumn, texts.credit, 15);
  // Nothing wrapped onto the rows of the sketch: they hold the two labels and nothing else.
  for (int r = 12; r <= 27; ++r) {
    for (int column = 1; column <= kColumns; ++column) {
      const bool label = (r == 16 && (column == 24 || column == 25)) ||
                         (r == 22 && (column == 32 || column == 33));
      if (label) continue;
      const int code = CellCode(page, r, column);
      EXPECT_TRUE(code == ' ' || code == -1) << r << "," << column << ": " << code;
    }
  }
  EXPECT_EQ(CellsText(page, 16, 24, 2), "YA");
  EXPECT_EQ(CellsText(page, 22, 32, 2), "XB");
}

TEST_P(EveryLanguage, EntriesFollowTheirPromptsLeftOfTheAxis) {
  const LessonTexts& texts = GetParam();
  FakeHost host;
  // Where the typing begins at each entry: the cursor at the entry's first key wait.
  std::vector<std::pair<int, int>> entryStarts;
  int lastEntry = 0;
  host.atEntryWait = [&] {
    if (host.entriesBegun == lastEntry) return;
    lastEntry = host.entriesBegun;
    entryStarts.emplace_back(TheDisplay().row, TheDisplay().column);
  };
  // The first wait of each waiting sweep.
  Page fixed, moving;
  int waits[3] = {};
  const DemoResult r = RunDemo(host, kSuggested, [&](Phase phase) {
    if (++waits[static_cast<int>(phase)] != 1) return;
    if (phase == Phase::FixedCentrode) fixed = ThePage();
    if (phase == Phase::MovingCentrode) moving = ThePage();
  }, texts.language);
  ASSERT_EQ(r.end.kind, EndKind::Normal) << r.end.message;

  const struct {
    int row;
    const char* prompt;
    const char* typed;
  } entries[] = {{1, texts.promptYA, "200"}, {2, texts.promptXB, "60"},
                 {5, texts.promptSTEP, "5"}, {4, "AP  <010 203> =", "100"}};
  ASSERT_EQ(entryStarts.size(), std::size(entries));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const auto& e = entries[i];
    const int entryColumn = static_cast<int>(std::string_view(e.prompt).size()) + 3;  // "? "
    EXPECT_EQ(entryStarts[i], std::make_pair(e.row, entryColumn)) << e.prompt;
    ASSERT_LT(entryColumn + kWidestEntry - 1, kAxisColumn) << e.prompt;
    ExpectText(ThePage(), e.row, 1, std::string(e.prompt) + "? " + e.typed, 15);
  }
  const std::string length = texts.length;
  ASSERT_LT(static_cast<int>(length.size()) + kWidestLength, kAxisColumn);
  ExpectText(fixed, 3, 1, length + " 208.8061 ", 15);
  // The texts leave the axis whole: a cell printed over it would have blanked its pixels.
  for (int y = 0; y < 5 * kCellHeight; ++y) EXPECT_NE(fixed.at(320, y), 0) << "y " << y;

  // Each caption stands in the same place and covers what the one before left.
  const Page* pages[] = {&fixed, &moving, &ThePage()};
  std::size_t covered = 0;
  for (int i = 0; i < 3; ++i) {
    const std::string caption = texts.captions[i];
    ASSERT_GE(caption.size(), covered) << "\"" << caption << "\" leaves the caption before it";
    const int width = kColumns - kCaptionColumn + 1;
    ExpectText(*pages[i], 2, kCaptionColumn, caption, 15);
    EXPECT_EQ(CellsText(*pages[i], 2, kCaptionColumn, width),
              caption + Blanks(width - static_cast<int>(caption.size())));
    covered = caption.find_last_not_of(' ') + 1;
  }
}

std::string CodeOf(const ::testing::TestParamInfo<LessonTexts>& lesson) {
  return lesson.param.code;
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLanguage, ::testing::ValuesIn(AllLessonTexts().begin(),
                                                                     AllLessonTexts().end()),
                         CodeOf);

TEST(LessonTexts, CodesNameTheirTables) {
  std::set<std::string> codes;
  for (const LessonTexts& lesson : AllLessonTexts()) {
    EXPECT_TRUE(codes.insert(lesson.code).second) << lesson.code << " twice";
    EXPECT_EQ(LanguageOfCode(lesson.code), lesson.language);
    // The credit keeps its name and its year in every language.
    const std::string_view credit = lesson.credit;
    EXPECT_NE(credit.find("Talvesi Umbrano  -- "), std::string_view::npos) << credit;
    EXPECT_TRUE(credit.ends_with(" 1991")) << credit;
  }
  EXPECT_EQ(AllLessonTexts().front().language, Language::Italian);
  for (const char* unknown : {"", "xx", "IT", "en ", "english"}) {
    EXPECT_EQ(LanguageOfCode(unknown), std::nullopt) << unknown;
  }
}

// The run's language is chosen afresh by every run: Italian unless it names another.
TEST(LessonTexts, EachRunChoosesItsLesson) {
  for (const LessonTexts& lesson : AllLessonTexts()) {
    FakeHost english;
    RunDemo(english, kSuggested, {}, lesson.language);
    EXPECT_EQ(&Lesson(), &lesson);
    FakeHost plain;
    RunDemo(plain, kSuggested);
    EXPECT_EQ(Lesson().language, Language::Italian);
    EXPECT_EQ(CellsText(ThePage(), 2, kCaptionColumn, 12), "Ellissografo");
  }
}

}  // namespace
}  // namespace vuk
