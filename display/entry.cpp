// TODO(entry): number entry.
#include "display/entry.h"

#include <stdexcept>

namespace vuk {
Single InputNumber(std::string_view) { throw std::logic_error("InputNumber: not built yet"); }
}  // namespace vuk
