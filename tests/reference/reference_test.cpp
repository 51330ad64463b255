// The reference pictures: every key script of tests/reference run through the built program,
// its last shot compared with the picture beside it, colour number for colour number and
// palette entry for palette entry; the README's pictures and the suggested run checked too.
// The Italian lesson's references are in the folder itself, every other language's in the
// folder of its code (en/), run with --lang.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "demo/lesson_texts.h"
#include "display/page.h"
#include "support/json_read.h"
#include "support/picture_diff.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

const std::string kReferences = VUK_SOURCE_DIR "/tests/reference";
const std::string kOutput = VUK_REFERENCE_OUTPUT;

// A reference: its name, and the folder of its language ("" for Italian, the program's own).
struct ReferenceName {
  std::string language;
  std::string name;
  // As the record tool names it: en/introduction.
  std::string Path() const { return language.empty() ? name : language + "/" + name; }
};

void PrintTo(const ReferenceName& reference, std::ostream* out) { *out << reference.Path(); }

std::string ReferencePicture(const std::string& path) { return kReferences + "/" + path + ".png"; }

// The folder of a language's references: the folder itself for Italian.
std::string FolderOf(const LessonTexts& lesson) {
  return lesson.language == Language::Italian ? "" : lesson.code;
}

// The names of the references: every <name>.keys of the folder and of each language's.
std::vector<ReferenceName> ReferenceNames() {
  std::vector<ReferenceName> names;
  for (const LessonTexts& lesson : AllLessonTexts()) {
    const std::string folder = FolderOf(lesson);
    const std::string directory = folder.empty() ? kReferences : kReferences + "/" + folder;
    if (!std::filesystem::is_directory(directory)) continue;
    for (const std::string& file : FilesIn(directory)) {
      const std::filesystem::path path(file);
      if (path.extension() == ".keys") names.push_back({folder, path.stem().string()});
    }
  }
  return names;
}

using Rgb = Rgb8;

Rgb ColourOf(const ShotImage& image, std::uint8_t index) {
  return index < image.palette.size() ? image.palette[index] : Rgb{};
}

// The difference of `actual` from `expected`, both 640 x 480: the palette entries that differ
// and the pixels whose colour number or colour differs (picture_diff.h).
struct Difference {
  std::vector<std::string> palette;  // "3: 0,170,170 instead of 0,170,171"
  PictureDiff pixels;

  bool any() const { return !palette.empty() || pixels.wrongPixels > 0; }
};

Difference Compare(const ShotImage& expected, const ShotImage& actual) {
  Difference d;
  const std::size_t entries = std::max(expected.palette.size(), actual.palette.size());
  for (std::size_t i = 0; i < entries; ++i) {
    const auto entry = [&](const ShotImage& image) {
      if (i >= image.palette.size()) return std::string("none");
      const Rgb& c = image.palette[i];
      return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    };
    if (entry(expected) != entry(actual)) {
      d.palette.push_back(std::to_string(i) + ": " + entry(actual) + " instead of " +
                          entry(expected));
    }
  }
  d.pixels = DiffPicture(
      expected.width, expected.height,
      [&](int x, int y) { return ColourOf(expected, expected.at(x, y)); },
      [&](int x, int y) {
        const std::uint8_t want = expected.at(x, y), got = actual.at(x, y);
        return want != got || ColourOf(expected, want) != ColourOf(actual, got);
      });
  return d;
}

