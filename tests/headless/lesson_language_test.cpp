// End-to-end tests of --lang: the Italian lesson asked for by name is the program without the
// option, file for file; every other language changes the lesson's texts and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/lesson_texts.h"
#include "display/page.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

// Every file a run leaves in its folder, by name, with its bytes.
std::vector<std::pair<std::string, std::string>> Outputs(const ScratchDir& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& shot : FilesIn(dir.File("shots"))) {
    files.emplace_back(shot, ReadFile(dir.File("shots/" + shot)));
  }
  for (const char* file : {"state.json", "run.gif"}) {
    files.emplace_back(file, ReadFile(dir.File(file)));
  }
  return files;
}

TEST(LessonLanguage, ItalianByNameIsTheProgramWithoutTheOption) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
  } runs[] = {
      {"the suggested run", {"--keys-file", suggested::kKeysFile}},
      {"the error stop", {"--keys", "x1E6\n60\n5\n\nx"}},
      {"keys running out in an entry", {"--keys", "x200\nabc\n"}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const ScratchDir plain, italian;
    std::vector<std::string> args{"--headless", "--shots", "shots", "--state", "state.json",
                                  "--gif", "run.gif"};
    args.insert(args.end(), run.keys.begin(), run.keys.end());
    const RunResult a = RunVuk(plain, args);
    args.insert(args.end(), {"--lang", "it"});
    const RunResult b = RunVuk(italian, args);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.err, b.err);
    const auto expected = Outputs(plain), actual = Outputs(italian);
    ASSERT_GT(expected.size(), 2u);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(actual[i].first, expected[i].first);
      EXPECT_FALSE(expected[i].second.empty()) << expected[i].first;
      EXPECT_TRUE(actual[i].second == expected[i].second) << expected[i].first << " differs";
    }
  }
}

// The cells the lesson's texts may take: rows 1 to 11 and the credit on the introduction
// page, the caption and the words before the length on the others.
bool InTheLessonsTexts(int shot, int x, int y) {
  const int row = y / kCellHeight + 1, column = x / kCellWidth + 1;
  if (shot == 1) return row <= 11 || (row == 28 && column >= 30);
  return (row == 2 && column >= 60) || (row == 3 && column <= 16);
}

TEST(LessonLanguage, EveryOtherLanguageChangesTheTextsAndNothingElse) {
  const ScratchDir italian;
  const std::vector<std::string> args{"--headless", "--keys-file", suggested::kKeysFile,
                                      "--shots", "shots", "--state", "state.json"};
  ASSERT_EQ(RunVuk(italian, args).status, 0);
  for (const LessonTexts& lesson : AllLessonTexts()) {
    if (lesson.language == Language::Italian) continue;
    SCOPED_TRACE(lesson.code);
    const ScratchDir other;
    std::vector<std::string> inOther = args;
    inOther.insert(inOther.end(), {"--lang", lesson.code});
    const RunResult r = RunVuk(other, inOther);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(other.File("state.json")), ReadFile(italian.File("state.json")));
    ASSERT_EQ(FilesIn(other.File("shots")).size(), std::size_t{suggested::kShots});
    for (int shot = 1; shot <= suggested::kShots; ++shot) {
      const auto a = ReadShot(italian.File("shots/" + ShotName(shot)));
      const auto b = ReadShot(other.File("shots/" + ShotName(shot)));
      ASSERT_TRUE(a && b);
      int differing = 0, outside = 0;
      for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
          if (a->at(x, y) == b->at(x, y)) continue;
          ++differing;
          if (!InTheLessonsTexts(shot, x, y)) ++outside;
        }
      }
      EXPECT_GT(differing, 0) << "shot " << shot << " is the Italian one";
      EXPECT_EQ(outside, 0) << "shot " << shot << ": " << outside
                            << " pixels differ outside the texts";
    }
  }
}

}  // namespace
}  // namespace vuk
