/*
 * Searches kNamedKeys linearly in both directions, name to key ignoring case and key to name.
 */
#include "display/named_keys.h"

namespace vuk {
namespace {

// Folds ASCII letters only, whatever the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::optional<Key> FindNamedKey(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (SameName(name, k.name)) return k.key;
  }
  return std::nullopt;
}

std::optional<std::string_view> NameOfKey(Key key) {
  // Table order decides between names: {8, 0} gives "Backspace", since "Ctrl+H" stands later.
  for (const NamedKey& k : kNamedKeys) {
    if (k.key == key) return k.name;
  }
  return std::nullopt;
}

}  // namespace vuk
