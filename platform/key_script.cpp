// TODO(platform): the key script parser.
#include "platform/key_script.h"

namespace vuk {
std::variant<std::vector<ScriptedKey>, ScriptError> ParseKeyScript(std::string_view) {
  return ScriptError{"not built yet", 0};
}
}  // namespace vuk
