// Tests of the worksheet's layout: the moments it shows, every item on its page and every
// picture's points in their picture, the answer key's values those of the rows, both
// languages, and the page's SVG of the same items.
#include "platform/common/worksheet/worksheet.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/common/worksheet/worksheet_svg.h"
#include "support/lesson_table.h"

namespace vuk {
namespace {

std::string AllText(const SheetPage& page) {
  std::string text;
  for (const SheetText& t : page.texts) text += t.text + "\n";
  return text;
}

class Worksheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = new NumbersTable(LessonTable("200,60,5,100")); }
  static void TearDownTestSuite() { delete table_; }
  static const std::vector<NumbersRow>& rows() { return table_->rows(); }
  static std::vector<std::size_t> Moments(const std::string& names) {
    auto chosen = WorksheetMoments(names, rows());
    EXPECT_TRUE(std::holds_alternative<std::vector<std::size_t>>(chosen));
    return std::get<std::vector<std::size_t>>(chosen);
  }
  static NumbersTable* table_;
};
NumbersTable* Worksheet::table_ = nullptr;

TEST_F(Worksheet, ShowsTheMiddleOfEachSweepAndTheEndByDefault) {
  EXPECT_EQ(Moments(""), (std::vector<std::size_t>{10 + 62, 136 + 31, 203 + 62, 329}));
  EXPECT_EQ(Moments("base-40,end"), (std::vector<std::size_t>{49, 329}));
  const auto wrong = WorksheetMoments("base-40,rulletta-64", rows());
  ASSERT_TRUE(std::holds_alternative<std::string>(wrong));
  EXPECT_EQ(std::get<std::string>(wrong), "rulletta-64: the moving centrode has 63 positions");
}

TEST_F(Worksheet, KeepsEveryItemOnItsPageAndEveryPictureInItsFrame) {
  for (const char* names :
       {"", "base-1,base-40,rulletta-10,ellissografo-52,ellissografo-126,end,3"}) {
    SCOPED_TRACE(names);
    const std::vector<std::size_t> chosen = Moments(names);
    const Sheet sheet = MakeWorksheet(rows(), table_->entered(), chosen, Language::Italian);
    // The pictures, then the table; the questions and the key on pages of their own.
    const std::size_t picturePages = WorksheetPicturePlace(chosen.size() - 1).page + 1;
    EXPECT_EQ(sheet.pages.size(), picturePages + 2);
    for (const SheetPage& page : sheet.pages) {
      for (const SheetShape& shape : page.shapes) {
        const float x = std::holds_alternative<SheetLine>(shape) ? std::get<SheetLine>(shape).x1
                                                                 : std::get<SheetDisc>(shape).x;
        const float y = std::holds_alternative<SheetLine>(shape) ? std::get<SheetLine>(shape).y1
                                                                 : std::get<SheetDisc>(shape).y;
        EXPECT_TRUE(x >= 40 && x <= kSheetWidth - 40 && y >= 40 && y <= kSheetHeight - 40);
      }
      for (const SheetText& text : page.texts) {
        EXPECT_GE(text.x, 40);
        EXPECT_LE(
            text.x + (text.align == TextAlign::Left ? TextAllowance(text.text, text.size) : 0),
            kSheetWidth - 40)
            << text.text;
      }
    }
    // Each picture's discs stand where its moment's points are.
    for (std::size_t n = 0; n < chosen.size(); ++n) {
      const PicturePlace place = WorksheetPicturePlace(n);
      const MomentValues& values = rows()[chosen[n]].values;
      // A sweep's picture marks P in the ellipsograph, else the centre I (in the rulletta in
      // the rod's frame, as it is drawn).
      const LessonPoint& point = rows()[chosen[n]].moment.point;
      if (point.stage != Stage::Sweep) continue;
      const std::optional<WorldPoint> marked =
          values.P ? values.P : point.sweep == SweepKind::MovingCentrode ? values.rodI : values.I;
      ASSERT_TRUE(marked);
      const float x = place.originX + marked->x * place.scale;
      const float y = place.originY - marked->y * place.scale;
      ASSERT_GT(x, place.left);
      ASSERT_LT(y, place.top + place.height);
      bool found = false;
      for (const SheetShape& shape : sheet.pages[place.page].shapes) {
        const auto* disc = std::get_if<SheetDisc>(&shape);
        found = found || (disc && disc->radius > 2 && std::abs(disc->x - x) < 0.01f &&
                          std::abs(disc->y - y) < 0.01f);
      }
      EXPECT_TRUE(found) << "picture " << n;
    }
  }
}

