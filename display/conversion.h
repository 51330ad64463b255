// The conversion of a typed line to a single: blanks ignored, sign, digits, point, exponent
// with E or D, the type marks, &H and &O whole numbers, and the failures it reports.
#pragma once

#include <string_view>

namespace vuk {

enum class ConversionStatus {
  Ok,            // `value` holds the single
  NotANumber,    // fails without a message
  Overflow,      // fails with "Overflow"
  TypeMismatch,  // fails with "Type mismatch"
};

struct Conversion {
  ConversionStatus status = ConversionStatus::NotANumber;
  float value = 0.0f;
};

Conversion ConvertLine(std::string_view line);

}  // namespace vuk