// Expects the picture at `actualPath` (`what`) to be the reference `name`. When it is not,
// keeps it and its diff under kOutput as <kept>.png and <kept>.diff.png and says where, what
// differs, and how to record the reference again.
void ExpectReference(const std::string& name, const std::string& actualPath,
                     const std::string& what, const std::string& kept) {
  const std::optional<ShotImage> expected = ReadShot(ReferencePicture(name));
  const std::optional<ShotImage> actual = ReadShot(actualPath);
  ASSERT_TRUE(expected && actual) << what;
  ASSERT_EQ(expected->width, kPageWidth) << ReferencePicture(name);
  ASSERT_EQ(expected->height, kPageHeight) << ReferencePicture(name);
  ASSERT_TRUE(actual->width == kPageWidth && actual->height == kPageHeight)
      << what << " is " << actual->width << " x " << actual->height;
  const std::string stem = kOutput + "/" + kept;
  std::error_code ignored;  // what an earlier run kept goes
  std::filesystem::remove(stem + ".png", ignored);
  std::filesystem::remove(stem + ".diff.png", ignored);
  const Difference d = Compare(*expected, *actual);
  if (!d.any()) return;

  std::filesystem::create_directories(kOutput);
  std::filesystem::copy_file(actualPath, stem + ".png",
                             std::filesystem::copy_options::overwrite_existing);
  const bool diffWritten =
      WriteRgbPng(stem + ".diff.png", kPageWidth, kPageHeight, d.pixels.picture);
  std::ostringstream report;
  report << what << " is not the reference " << ReferencePicture(name) << ":\n";
  if (d.pixels.wrongPixels > 0) {
    report << "  " << d.pixels.wrongPixels << " wrong pixels, within x " << d.pixels.left
           << " to " << d.pixels.right << ", y " << d.pixels.top << " to " << d.pixels.bottom
           << "\n";
  } else {
    report << "  every pixel's colour number and colour is right\n";
  }
  for (const std::string& entry : d.palette) report << "  palette entry " << entry << "\n";
  report << "  the picture: " << stem << ".png\n";
  if (diffWritten) {
    report << "  the diff (wrong pixels magenta, framed in yellow): " << stem << ".diff.png\n";
  }
  report << "  once the picture is checked to be right, record it with\n"
         << "  VUK=" << VUK_BINARY << " " << VUK_SOURCE_DIR "/tools/record_reference.sh "
         << name;
  ADD_FAILURE() << report.str();
}

// How the run of each reference ends: its exit status, the number of its last shot, and the
// beeps it heard. A run whose keys run out at a single-key wait (status 3) takes one more
// shot at its end, the same page as the wait's.
struct End {
  int status;
  int lastShot;
  int beeps = 0;
};

const std::map<std::string, End> kEnds = {
    {"introduction", {3, 2}},
    {"fixed-centrode", {3, suggested::kLastFixedShot + 1}},
    {"moving-centrode", {3, suggested::kLastMovingShot + 1}},
    {"ellipsograph", {0, suggested::kFinalShot}},
    // The introduction, the first fixed-centrode position, the error stop's key, the end.
    {"error-report", {1, 4}},
    // The entries wait for lines, not single keys: the introduction's shot and the end's.
    {"redo-from-start", {3, 2}},
    {"function-keys", {3, 2}},
    {"refused-256th-character", {3, 2, 1}},
    {"column-80-entry", {3, 2}},
    {"column-80-entry-scrolled", {3, 2}},
    // Each entry's prompt, its keys running out at the entry: the page then.
    {"prompt-ya", {3, 2}},
    {"prompt-xb", {3, 2}},
    {"prompt-step", {3, 2}},
    {"prompt-ap", {3, suggested::kLastMovingShot + 1}},
    {"redo-from-start-ap", {3, suggested::kLastMovingShot + 1}},
};

// The references every other language than Italian has: its texts on every page they
// stand on, the services' texts among them.
const char* const kEveryLanguage[] = {
    "introduction",   "prompt-ya",       "prompt-xb",    "prompt-step",        "prompt-ap",
    "fixed-centrode", "moving-centrode", "ellipsograph", "redo-from-start-ap", "error-report",
};

class Reference : public ::testing::TestWithParam<ReferenceName> {};

