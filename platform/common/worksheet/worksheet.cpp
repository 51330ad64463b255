// The sheet's pages: the first with the title, the lesson's values and the first pictures;
// then the pictures that did not fit, the table, the questions on a page of their own, and
// the answer key last. Every value printed is one of the rows', one decimal as the page's
// readouts show it.
#include "platform/common/worksheet/worksheet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/common/play/moment_lookup.h"
#include "platform/common/worksheet/worksheet_words.h"

namespace vuk {
namespace {

constexpr float kLeft = 50, kRight = kSheetWidth - 50, kTop = 60, kBottom = kSheetHeight - 50;
constexpr float kFirstPictureTop = 212;  // below the title, the values and the introduction
constexpr float kPictureWidth = 242, kPictureHeight = kPictureWidth * 0.75f;
constexpr float kCellHeight = kPictureHeight + 22;  // the caption below the picture
constexpr int kColumns = 2;
// The page's world: 640 x 480 pixels about the crossing of the guides.
constexpr float kWorldHalfWidth = 320, kWorldHalfHeight = 240;

// The lesson's colours darkened to print: the rod red, the normals brown, the fixed centrode
// magenta, the moving one (white on the page) and the guides black, the path cyan.
constexpr Ink kBlack{0, 0, 0}, kRod{165, 0, 0}, kNormal{120, 64, 0}, kFixed{140, 0, 140},
    kMoving{60, 60, 60}, kPath{0, 112, 122}, kFrame{150, 150, 150}, kRule{185, 185, 185};

bool IsSweep(const NumbersRow& row, SweepKind sweep) {
  return row.moment.point.stage == Stage::Sweep && row.moment.point.sweep == sweep;
}

// A picture's world mapped into its box, lines clipped to the page's world.
class Picture {
 public:
  Picture(SheetPage& page, const PicturePlace& place) : page_(page), place_(place) {}

  void Line(WorldPoint a, WorldPoint b, float width, Ink ink) {
    // Liang and Barsky: the part of a to b inside the world's rectangle.
    float t0 = 0, t1 = 1;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x + kWorldHalfWidth, kWorldHalfWidth - a.x, a.y + kWorldHalfHeight,
                        kWorldHalfHeight - a.y};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return;
        continue;
      }
      const float t = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
    const auto [x1, y1] = At({a.x + t0 * dx, a.y + t0 * dy});
    const auto [x2, y2] = At({a.x + t1 * dx, a.y + t1 * dy});
    page_.shapes.push_back(SheetLine{x1, y1, x2, y2, width, ink});
  }
  void Disc(WorldPoint p, float radius, Ink ink) {
    if (std::fabs(p.x) > kWorldHalfWidth || std::fabs(p.y) > kWorldHalfHeight) return;
    const auto [x, y] = At(p);
    page_.shapes.push_back(SheetDisc{x, y, radius, ink});
  }
  void Label(WorldPoint p, const std::string& text, Ink ink) {
    if (std::fabs(p.x) > kWorldHalfWidth || std::fabs(p.y) > kWorldHalfHeight) return;
    const auto [x, y] = At(p);
    page_.texts.push_back(SheetText{x + 3, y - 3, 7, text, TextAlign::Left, true, ink});
  }
  void Frame() {
    const float l = place_.left, t = place_.top, r = l + place_.width, b = t + place_.height;
    for (const SheetLine& line :
         {SheetLine{l, t, r, t, 0.5f, kFrame}, SheetLine{r, t, r, b, 0.5f, kFrame},
          SheetLine{r, b, l, b, 0.5f, kFrame}, SheetLine{l, b, l, t, 0.5f, kFrame}}) {
      page_.shapes.push_back(line);
    }
  }

 private:
  std::pair<float, float> At(WorldPoint p) const {
    return {place_.originX + p.x * place_.scale, place_.originY - p.y * place_.scale};
  }
  SheetPage& page_;
  const PicturePlace& place_;
};

