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

// Blanks and tabs count nowhere, except that a type mark (! # % &) must follow the number
// directly. A decimal number is rounded to the nearest double and that to a single: beyond
// the single range it is Overflow, below it a denormal or zero. After &H, &O or & comes a
// 16-bit whole number (see conversion.cpp). A number longer than an entry line can be fails.
Conversion ConvertLine(std::string_view line);

}  // namespace vuk
