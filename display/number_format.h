// The number format of PrintNumber: a sign place, at most 7 significant digits with halves
// rounded up, no leading zero before a point, and the E form for large and small values.
#pragma once

#include <string>

namespace vuk {

// The text of a finite single without PrintNumber's trailing blank: " 208.8061", "-5",
// " 1E+07". The digits are those of the single's exact decimal value, rounded once.
std::string FormatNumber(float value);

}  // namespace vuk