// The picture of rows[m] as the page stands then: the points every sweep has left so far,
// the rod and what goes with it at that moment.
void DrawMoment(Picture& picture, const std::vector<NumbersRow>& rows, std::size_t m,
                const EnteredValues& entered) {
  picture.Frame();
  picture.Line({-kWorldHalfWidth, 0}, {kWorldHalfWidth, 0}, 0.6f, kBlack);
  picture.Line({0, -kWorldHalfHeight}, {0, kWorldHalfHeight}, 0.6f, kBlack);
  picture.Label({0, 0}, "O", kBlack);
  constexpr float kPoint = 1.1f, kMarked = 2.2f;
  for (std::size_t i = 0; i <= m; ++i) {
    const NumbersRow& row = rows[i];
    // A centre of the fixed centrode is left once its position's key is taken.
    if (IsSweep(row, SweepKind::FixedCentrode) && row.values.centre && i < m) {
      picture.Disc(*row.values.centre, kPoint, kFixed);
    }
    if (IsSweep(row, SweepKind::MovingCentrode) && row.values.centreOnRod) {
      picture.Disc(*row.values.centreOnRod, kPoint, kMoving);
    }
    if (IsSweep(row, SweepKind::Ellipsograph) && row.values.P) {
      picture.Disc(*row.values.P, kPoint, kPath);
    }
  }
  const NumbersRow& row = rows[m];
  const MomentValues& n = row.values;
  const LessonPoint& point = row.moment.point;
  const bool entered_rod_shown =
      point.stage == Stage::End ||
      (point.stage == Stage::Sweep && point.sweep != SweepKind::FixedCentrode);
  if (entered_rod_shown && entered.YA != 0) {
    picture.Line({0, entered.YA}, {entered.XB, 0}, 1.0f, kRod);
  }
  if (point.stage != Stage::Sweep || !n.A || !n.B) return;
  const WorldPoint A = *n.A, B = *n.B;
  switch (point.sweep) {
    case SweepKind::FixedCentrode:
      picture.Line(A, B, 1.3f, kRod);
      if (n.centre) {
        picture.Line(A, *n.centre, 0.7f, kNormal);
        picture.Line(B, *n.centre, 0.7f, kNormal);
        picture.Disc(*n.centre, kMarked, kFixed);
        picture.Label(*n.centre, "I", kFixed);
      }
      break;
    case SweepKind::MovingCentrode:
      // The guides as the rod sees them, from their crossing to the rod's ends.
      if (n.crossing) {
        picture.Line(*n.crossing, A, 0.8f, kBlack);
        picture.Line(*n.crossing, B, 0.8f, kBlack);
      }
      if (n.rodI) {
        picture.Disc(*n.rodI, kMarked, kMoving);
        picture.Label(*n.rodI, "I", kMoving);
      }
      break;
    case SweepKind::Ellipsograph:
      picture.Line(A, B, 1.3f, kRod);
      if (n.P) {
        picture.Disc(*n.P, kMarked, kPath);
        picture.Label(*n.P, "P", kPath);
      }
      break;
  }
  picture.Label(A, "A", kRod);
  picture.Label(B, "B", kRod);
}

// Lays the sheet out from the top of its pages down.
class Writer {
 public:
  explicit Writer(Sheet& sheet) : sheet_(sheet) { NewPage(); }

  SheetPage& page() { return sheet_.pages.back(); }
  float y = kTop;

  void NewPage() {
    sheet_.pages.emplace_back();
    y = kTop;
  }
  // Room for `height` more points on this page, or a new page.
  void Need(float height) {
    if (y + height > kBottom) NewPage();
  }
  void Text(const std::string& text, float size, bool bold = false, Ink ink = {}) {
    for (const std::string& line : WrapText(text, size, kRight - kLeft, bold)) {
      Need(size * 1.35f);
      y += size * 1.35f;
      page().texts.push_back(SheetText{kLeft, y, size, line, TextAlign::Left, bold, ink});
    }
  }
  void Heading(const std::string& text) {
    Need(40);
    y += 8;
    Text(text, 12, true);
    y += 4;
  }
  void AnswerLines(int count) {
    for (int i = 0; i < count; ++i) {
      Need(18);
      y += 18;
      page().shapes.push_back(SheetLine{kLeft, y, kRight, y, 0.4f, kRule});
    }
  }

 private:
  Sheet& sheet_;
};

std::string Pair(const std::optional<WorldPoint>& p, Language language) {
  if (!p) return "\xE2\x80\x93";  // an en dash: no value there
  // A semicolon between numbers written with a decimal comma.
  const bool comma = Decimal(0.5f, language).find(',') != std::string::npos;
  // Appended piece by piece: g++ 12 warns, wrongly, of overlapping copies in "(" + a temporary.
  std::string pair = "(";
  pair.append(Decimal(p->x, language)).append(comma ? "; " : ", ");
  pair.append(Decimal(p->y, language)).append(")");
  return pair;
}

