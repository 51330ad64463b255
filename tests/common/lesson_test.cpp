// Tests of a lesson by its values: reading and writing "YA,XB,STEP,AP", the keys it types at
// each wait (once per entry, a refused value not again), and finding the lesson a run's keys
// are, for the page's link.
#include "platform/common/keys/lesson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/named_keys.h"

namespace vuk {
namespace {

constexpr Key kEnter = Named("Enter");

LessonValues Read(std::string_view text) {
  auto parsed = ParseLesson(text);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    ADD_FAILURE() << text << ": " << *problem;
    return {};
  }
  return std::get<LessonValues>(parsed);
}

TEST(LessonValues, ReadsFourValuesAnyOfThemEmpty) {
  const struct {
    const char* text;
    LessonValues lesson;
  } cases[] = {
      {"200,60,5,100", {{"200", "60", "5", "100"}}},
      {"200,60,,", {{"200", "60", std::nullopt, std::nullopt}}},
      {",,,", {}},
      {"-1e3, 6 ,&H10,abc", {{"-1e3", " 6 ", "&H10", "abc"}}},
      {"perch\xC3\xA9,,,", {{"perch\xC3\xA9", std::nullopt, std::nullopt, std::nullopt}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.text), c.lesson) << c.text;
    EXPECT_EQ(WriteLesson(c.lesson), c.text);
  }
}

TEST(LessonValues, RefusesWhatCannotBeALesson) {
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"200,60,5", "four values YA,XB,STEP,AP"},
      {"", "not 1"},
      {"1,2,3,4,5", "not 5"},
      {"1,2\n,3,4", "cannot be typed"},
      {"1,\xE2\x82\xAC,3,4", "cannot be typed"},  // the euro sign: no code page 437 byte
      {"1,\xC3,3,4", "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseLesson(c.text);
    const auto* problem = std::get_if<std::string>(&parsed);
    ASSERT_NE(problem, nullptr) << c.text;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

std::vector<Key> KeysOf(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(c == '\n' ? kEnter : Key{static_cast<std::uint8_t>(c), 0});
  return keys;
}

// The lesson types each value once, at its entry's waits, and nothing at single-key waits
// unless it answers them.
TEST(LessonTyping, TypesEachValueOnceAtItsEntry) {
  LessonTyping typing(Read("200,,5,300"), false);
  EXPECT_EQ(typing.KeyFor(KeyWait::SingleKey), std::nullopt);  // the introduction: the user's
  typing.EntryBegins();                                          // YA
  std::vector<Key> typed;
  while (auto key = typing.KeyFor(KeyWait::Entry)) typed.push_back(*key);
  EXPECT_EQ(typed, KeysOf("200\n"));
  typing.EntryBegins();  // XB: left to the user
  EXPECT_EQ(typing.KeyFor(KeyWait::Entry), std::nullopt);
  EXPECT_FALSE(typing.Refused());
  EXPECT_EQ(typing.Stuck(), "the lesson leaves XB to be typed by the user");
  typing.EntryBegins();  // STEP
  EXPECT_EQ(typing.KeyFor(KeyWait::Entry), (Key{'5', 0}));
  EXPECT_EQ(typing.KeyFor(KeyWait::Entry), kEnter);
  typing.EntryBegins();  // AP
  for (int i = 0; i < 4; ++i) typing.KeyFor(KeyWait::Entry);
  typing.EntryBegins();  // AP again: 300 was out of range
  EXPECT_EQ(typing.KeyFor(KeyWait::Entry), std::nullopt);
  EXPECT_TRUE(typing.Refused());
  EXPECT_EQ(typing.Stuck(), "the lesson's AP \"300\" was refused: the program asks for AP again");

  LessonTyping headless(Read(",,,"), true);
  EXPECT_EQ(headless.KeyFor(KeyWait::SingleKey), kEnter);
}

// A line the program does not take ("Redo from start") is asked again in the same entry: the
// lesson does not type it again.
TEST(LessonTyping, AValueRedoneIsRefused) {
  LessonTyping typing(Read("1x,60,5,100"), true);
  typing.EntryBegins();
  for (int i = 0; i < 3; ++i) EXPECT_NE(typing.KeyFor(KeyWait::Entry), std::nullopt);
  EXPECT_EQ(typing.KeyFor(KeyWait::Entry), std::nullopt);
  EXPECT_EQ(typing.Stuck(), "the lesson's YA \"1x\" was refused: the program asks for YA again");
}

// The keys a run took, with the waits that took them, built as a lesson's run takes them.
std::vector<TakenKey> RunOf(const std::vector<std::string>& entries, int singleKeysAfterSTEP) {
  std::vector<TakenKey> keys{{kEnter, KeyWait::SingleKey, 0}};
  int begun = 0;
  const auto type = [&](const std::string& value) {
    ++begun;
    for (const Key key : KeysOf(value + "\n")) keys.push_back({key, KeyWait::Entry, begun});
  };
  for (std::size_t i = 0; i < entries.size() && i < 3; ++i) type(entries[i]);
  for (int i = 0; i < singleKeysAfterSTEP; ++i) keys.push_back({kEnter, KeyWait::SingleKey, begun});
  for (std::size_t i = 3; i < entries.size(); ++i) type(entries[i]);
  return keys;
}

TEST(LessonOfKeys, FindsTheLessonThatTypesExactlyTheseKeys) {
  EXPECT_EQ(LessonOfKeys(RunOf({"200", "60", "5", "100"}, 189)), Read("200,60,5,100"));
  EXPECT_EQ(LessonOfKeys(RunOf({"0", "60", "5"}, 1)), Read("0,60,5,"));  // the error stop's key
  EXPECT_EQ(LessonOfKeys({}), Read(",,,"));

  std::vector<TakenKey> otherKey = RunOf({"200", "60", "5", "100"}, 189);
  otherKey[0].key = Key{'x', 0};  // the introduction left with x: no lesson presses it
  EXPECT_EQ(LessonOfKeys(otherKey), std::nullopt);

  std::vector<TakenKey> edited = RunOf({"2000", "60", "5", "100"}, 189);
  edited.insert(edited.begin() + 5, {Named("Backspace"), KeyWait::Entry, 1});
  EXPECT_EQ(LessonOfKeys(edited), std::nullopt);

  EXPECT_EQ(LessonOfKeys(RunOf({"200", "", "5", "100"}, 189)), std::nullopt);  // an empty line
  // AP 300 refused, then 100: two values for one entry.
  EXPECT_EQ(LessonOfKeys(RunOf({"200", "60", "5", "300", "100"}, 189)), std::nullopt);

  std::vector<TakenKey> ahead = RunOf({"200", "60", "5", "100"}, 189);
  ahead.back().ahead = true;
  EXPECT_EQ(LessonOfKeys(ahead), std::nullopt);
}

}  // namespace
}  // namespace vuk
