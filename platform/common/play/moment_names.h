// A moment of the lesson by the name a user writes for it: a sweep's position ("base-40",
// "rulletta-10", "ellissografo-52"; the English "fixed-40", "moving-10", "ellipsograph-52"
// too), the end ("end", "fine"), or a moment's number ("117", 1 the first). The command line
// and the page's address name moments this way; the names are read and written here only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/common/play/moments.h"

namespace vuk {

struct MomentName {
  enum class Kind { Position, End, Number };
  Kind kind = Kind::End;
  SweepKind sweep = SweepKind::FixedCentrode;  // Position
  int position = 0;                            // Position: from 1
  std::size_t number = 0;                      // Number: from 1
  bool operator==(const MomentName&) const = default;
};

// The name in `text`, or the sentence that says what is wrong with it.
std::variant<MomentName, std::string> ParseMomentName(std::string_view text);
// Names separated by commas ("base-40,end"), none empty.
std::variant<std::vector<MomentName>, std::string> ParseMomentNames(std::string_view text);

// The name written as ParseMomentName reads it: "base-40", "end", "117".
std::string FormatMomentName(const MomentName& name);
// The name of `moments[index]`: its sweep's position for the first moment of a position, "end"
// for the end, else its number (index + 1).
std::string MomentNameOf(const std::vector<Moment>& moments, std::size_t index);

// The index in `moments` of the moment `name` names, or the sentence that says why there is
// none ("base-300: the fixed centrode has 126 positions").
std::variant<std::size_t, std::string> FindMoment(const MomentName& name,
                                                  const std::vector<Moment>& moments);

}  // namespace vuk