std::string Degrees(const std::optional<float>& v, Language language) {
  return v ? Decimal(*v, language) + "\xC2\xB0" : "\xE2\x80\x93";
}

// "base 40/126", "fine".
std::string ShortMoment(const Moment& moment, Language language) {
  std::string text = MomentText(moment, language);
  const std::string of = language == Language::Italian ? " di " : " of ";
  if (const std::size_t at = text.find(of); at != std::string::npos) {
    text.replace(at, of.size(), "/");
  }
  return text;
}

// The last row's values that are known once AP is: L, ANG, AP, CP.
const MomentValues* LastWithPath(const std::vector<NumbersRow>& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->values.CP) return &it->values;
  }
  return nullptr;
}

// The base position the first question is about: the first chosen one with a position after
// it, else the sweep's first. Its index and the next position's.
std::optional<std::pair<std::size_t, std::size_t>> PredictedCentre(
    const std::vector<NumbersRow>& rows, const std::vector<std::size_t>& chosen) {
  const auto next = [&rows](std::size_t i) -> std::optional<std::size_t> {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (IsSweep(rows[j], SweepKind::FixedCentrode) && rows[j].values.centre) return j;
      if (!IsSweep(rows[j], SweepKind::FixedCentrode)) break;
    }
    return std::nullopt;
  };
  std::vector<std::size_t> candidates = chosen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (IsSweep(rows[i], SweepKind::FixedCentrode)) {
      candidates.push_back(i);
      break;
    }
  }
  for (const std::size_t i : candidates) {
    if (!IsSweep(rows[i], SweepKind::FixedCentrode) || !rows[i].values.centre) continue;
    if (const auto j = next(i)) return std::pair{i, *j};
  }
  return std::nullopt;
}

}  // namespace

PicturePlace WorksheetPicturePlace(std::size_t n) {
  constexpr std::size_t kFirstPage = 2 * kColumns, kLaterPage = 3 * kColumns;
  PicturePlace place;
  std::size_t cell = n;
  float top = kFirstPictureTop;
  if (n >= kFirstPage) {
    place.page = 1 + (n - kFirstPage) / kLaterPage;
    cell = (n - kFirstPage) % kLaterPage;
    top = kTop;
  }
  const float gap = (kRight - kLeft) - kColumns * kPictureWidth;
  place.left = kLeft + static_cast<float>(cell % kColumns) * (kPictureWidth + gap);
  place.top = top + static_cast<float>(cell / kColumns) * kCellHeight;
  place.width = kPictureWidth;
  place.height = kPictureHeight;
  place.scale = kPictureWidth / (2 * kWorldHalfWidth);
  place.originX = place.left + kPictureWidth / 2;
  place.originY = place.top + kPictureHeight / 2;
  return place;
}

std::vector<std::size_t> DefaultWorksheetMoments(const std::vector<NumbersRow>& rows) {
  std::vector<std::size_t> chosen;
  for (const SweepKind sweep :
       {SweepKind::FixedCentrode, SweepKind::MovingCentrode, SweepKind::Ellipsograph}) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (IsSweep(rows[i], sweep) &&
          (positions.empty() ||
           rows[positions.back()].moment.point.position != rows[i].moment.point.position)) {
        positions.push_back(i);
      }
    }
    if (!positions.empty()) chosen.push_back(positions[(positions.size() - 1) / 2]);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].moment.kind == MomentKind::End) chosen.push_back(i);
  }
  return chosen;
}

std::variant<std::vector<std::size_t>, std::string> WorksheetMoments(
    const std::string& names, const std::vector<NumbersRow>& rows) {
  if (names.empty()) return DefaultWorksheetMoments(rows);
  auto parsed = ParseMomentNames(names);
  if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
  std::vector<Moment> moments;
  for (const NumbersRow& row : rows) moments.push_back(row.moment);
  std::vector<std::size_t> chosen;
  for (const MomentName& name : std::get<std::vector<MomentName>>(parsed)) {
    auto found = FindMoment(name, moments);
    if (auto* problem = std::get_if<std::string>(&found)) return *problem;
    chosen.push_back(std::get<std::size_t>(found));
  }
  return chosen;
}