TEST_P(Reference, IsTheLastShotOfItsKeyScript) {
  const ReferenceName& reference = GetParam();
  const std::string name = reference.Path();
  const auto end = kEnds.find(reference.name);
  ASSERT_NE(end, kEnds.end()) << "kEnds does not say how the run of " << name << ".keys ends";
  const ScratchDir dir;
  std::vector<std::string> args{"--headless", "--keys-file", kReferences + "/" + name + ".keys",
                                "--shots", "shots", "--state", "state.json"};
  if (!reference.language.empty()) args.insert(args.end(), {"--lang", reference.language});
  const RunResult r = RunVuk(dir, args);
  EXPECT_EQ(r.status, end->second.status) << r.err;
  const std::optional<JsonValue> state = ParseJson(ReadFile(dir.File("state.json")));
  ASSERT_TRUE(state && state->Member("beeps"));
  EXPECT_EQ(state->Member("beeps")->number, std::to_string(end->second.beeps));
  const std::vector<std::string> shots = FilesIn(dir.File("shots"));
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.back(), ShotName(end->second.lastShot));
  std::string kept = name;
  std::replace(kept.begin(), kept.end(), '/', '-');
  ExpectReference(name, dir.File("shots/" + shots.back()),
                  "the last shot of " + name + ".keys (" + shots.back() + ")", kept);
}

// A reference's name as a test's: fixed_centrode for fixed-centrode, en_introduction for
// en/introduction.
std::string TestName(const ::testing::TestParamInfo<ReferenceName>& reference) {
  std::string name = reference.param.Path();
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '/'; }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, Reference, ::testing::ValuesIn(ReferenceNames()), TestName);

// The README's pictures are copied from the references (tools/make_pictures.sh).
TEST(ReferencePictures, TheReadmePicturesAreReferences) {
  const std::string docs = VUK_SOURCE_DIR "/docs";
  const std::vector<std::string> pictures = FilesIn(docs);
  ASSERT_FALSE(pictures.empty());
  for (const std::string& file : pictures) {
    const std::filesystem::path path(file);
    if (path.extension() != ".png") continue;
    const std::string name = path.stem().string();
    ASSERT_TRUE(std::filesystem::exists(ReferencePicture(name))) << "no reference for docs/" << file;
    ExpectReference(name, docs + "/" + file, "docs/" + file, "docs-" + name);
  }
}

// Every language but Italian has the references of kEveryLanguage.
TEST(ReferencePictures, EveryLanguageHasItsReferences) {
  for (const LessonTexts& lesson : AllLessonTexts()) {
    if (lesson.language == Language::Italian) continue;
    for (const char* name : kEveryLanguage) {
      const std::string path = std::string(lesson.code) + "/" + name;
      EXPECT_TRUE(std::filesystem::exists(ReferencePicture(path)) &&
                  std::filesystem::exists(kReferences + "/" + path + ".keys"))
          << "no reference " << path << " (.keys and .png)";
    }
  }
}

// The suggested run itself shows the references of its pages at the shots that
// examples/suggested.md names, in every language: the keys of those references are its
// first keys.
TEST(ReferencePictures, TheSuggestedRunShowsTheReferencesOfItsPages) {
  for (const LessonTexts& lesson : AllLessonTexts()) {
    const std::string folder = FolderOf(lesson);
    const ScratchDir dir;
    const RunResult r = RunVuk(dir, {"--headless", "--lang", lesson.code, "--keys-file",
                                     suggested::kKeysFile, "--shots", "shots"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(FilesIn(dir.File("shots")).size(), std::size_t{suggested::kShots});
    const struct {
      int shot;
      const char* reference;
    } pages[] = {
        {1, "introduction"},
        {suggested::kLastFixedShot, "fixed-centrode"},
        {suggested::kLastMovingShot, "moving-centrode"},
        {suggested::kFinalShot, "ellipsograph"},
    };
    for (const auto& page : pages) {
      const std::string path = folder.empty() ? page.reference : folder + "/" + page.reference;
      ExpectReference(path, dir.File("shots/" + ShotName(page.shot)),
                      "shot " + std::to_string(page.shot) + " of the suggested run (--lang " +
                          lesson.code + ")",
                      "suggested-" + std::string(lesson.code) + "-" + std::to_string(page.shot));
    }
  }
}

}  // namespace
}  // namespace vuk
