// The lesson's texts, one table per language, and the language of the run. The phases take
// their words from here and keep their rows and columns: a text of any language starts where
// the Italian one does. The tables are compiled from the language files (languages/*.po),
// which the build checks. The services' own texts ("Redo from start", the error report) and
// the labels of the AP line are the same in every language and stay with their code.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "generated/languages.h"  // enum class Language, kLanguages

namespace vuk {

struct LessonTexts {
  Language language;
  const char* code;    // the name the command line and the web page's address use: "it"
  const char* choice;  // the choice of this lesson, in its own words: "lesson in English"

  // The introduction page (code page 437 bytes): rows 1 to 9 in white, rows 10 and 11 in
  // red, the credit line on row 28 from column 30.
  const char* explanation[9];
  const char* suggestion[2];
  const char* credit;

  // The parameter entry: the prompts of rows 1, 2 and 5 (the entry follows each at once),
  // and the words before the rod's length on row 3.
  const char* promptYA;
  const char* promptXB;
  const char* promptSTEP;
  const char* length;

  // The sweeps' captions on row 2 from column 60, in the order the sweeps run; each one
  // covers the one before it.
  const char* captions[3];
};

// Every language's table, in the order of Language.
std::span<const LessonTexts> AllLessonTexts();

// The language named `code` ("it", "en"), if the program has its texts.
std::optional<Language> LanguageOfCode(std::string_view code);

// The texts of the run: Italian until UseLesson chooses another.
const LessonTexts& Lesson();
void UseLesson(Language language);

}  // namespace vuk
