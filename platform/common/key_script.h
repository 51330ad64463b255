// The key script of the headless run and of --keys: characters, line breaks, {Named} keys and
// {Ahead} groups, parsed into the presses a host hands to the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "display/host.h"

namespace vuk {

// One press of the script. `ahead` marks a press made at the same moment as the press before
// it (the second and later keys of an {Ahead} group): it is queued, typed ahead.
struct ScriptedKey {
  Key key;
  bool ahead = false;
  bool operator==(const ScriptedKey&) const = default;
};

struct ScriptError {
  std::string problem;   // names the offending text
  std::size_t position;  // byte offset in the script, from 0
};

std::variant<std::vector<ScriptedKey>, ScriptError> ParseKeyScript(std::string_view script);

// The one line that reports `error`: "key script, offset 5: unknown key name {Foo}".
std::string Describe(const ScriptError& error);

}  // namespace vuk
