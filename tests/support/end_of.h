// How a piece of the program, called alone by a test or a fuzzer, ends the run: the end it
// throws, or that end as one text to compare.
#pragma once

#include <optional>
#include <string>

#include "display/host.h"
#include "display/termination.h"

namespace vuk {

// The ProgramEnd that `action` throws, or nothing when it returns; an error stop is finished
// (its report and key wait) as a run finishes it.
template <class F>
std::optional<ProgramEnd> EndThrownBy(F&& action) {
  try {
    try {
      action();
    } catch (const ErrorStop& stop) {
      FinishErrorStop(stop);
    }
  } catch (const ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}

// "" when `action` returns; the message of the error stop it ends in; "(normal end)" or
// "(keys ran out)" for an end of another kind, so a comparison with a message shows it.
template <class F>
std::string EndOf(F&& action) {
  const std::optional<ProgramEnd> end = EndThrownBy(action);
  if (!end) return "";
  switch (end->kind) {
    case EndKind::Error:
      return end->message.empty() ? "(error stop without a message)" : end->message;
    case EndKind::Normal:
      return "(normal end)";
    case EndKind::KeysRanOut:
      return "(keys ran out)";
    case EndKind::CutShort:
      return "(cut short: " + end->message + ")";
    case EndKind::AtMoment:
      return "(at " + end->message + ")";
  }
  return "(an end of no known kind)";
}

}  // namespace vuk