TEST_F(Worksheet, ItsAnswerKeyHasTheRowsValuesInTheChosenLanguage) {
  const std::vector<std::size_t> chosen = Moments("base-40,end");
  const struct {
    Language language;
    const char* questions;
    const char* key;
    const char* centre;  // base 41's I, to one decimal
    const char* axes;
  } cases[] = {
      {Language::Italian, "Domande: prevedi prima di guardare", "Soluzioni", "I = (%s; %s)",
       "L \xE2\x88\x92 CP = 113,0"},
      {Language::English, "Questions: predict before you look", "Answer key", "I = (%s, %s)",
       "L \xE2\x88\x92 CP = 113.0"},
      {Language::German, "Fragen: erst vorhersagen, dann nachsehen", "L\xC3\xB6sungen",
       "I = (%s; %s)", "L \xE2\x88\x92 CP = 113,0"},
      {Language::French, "Questions : pr\xC3\xA9vois avant de regarder", "Corrig\xC3\xA9",
       "I = (%s; %s)", "L \xE2\x88\x92 CP = 113,0"},
      {Language::Spanish, "Preguntas: predice antes de mirar", "Soluciones", "I = (%s; %s)",
       "L \xE2\x88\x92 CP = 113,0"},
  };
  const NumbersRow& next = rows()[50];
  ASSERT_EQ(next.moment.point.position, 41);
  for (const auto& c : cases) {
    const Sheet sheet = MakeWorksheet(rows(), table_->entered(), chosen, c.language);
    const std::string questions = AllText(sheet.pages[sheet.pages.size() - 2]);
    const std::string key = AllText(sheet.pages.back());
    EXPECT_NE(questions.find(c.questions), std::string::npos) << questions;
    EXPECT_NE(key.find(c.key), std::string::npos) << key;
    char centre[64];
    std::snprintf(centre, sizeof centre, c.centre,
                  Decimal(next.values.centre->x, c.language).c_str(),
                  Decimal(next.values.centre->y, c.language).c_str());
    EXPECT_NE(key.find(centre), std::string::npos) << centre << " not in\n" << key;
    EXPECT_NE(key.find(c.axes), std::string::npos) << key;
    // A numbered answer for each numbered question: five for a lesson that reached its end.
    const std::regex numbered("(^|\n)[1-9]\\. ");
    const auto items = [&numbered](const std::string& text) {
      return std::distance(std::sregex_iterator(text.begin(), text.end(), numbered),
                           std::sregex_iterator());
    };
    EXPECT_EQ(items(questions), 5);
    EXPECT_EQ(items(key), 5);
  }
}

// A lesson that stopped before its rod was known (its XB never typed) has only its end to
// show, and no question to ask about it.
TEST(WorksheetOfAShortRun, IsOnePageWithItsEnd) {
  const NumbersTable table = LessonTable("200,,,");
  ASSERT_FALSE(table.rows().empty());
  EXPECT_EQ(DefaultWorksheetMoments(table.rows()),
            std::vector<std::size_t>{table.rows().size() - 1});
  const Sheet sheet = MakeWorksheet(table.rows(), table.entered(),
                                    DefaultWorksheetMoments(table.rows()), Language::English);
  ASSERT_EQ(sheet.pages.size(), 1u);
  EXPECT_NE(AllText(sheet.pages[0]).find("a) end"), std::string::npos) << AllText(sheet.pages[0]);
  EXPECT_EQ(AllText(sheet.pages[0]).find("Answer key"), std::string::npos);
}

TEST(WorksheetSvg, HasThePagesItemsWithItsTextEscaped) {
  SheetPage page;
  page.shapes.push_back(SheetLine{1, 2, 3, 4, 0.5f, {165, 0, 0}});
  page.shapes.push_back(SheetDisc{10, 20, 1.5f, {0, 112, 122}});
  page.texts.push_back(SheetText{5, 6, 9, "a<b & \"c\" > d", TextAlign::Right, true, {}});
  const std::string svg = SheetPageSvg(page);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\""));
  EXPECT_NE(svg.find("<line x1=\"1.00\" y1=\"2.00\" x2=\"3.00\" y2=\"4.00\" stroke=\"#a50000\""),
            std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"10.00\" cy=\"20.00\" r=\"1.50\" fill=\"#00707a\"/>"),
            std::string::npos);
  EXPECT_NE(
      svg.find("text-anchor=\"end\" font-weight=\"bold\">a&lt;b &amp; &quot;c&quot; &gt; d</text>"),
      std::string::npos)
      << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace vuk
