// End-to-end tests of the files made from the numbers of every moment: the CSV of --numbers
// and the worksheet of --worksheet, written as every output is (the same checks of their
// names, whole or not at all), and the worksheet read back with poppler's tools: its pages,
// its pictures on white with their ink where the numbers put it, its text in the chosen
// language with the CSV's values in its answer key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/common/play/moment_numbers.h"
#include "platform/common/worksheet/worksheet.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLesson = {"--headless", "--lesson", "200,60,5,100"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

void ExpectNoTemporary(const ScratchDir& dir) {
  for (const std::string& name : FilesIn(dir.path())) {
    EXPECT_FALSE(name.ends_with(".part")) << name;
  }
}

// The CSV's rows by moment name, each a map from column to text.
using Row = std::map<std::string, std::string>;
std::map<std::string, Row> CsvByName(const std::string& csv) {
  std::istringstream in(csv);
  std::vector<std::string> header;
  std::map<std::string, Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream cells(line + ",");
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    if (header.empty()) {
      header = fields;
      continue;
    }
    Row row;
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
    rows[row["name"]] = row;
  }
  return rows;
}

float Number(const Row& row, const char* column) {
  return std::strtof(row.at(column).c_str(), nullptr);
}

TEST(NumbersFile, HoldsEveryMomentOfTheSuggestedRunAndTheWindowsIsTheSame) {
  ScratchDir dir;
  const RunResult byKeys =
      RunVuk(dir, {"--headless", "--keys-file", suggested::kKeysFile, "--numbers", "keys.csv"});
  ASSERT_EQ(byKeys.status, 0) << byKeys.err;
  const RunResult byLesson = RunVuk(dir, With(kLesson, {"--numbers", "lesson.csv"}));
  ASSERT_EQ(byLesson.status, 0) << byLesson.err;
  const std::string csv = ReadFile(dir.File("keys.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 330);
  EXPECT_EQ(csv, ReadFile(dir.File("lesson.csv")));  // the same moments, the same keys taken
  const auto rows = CsvByName(csv);
  EXPECT_EQ(rows.at("base-126").at("positions"), "126");
  EXPECT_EQ(rows.at("end").at("moment"), "330");
  ExpectNoTemporary(dir);
}

// The outputs' checks of names hold for both files: a planted link is never followed, a
// FIFO is refused, two names of one file are refused, and a place that cannot be written
// fails before the run with nothing left.
TEST(NumbersFile, AndTheWorksheetAreCheckedAsEveryOutputIs) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* says;  // in the one line
  } cases[] = {
      {"--numbers onto a FIFO", {"--numbers", "fifo"}, 2, "--numbers: fifo is a FIFO"},
      {"--worksheet onto a FIFO",
       {"--worksheet", "fifo.pdf"},
       2,
       "--worksheet: fifo.pdf is a FIFO"},
      {"--numbers and --state one file",
       {"--numbers", "x", "--state", "./x"},
       2,
       "name the same file"},
      {"--worksheet and --numbers one file",
       {"--numbers", "x.svg", "--worksheet", "x.svg"},
       2,
       "name the same file"},
      {"--numbers a shot's name",
       {"--numbers", "shots/0001.png", "--shots", "shots"},
       2,
       "is a shot's name in --shots shots"},
      {"--numbers in no folder", {"--numbers", "none/n.csv"}, 4, "cannot write none/n.csv"},
      {"--worksheet in no folder", {"--worksheet", "none/w.pdf"}, 4, "cannot write none/w.pdf"},
      {"--worksheet-at past a sweep's end",
       {"--worksheet", "w.pdf", "--worksheet-at", "base-127"},
       4,
       "--worksheet-at base-127: the fixed centrode has 126 positions"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.File("fifo.pdf").c_str(), 0600), 0);
    fs::create_directory(dir.File("shots"));
    const RunResult r = RunVuk(dir, With(kLesson, c.args));
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"fifo", "fifo.pdf", "shots"}));
    EXPECT_TRUE(fs::is_fifo(dir.File("fifo")) && fs::is_fifo(dir.File("fifo.pdf")));
  }

  ScratchDir dir;
  std::ofstream(dir.File("secret")) << "mine";
  for (const char* name : {"n.csv.part", "w.pdf.part", "n.csv.tmp"}) {
    fs::create_symlink(dir.File("secret"), dir.File(name));
  }
  const RunResult r = RunVuk(dir, With(kLesson, {"--numbers", "n.csv", "--worksheet", "w.pdf"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir.File("secret")), "mine");
  EXPECT_TRUE(ReadFile(dir.File("n.csv")).starts_with("moment,"));
  EXPECT_TRUE(ReadFile(dir.File("w.pdf")).starts_with("%PDF-"));
}

