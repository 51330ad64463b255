// TODO(text): the number format.
#include "display/number_format.h"

#include <stdexcept>

namespace vuk {
std::string FormatNumber(float) { throw std::logic_error("FormatNumber: not built yet"); }
}  // namespace vuk
