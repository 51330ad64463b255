#include "platform/common/play/lesson_status.h"

#include <algorithm>

#include "platform/common/play/host_words.h"

namespace vuk {
namespace {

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
  const HostWords& words = WordsOf(language);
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
