// The tables: the Italian one is the program's own texts, byte for byte (its blanks at the
// ends of rows included); the English one says the same within the same rows.
#include "demo/lesson_texts.h"

#include <cstddef>
#include <iterator>

namespace vuk {
namespace {

// Both tables keep the same shape because the phases print at fixed rows and columns. The empty
// sixth explanation string holds its blank row, and a shorter list would compile but leave null
// pointers that ShowIntroduction passes to PrintLine. The last caption is padded to 21 characters,
// enough to cover the 19 of "Visualizza Rulletta" when printed at the same column. The space after
// \x8A also ends the escape, which would swallow a following hex digit.
constexpr LessonTexts kLessons[] = {
    {
        Language::Italian,
        "it",
        "lezione in italiano",
        {
            "Questo programma permette di visualizzare la base e la rulletta",
            "di un asta rigida vincolata a scivolare su due guide rettiline ",
            "considerate nel sistema fisso come assi cartesiani .",
            "Successivamente viene studiata la traccia che un punto solidale ",
            "alla sbarra lascia nel sistema fisso durante il moto della stessa ",
            "",
            "Sono richieste le condizioni iniziale YA e XB per posizionare ",
            "l' asta e lo step; in seguito \x8A chiesta la distanza del punto P ",  // 8A: è
            "solidale dall' estremo A della sbarra. ",
        },
        {
            "misure consigliate per un buon rendimento visivo ",
            "YA = 200     XB = 60    STEP 5",
        },
        "creato da Talvesi Umbrano  -- giugno 1991",
        "YA0 <100,200> =",
        "XB0 <30 ,100> =",
        "STEP <1 ,8>   =",
        "LUNGHEZZA AB   =",
        {"Visualizza la base", "Visualizza Rulletta", "Ellissografo         "},
    },
    {
        Language::English,
        "en",
        "lesson in English",
        {
            "This program shows the fixed centrode and the moving centrode",
            "of a rigid rod made to slide on two straight guides,",
            "taken in the fixed frame as the Cartesian axes.",
            "Then it studies the path that a point fixed to the rod",
            "leaves in the fixed frame while the rod moves.",
            "",
            "It asks for the starting values YA and XB, which place",
            "the rod, and for the step; later for the distance of the point P",
            "of the rod from its end A.",
        },
        {
            "values suggested for a clear picture",
            "YA = 200     XB = 60    STEP 5",
        },
        "created by Talvesi Umbrano  -- June 1991",
        "YA0 <100,200> =",
        "XB0 <30 ,100> =",
        "STEP <1 ,8>   =",
        "LENGTH AB      =",
        {"Fixed centrode", "Moving centrode", "Ellipsograph         "},
    },
};

// Each table sits at the index of its language.
constexpr bool InLanguageOrder() {
  for (std::size_t i = 0; i < std::size(kLessons); ++i) {
    if (static_cast<std::size_t>(kLessons[i].language) != i) return false;
  }
  return true;
}
// UseLesson indexes the array by the enum value with no check of its own, so a missing or swapped
// table has to fail here, at compile time.
static_assert(std::size(kLessons) == kLanguages && InLanguageOrder(),
              "one table per language, in the order of Language");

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
