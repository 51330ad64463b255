#include "platform/common/play/lesson_status.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace vuk {
namespace {

// Every word of the lines, one column per language.
struct Words {
  const char* introduction;
  const char* typeTheNumber;
  const char* sweeps[3];  // by SweepKind
  const char* keyGoesOn;
  const char* errorStop;
  const char* keyEnds;
  const char* end;
  const char* keyCloses;
};

constexpr Words kWords[] = {
    // Language::Italian: the sweeps under the names the program's captions give them
    {"introduzione", "scrivi il numero e premi Invio", {"base", "rulletta", "Ellissografo"},
     "un tasto per proseguire", "errore", "un tasto per terminare", "fine",
     "un tasto chiude la finestra"},
    // Language::English
    {"introduction", "type the number and press Enter",
     {"fixed centrode", "moving centrode", "ellipsograph"}, "press a key to go on", "error",
     "press a key to end", "end", "press a key to close the window"},
};
static_assert(std::size(kWords) == kLanguages, "a status line's words for every language");

constexpr const char* kEntryNames[] = {"YA", "XB", "STEP", "AP"};  // by Entry
constexpr const char* kProgram = "vuk";
constexpr const char* kSeparator = " \xC2\xB7 ";  // a middle dot between blanks

}  // namespace

void LessonStatus::EntryBegins() {
  const int last = static_cast<int>(Entry::AP);
  point_ = {Stage::Entry, static_cast<Entry>(std::min(entriesBegun_++, last))};
}

void LessonStatus::AtWait(KeyWait why) {
  if (why != KeyWait::SingleKey) return;
  if (errorStopComing_) {
    point_ = {Stage::ErrorStop};
  } else if (point_.stage == Stage::Starting) {
    point_ = {Stage::Introduction};
  }
}

std::string LessonText(const LessonPoint& point, Language language) {
  const Words& words = kWords[static_cast<int>(language)];
  std::string text = kProgram;
  const auto add = [&text](const std::string& part) { text.append(kSeparator).append(part); };
  switch (point.stage) {
    case Stage::Starting:
      break;
    case Stage::Introduction:
      add(words.introduction);
      add(words.keyGoesOn);
      break;
    case Stage::Entry:
      add(std::string(kEntryNames[static_cast<int>(point.entry)]) + ": " + words.typeTheNumber);
      break;
    case Stage::Sweep: {
      std::string where = words.sweeps[static_cast<int>(point.sweep)];
      where += ' ' + std::to_string(point.position);
      if (point.positions > 0) where += '/' + std::to_string(point.positions);
      add(where);
      if (point.sweep != SweepKind::Ellipsograph) add(words.keyGoesOn);
      break;
    }
    case Stage::ErrorStop:
      add(words.errorStop);
      add(words.keyEnds);
      break;
    case Stage::End:
      add(words.end);
      if (point.held) add(words.keyCloses);
      break;
  }
  return text;
}

}  // namespace vuk
