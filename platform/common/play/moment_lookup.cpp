#include "platform/common/play/moment_lookup.h"

#include <algorithm>

namespace vuk {
namespace {

constexpr const char* kSweepNames[] = {"the fixed centrode", "the moving centrode",
                                       "the ellipsograph"};

}  // namespace

std::string MomentNameOf(const std::vector<Moment>& moments, std::size_t index) {
  const Moment& moment = moments.at(index);
  const LessonPoint& p = moment.point;
  if (moment.kind == MomentKind::End) return FormatMomentName(MomentName{});
  // A sweep's positions come in order, so a position's first moment follows another's.
  const bool first = index == 0 || moments[index - 1].point.stage != Stage::Sweep ||
                     moments[index - 1].point.sweep != p.sweep ||
                     moments[index - 1].point.position != p.position;
  if (p.stage == Stage::Sweep && first) {
    return FormatMomentName({MomentName::Kind::Position, p.sweep, p.position, 0});
  }
  return FormatMomentName({MomentName::Kind::Number, {}, 0, index + 1});
}

std::variant<std::size_t, std::string> FindMoment(const MomentName& name,
                                                  const std::vector<Moment>& moments) {
  const std::string said = FormatMomentName(name);
  switch (name.kind) {
    case MomentName::Kind::Number:
      if (name.number <= moments.size()) return name.number - 1;
      return said + ": the lesson has " + std::to_string(moments.size()) + " moments";
    case MomentName::Kind::End:
      for (std::size_t i = 0; i < moments.size(); ++i) {
        if (moments[i].kind == MomentKind::End) return i;
      }
      return said + ": the lesson has no end";
    case MomentName::Kind::Position:
      break;
  }
  int positions = 0;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const LessonPoint& p = moments[i].point;
    if (p.stage != Stage::Sweep || p.sweep != name.sweep) continue;
    if (p.position == name.position) return i;
    positions = std::max(positions, p.position);
  }
  const char* sweep = kSweepNames[static_cast<int>(name.sweep)];
  if (positions == 0) return said + ": the lesson never reaches " + std::string(sweep);
  return said + ": " + sweep + " has " + std::to_string(positions) + " positions";
}

}  // namespace vuk
