// TODO(entry): the conversion of a typed line.
#include "display/conversion.h"

#include <stdexcept>

namespace vuk {
Conversion ConvertLine(std::string_view) { throw std::logic_error("ConvertLine: not built yet"); }
}  // namespace vuk