Sheet MakeWorksheet(const std::vector<NumbersRow>& rows, const EnteredValues& entered,
                    const std::vector<std::size_t>& chosen, Language language) {
  const WorksheetWords& words = WorksheetWordsOf(language);
  const auto d = [language](float v) { return Decimal(v, language); };
  Sheet sheet;
  sheet.title = words.title();
  Writer w(sheet);
  w.y = kTop - 10;
  w.Text(words.title(), 16, true);
  w.y += 4;
  w.Text(words.nameLine(), 10);
  std::string values =
      "YA = " + d(entered.YA) + "  XB = " + d(entered.XB) + "  STEP = " + d(entered.STEP);
  const MomentValues* path = LastWithPath(rows);
  if (path) values += "  AP = " + d(*path->AP);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (!it->values.L) continue;
    values += "  L = " + d(*it->values.L) + "  ANG = " + Degrees(it->values.ANG, language);
    break;
  }
  if (path) values += "  CP = " + d(*path->CP);
  w.y += 4;
  w.Text(values, 10, true);
  w.y += 2;
  w.Text(words.introduction(), 9);

  // The pictures, in the cells WorksheetPicturePlace gives.
  for (std::size_t n = 0; n < chosen.size(); ++n) {
    const PicturePlace place = WorksheetPicturePlace(n);
    while (sheet.pages.size() <= place.page) w.NewPage();
    SheetPage& page = sheet.pages[place.page];
    Picture picture(page, place);
    DrawMoment(picture, rows, chosen[n], entered);
    const Moment& moment = rows[chosen[n]].moment;
    page.texts.push_back(SheetText{
        place.left + place.width / 2,
        place.top + place.height + 13,
        9,
        std::string(1, static_cast<char>('a' + n % 26)) + ") " + MomentText(moment, language),
        TextAlign::Centre,
        false,
        {}});
    w.y = std::max(w.y, place.top + kCellHeight);
  }
  if (chosen.empty()) w.y = kFirstPictureTop;

  // The table of the chosen moments.
  std::vector<std::vector<std::string>> table{
      {words.moment(), "\xCE\xB8", "A", "B", words.centre(), words.centreOnRod(), "P"}};
  for (const std::size_t i : chosen) {
    const MomentValues& n = rows[i].values;
    table.push_back({ShortMoment(rows[i].moment, language), Degrees(n.theta, language),
                     Pair(n.A, language), Pair(n.B, language), Pair(n.I, language),
                     Pair(n.rodI, language), Pair(n.P, language)});
  }
  w.Need(40 + 13 * static_cast<float>(table.size()));
  w.Heading(words.tableHeading());
  w.y = LayOutTable(w.page(), kLeft, w.y, 8, table);

  // The questions, then the key.
  std::vector<std::pair<std::string, std::string>> questions;
  if (const auto centre = PredictedCentre(rows, chosen)) {
    const NumbersRow& now = rows[centre->first];
    const NumbersRow& then = rows[centre->second];
    questions.push_back(
        {words.nextCentre(MomentText(now.moment, language), Pair(now.values.centre, language)),
         words.nextCentreAnswer(MomentText(then.moment, language),
                                Pair(then.values.centre, language))});
  }
  float L = 0;
  for (const NumbersRow& row : rows) {
    if (row.values.L) L = *row.values.L;
  }
  if (L > 0) questions.push_back({words.centrodes(), words.centrodesAnswer(d(L), d(L / 2))});
  if (path) {
    questions.push_back({words.drawnPath(), words.drawnPathAnswer(d(L - *path->CP), d(*path->CP))});
    questions.push_back({words.truePath(), words.truePathAnswer(d(*path->AP), d(L - *path->AP),
                                                              d(L - *path->CP), d(*path->CP))});
  }
  if (L > 0) questions.push_back({words.midpoint(), words.midpointAnswer(d(L / 2))});
  if (questions.empty()) return sheet;  // a lesson stopped before the rod was known

  w.NewPage();
  w.Heading(words.questionsHeading());
  for (std::size_t q = 0; q < questions.size(); ++q) {
    w.Need(80);
    w.y += 6;
    w.Text(std::to_string(q + 1) + ". " + questions[q].first, 10);
    w.AnswerLines(3);
  }
  w.NewPage();
  w.Heading(words.keyHeading());
  for (std::size_t q = 0; q < questions.size(); ++q) {
    w.y += 4;
    w.Text(std::to_string(q + 1) + ". " + questions[q].second, 10);
  }
  w.y += 10;
  w.Text(words.keyNote(), 8.5f, false, kFrame);
  return sheet;
}

}  // namespace vuk
