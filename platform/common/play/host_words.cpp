#include "platform/common/play/host_words.h"

#include <vector>

namespace vuk {

// Made by the build from the language files, each at the index of its language.
extern const HostWords kHostWordTables[kLanguages];

const HostWords& WordsOf(Language language) { return kHostWordTables[static_cast<int>(language)]; }

std::string Filled(std::string_view text, std::initializer_list<std::string> values) {
  const std::vector<std::string> by(values);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool placeholder = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
                             text[i + 1] >= '1' && static_cast<std::size_t>(text[i + 1] - '1') < by.size();
    if (!placeholder) {
      out.push_back(text[i]);
      continue;
    }
    out += by[static_cast<std::size_t>(text[i + 1] - '1')];
    i += 2;
  }
  return out;
}

}  // namespace vuk
