// The key script of the headless run and of --keys: characters, line breaks, {Named} keys and
// {Ahead} groups, parsed into the presses a host hands to the program, and written from them.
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

// What is wrong with a key script, for a host that says it in words of its own.
enum class ScriptFault {
  InvalidUtf8,
  NulCharacter,
  NoCp437Byte,     // a character without a code page 437 byte
  UnclosedBrace,
  UnknownName,     // {Name} that names no key
  NestedAhead,     // {Ahead} inside {Ahead}
  StrayAheadEnd,   // {/Ahead} without {Ahead}
  UnclosedAhead,   // {Ahead} never closed by {/Ahead}
  BadRepeat,       // {Key*N} whose N is not a count from 1 to 999999
  TooManyKeys,     // more than a million presses in all
};

struct ScriptError {
  std::string problem;   // names the offending text
  std::size_t position;  // byte offset in the script, from 0
  ScriptFault fault;
  std::size_t length;    // bytes of the offending text from `position`
};

// `mostKeys`: a host that holds fewer presses than every script may have (the web page)
// refuses a script of more as TooManyKeys, before it has them all.
std::variant<std::vector<ScriptedKey>, ScriptError> ParseKeyScript(
    std::string_view script, std::size_t mostKeys = static_cast<std::size_t>(-1));

// Where a written key script goes: a file (or an argument), or a link's query, where most
// bytes but letters and digits are written as three.
enum class ScriptFor { File, Link };

// The shortest key script that presses `keys` where it goes: ParseKeyScript gives them back.
// Enter is a line break, { is {{, a key without a character of its own is its {Name}, a run
// of one key is a repeat {Key*N} where that is shorter, and a key typed ahead goes in an
// {Ahead} group with the key before it (one typed ahead first of all is pressed on its own).
// A key with neither a character nor a name is left out; a key typed ahead of it is then
// pressed on its own. Every key ParseKeyScript gives is written.
std::string WriteKeyScript(const std::vector<ScriptedKey>& keys, ScriptFor where = ScriptFor::File);

// The one line that reports `error`: "key script, offset 5: unknown key name {Foo}".
std::string Describe(const ScriptError& error);

}  // namespace vuk
