#include "platform/common/play/moment_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vuk {
namespace {

struct SweepWord {
  const char* word;
  SweepKind sweep;
};
// The first word of each sweep is the one written.
constexpr SweepWord kSweepWords[] = {
    {"base", SweepKind::FixedCentrode},        {"rulletta", SweepKind::MovingCentrode},
    {"ellissografo", SweepKind::Ellipsograph}, {"fixed", SweepKind::FixedCentrode},
    {"moving", SweepKind::MovingCentrode},     {"ellipsograph", SweepKind::Ellipsograph},
};
constexpr const char* kEndWords[] = {"end", "fine"};
constexpr const char* kSweepNames[] = {"the fixed centrode", "the moving centrode",
                                       "the ellipsograph"};

std::string Lower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole number from 1, digits only.
std::optional<long long> Count(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  long long n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
  return n;
}

const char* WordOf(SweepKind sweep) {
  for (const SweepWord& w : kSweepWords) {
    if (w.sweep == sweep) return w.word;
  }
  return "";
}

}  // namespace

std::variant<MomentName, std::string> ParseMomentName(std::string_view text) {
  const std::string lower = Lower(text);
  const auto bad = [&text] {
    return "\"" + std::string(text) +
           "\" names no moment (base-N, rulletta-N, ellissografo-N, end or a moment's number)";
  };
  for (const char* word : kEndWords) {
    if (lower == word) return MomentName{};
  }
  if (const auto n = Count(lower)) {
    return MomentName{MomentName::Kind::Number, {}, 0, static_cast<std::size_t>(*n)};
  }
  const std::size_t dash = lower.rfind('-');
  if (dash == std::string::npos) return bad();
  const std::string word = lower.substr(0, dash);
  const auto found = std::find_if(std::begin(kSweepWords), std::end(kSweepWords),
                                  [&word](const SweepWord& w) { return word == w.word; });
  const auto position = Count(std::string_view(lower).substr(dash + 1));
  if (found == std::end(kSweepWords) || !position) return bad();
  return MomentName{MomentName::Kind::Position, found->sweep, static_cast<int>(*position), 0};
}

std::variant<std::vector<MomentName>, std::string> ParseMomentNames(std::string_view text) {
  std::vector<MomentName> names;
  for (;;) {
    const std::size_t comma = std::min(text.find(','), text.size());
    auto name = ParseMomentName(text.substr(0, comma));
    if (auto* problem = std::get_if<std::string>(&name)) return *problem;
    names.push_back(std::get<MomentName>(name));
    if (comma == text.size()) return names;
    text.remove_prefix(comma + 1);
  }
}

std::string FormatMomentName(const MomentName& name) {
  switch (name.kind) {
    case MomentName::Kind::Position:
      return std::string(WordOf(name.sweep)) + "-" + std::to_string(name.position);
    case MomentName::Kind::Number:
      return std::to_string(name.number);
    case MomentName::Kind::End:
      break;
  }
  return kEndWords[0];
}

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
