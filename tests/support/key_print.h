// How the tests print a key when a check fails: its numbers, and its name when the table of
// named keys has one ("{13, 0} Enter"). GoogleTest finds it for a Key and an optional Key.
#pragma once

#include <ostream>

#include "display/host.h"
#include "display/named_keys.h"

namespace vuk {

inline void PrintTo(const Key& key, std::ostream* out) {
  *out << '{' << int{key.code} << ", " << int{key.scan} << '}';
  if (const auto name = NameOfKey(key)) *out << ' ' << *name;
}

}  // namespace vuk
