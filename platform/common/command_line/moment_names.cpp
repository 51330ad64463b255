#include "platform/common/command_line/moment_names.h"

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
    std::string problem = "\"";  // appended: g++ 12 warns, wrongly, of "\"" + a temporary
    problem.append(text).append(
        "\" names no moment (base-N, rulletta-N, ellissografo-N, end or a moment's number)");
    return problem;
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

}  // namespace vuk