// A file that cannot be written whole (the disk full at 4 KB) leaves the older one as it was
// and nothing else: status 4, one line.
TEST(NumbersFile, AndTheWorksheetThatCannotBeWrittenWholeLeaveTheOlderFile) {
  for (const char* option : {"--numbers", "--worksheet"}) {
    SCOPED_TRACE(option);
    ScratchDir dir;
    const std::string name = std::string(option) == "--numbers" ? "n.csv" : "w.pdf";
    std::ofstream(dir.File(name)) << "older";
    const RunResult r = RunVuk(dir, With(kLesson, {option, name}), {}, {}, 4096);
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_EQ(r.err, "vuk: cannot write " + name + ": File too large\n");
    EXPECT_EQ(ReadFile(dir.File(name)), "older");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{name});
  }
}

// poppler's tools, where they are installed (./test installs them; ./test quick does not).
bool HavePoppler() {
  return std::system(
             "{ command -v pdfinfo && command -v pdftoppm && command -v pdftotext; } >/dev/null") ==
         0;
}

// A page rendered at 144 dots per inch (2 pixels per point), read from pdftoppm's PPM.
struct Raster {
  int width = 0, height = 0;
  std::string rgb;
  std::array<int, 3> At(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
            static_cast<unsigned char>(rgb[i + 2])};
  }
};
constexpr float kPixelsPerPoint = 2;

std::optional<Raster> RenderPage(const ScratchDir& dir, const std::string& pdf, int page) {
  const std::string n = std::to_string(page + 1);
  const RunResult r =
      RunProgram("pdftoppm", dir, {"-r", "144", "-f", n, "-l", n, "-singlefile", pdf, "page"});
  if (r.status != 0) return std::nullopt;
  std::istringstream in(ReadFile(dir.File("page.ppm")));
  std::string magic;
  int most = 0;
  Raster raster;
  in >> magic >> raster.width >> raster.height >> most;
  in.get();
  if (magic != "P6" || most != 255) return std::nullopt;
  raster.rgb.assign(std::istreambuf_iterator<char>(in), {});
  if (raster.rgb.size() != 3u * raster.width * raster.height) return std::nullopt;
  return raster;
}

// Whether a pixel within 2.5 points of `p` of the picture at `place` is of the ink `is`.
template <class Ink>
bool InkNear(const Raster& raster, const PicturePlace& place, WorldPoint p, Ink is) {
  const float cx = (place.originX + p.x * place.scale) * kPixelsPerPoint;
  const float cy = (place.originY - p.y * place.scale) * kPixelsPerPoint;
  for (int dy = -5; dy <= 5; ++dy) {
    for (int dx = -5; dx <= 5; ++dx) {
      const int x = static_cast<int>(std::lround(cx)) + dx,
                y = static_cast<int>(std::lround(cy)) + dy;
      if (x >= 0 && y >= 0 && x < raster.width && y < raster.height && is(raster.At(x, y)))
        return true;
    }
  }
  return false;
}

bool Red(std::array<int, 3> c) { return c[0] > 110 && c[1] < 90 && c[2] < 90; }
bool Magenta(std::array<int, 3> c) { return c[0] > 90 && c[2] > 90 && c[1] < 70; }
bool Grey(std::array<int, 3> c) {
  return c[0] < 140 && std::abs(c[0] - c[1]) < 20 && std::abs(c[1] - c[2]) < 20;
}
bool Cyan(std::array<int, 3> c) { return c[0] < 80 && c[1] > 70 && c[2] > 80; }

WorldPoint Point(const Row& row, const std::string& prefix) {
  return {Number(row, (prefix + "_x").c_str()), Number(row, (prefix + "_y").c_str())};
}

std::string OneDecimal(float v, bool comma) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  std::string s = std::string(text) == "-0.0" ? "0.0" : text;
  if (comma) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

