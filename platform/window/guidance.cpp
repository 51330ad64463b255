#include "platform/window/guidance.h"

#include <string_view>

#include "platform/common/play/moment_numbers.h"

namespace vuk {
namespace {

constexpr std::string_view kSeparator = " \xC2\xB7 ";  // between the title's parts

}  // namespace

void ShowGuidance(Panel& panel, const LessonPoint& point, bool truePath, Language language) {
  PanelBlock lesson;
  lesson.side = PanelSide::Left;
  const std::string title = LessonText(point, language);
  // The title's parts after the program's name.
  for (std::size_t at = title.find(kSeparator); at != std::string::npos;) {
    const std::size_t from = at + kSeparator.size();
    at = title.find(kSeparator, from);
    lesson.paragraphs.push_back(title.substr(from, at == std::string::npos ? at : at - from));
  }
  const MomentNumbers numbers = ReadMomentNumbers(point);
  if (const std::string theta = ThetaDefinition(numbers, language); !theta.empty()) {
    lesson.paragraphs.push_back(theta);  // what the numbers' first line means
  }
  if (truePath) lesson.paragraphs.push_back(TruePathSentence(numbers, language));
  panel.Set("lesson", std::move(lesson));
  PanelBlock said;
  said.side = PanelSide::Right;
  said.paragraphs = MomentLines(numbers, language);
  panel.Set("numbers", std::move(said));
}

}  // namespace vuk
