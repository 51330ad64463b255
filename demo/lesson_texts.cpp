// The tables come from the language files: the Italian one is the program's own texts, byte
// for byte (its blanks at the ends of rows included); every other says the same within the
// same rows.
#include "demo/lesson_texts.h"

namespace vuk {

// Made by the build from the language files, each at the index of its language.
extern const LessonTexts kLessonTables[kLanguages];

namespace {

const auto& kLessons = kLessonTables;

// Points into the constant array and owns nothing. References handed out earlier by Lesson() stay
// valid after a change of language, but still show the earlier table.
const LessonTexts* current = &kLessons[0];

}  // namespace

std::span<const LessonTexts> AllLessonTexts() { return kLessons; }

// Compares whole codes, case included: "en" passes over table 0 and matches table 1, while "EN" or
// an empty code gives nullopt.
std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const LessonTexts& lesson : kLessons) {
    if (code == lesson.code) return lesson.language;
  }
  return std::nullopt;
}

const LessonTexts& Lesson() { return *current; }

// Takes effect at the next call of Lesson(); text already on the screen stays as it is.
void UseLesson(Language language) { current = &kLessons[static_cast<int>(language)]; }

}  // namespace vuk