TEST(WorksheetFile, IsAnA4PdfOfPicturesOnWhiteWithTheTextAndKeyInItsLanguage) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm, pdftotext) not installed";
  const struct {
    const char* lang;
    bool comma;
    std::vector<std::string> texts;
  } languages[] = {
      {"it",
       true,
       {"Scheda: l'asta che scorre su due guide", "I numeri nei momenti delle figure",
        "Domande: prevedi prima di guardare", "Soluzioni", "base 40/126", "rulletta 10/63",
        "Ellissografo 52/126"}},
      {"en",
       false,
       {"Worksheet: a rod sliding on two guides", "The numbers at the moments of the pictures",
        "Questions: predict before you look", "Answer key", "fixed centrode 40/126",
        "moving centrode 10/63", "ellipsograph 52/126"}},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.lang);
    ScratchDir dir;
    const RunResult r = RunVuk(
        dir, With(kLesson, {"--lang", language.lang, "--numbers", "n.csv", "--worksheet", "w.pdf",
                            "--worksheet-at", "base-40,rulletta-10,ellissografo-52,end"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = CsvByName(ReadFile(dir.File("n.csv")));

    const RunResult info = RunProgram("pdfinfo", dir, {"w.pdf"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos);

    // The first page: mostly white, each picture's ink where its moment's numbers put it.
    const std::optional<Raster> page = RenderPage(dir, "w.pdf", 0);
    ASSERT_TRUE(page);
    std::size_t white = 0;
    for (std::size_t i = 0; i < page->rgb.size(); i += 3) {
      white += static_cast<unsigned char>(page->rgb[i]) > 240 &&
               static_cast<unsigned char>(page->rgb[i + 1]) > 240 &&
               static_cast<unsigned char>(page->rgb[i + 2]) > 240;
    }
    EXPECT_GT(white * 3, page->rgb.size() * 85 / 100);
    const Row& base = rows.at("base-40");
    const Row& moving = rows.at("rulletta-10");
    const Row& path = rows.at("ellissografo-52");
    const auto along = [](WorldPoint a, WorldPoint b, float t) {
      return WorldPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    for (const float t : {0.3f, 0.5f, 0.7f}) {
      EXPECT_TRUE(InkNear(*page, WorksheetPicturePlace(0),
                          along(Point(base, "A"), Point(base, "B"), t), Red))
          << t;
      EXPECT_TRUE(InkNear(*page, WorksheetPicturePlace(2),
                          along(Point(path, "A"), Point(path, "B"), t), Red))
          << t;
    }
    EXPECT_TRUE(InkNear(*page, WorksheetPicturePlace(0), Point(base, "I"), Magenta));
    EXPECT_TRUE(InkNear(*page, WorksheetPicturePlace(1), Point(moving, "I_rod"), Grey));
    EXPECT_TRUE(InkNear(*page, WorksheetPicturePlace(2), Point(path, "P"), Cyan));
    // and not where nothing is drawn: the picture's corner, away from its frame.
    const PicturePlace corner = WorksheetPicturePlace(0);
    EXPECT_FALSE(
        InkNear(*page, corner, {-300, 220}, [](std::array<int, 3> c) { return c[0] < 200; }));

    // The text: the headings, the table's moments, the key's values those of the CSV.
    const RunResult text = RunProgram("pdftotext", dir, {"w.pdf", "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    std::string words;
    for (const char c : text.out) {
      if (c == '\n' || c == '\f')
        words += ' ';
      else
        words += c;
    }
    for (const std::string& expected : language.texts) {
      EXPECT_NE(words.find(expected), std::string::npos) << expected;
    }
    const Row& next = rows.at("base-41");
    const std::string centre = "I = (" + OneDecimal(Number(next, "I_x"), language.comma) +
                               (language.comma ? "; " : ", ") +
                               OneDecimal(Number(next, "I_y"), language.comma) + ")";
    const std::size_t key = words.find(language.texts[3]);
    ASSERT_NE(key, std::string::npos);
    EXPECT_NE(words.find(centre, key), std::string::npos) << centre << " not in the key:\n"
                                                          << words.substr(key);
    // The table's values too: base 40's centre.
    const std::string shown = "(" + OneDecimal(Number(base, "I_x"), language.comma) +
                              (language.comma ? "; " : ", ") +
                              OneDecimal(Number(base, "I_y"), language.comma) + ")";
    EXPECT_NE(words.find(shown), std::string::npos) << shown;
  }
}

TEST(WorksheetFile, IsTheSameFileForTheSameLessonAndItsSvgIsOneValidPage) {
  ScratchDir dir;
  for (const char* name : {"a.pdf", "b.pdf", "w.svg"}) {
    const RunResult r = RunVuk(dir, With(kLesson, {"--worksheet", name}));
    ASSERT_EQ(r.status, 0) << r.err;
  }
  EXPECT_TRUE(ReadFile(dir.File("a.pdf")) == ReadFile(dir.File("b.pdf")));
  const std::string svg = ReadFile(dir.File("w.svg"));
  // Three A4 pages one below the other, 24 pt apart.
  EXPECT_NE(svg.find("width=\"595.276001pt\" height=\"2573.670044pt\""), std::string::npos)
      << svg.substr(0, 300);
  const RunResult xml = RunProgram("/usr/bin/python3", dir,
                                   {"-c",
                                    "import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); "
                                    "print(d.documentElement.tagName)",
                                    "w.svg"});
  EXPECT_EQ(xml.status, 0) << xml.err;
  EXPECT_EQ(xml.out, "svg\n");
}

}  // namespace
}  // namespace vuk
