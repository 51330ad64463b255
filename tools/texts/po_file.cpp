#include "tools/texts/po_file.h"

#include <cstddef>
#include <optional>

#include "platform/common/keys/cp437.h"

namespace vuk::texts {
namespace {

// The string of a line from its opening quote: its value with the escapes read, or why not.
struct Quoted {
  std::string value;
  std::string fault;  // empty when the string is whole
};
Quoted Faulty(std::string why) { return {{}, std::move(why)}; }

Quoted QuotedString(std::string_view rest) {
  if (rest.empty() || rest.front() != '"') return Faulty("a string in double quotes is missing");
  std::string value;
  std::size_t i = 1;
  for (; i < rest.size() && rest[i] != '"'; ++i) {
    if (rest[i] != '\\') {
      value.push_back(rest[i]);
      continue;
    }
    if (++i == rest.size()) break;
    switch (rest[i]) {
      case '"': value.push_back('"'); break;
      case '\\': value.push_back('\\'); break;
      case 'n': value.push_back('\n'); break;
      case 't': value.push_back('\t'); break;
      default: return Faulty(std::string("the escape \\") + rest[i] + " is not one of \\\" \\\\ \\n \\t");
    }
  }
  if (i >= rest.size()) return Faulty("the string is not closed by a double quote");
  for (std::size_t k = i + 1; k < rest.size(); ++k) {
    if (rest[k] != ' ' && rest[k] != '\t' && rest[k] != '\r') {
      return Faulty("text after the closing double quote");
    }
  }
  return {value, {}};
}

enum class Field { None, Context, Source, Translation };

struct Reader {
  PoFile file;
  PoEntry entry;
  bool inEntry = false, haveSource = false, haveTranslation = false, fuzzyNext = false;
  Field field = Field::None;

  // The entry read so far, complete: the header's fields, or one more entry.
  std::optional<PoFault> Finish() {
    if (!inEntry) return std::nullopt;
    if (!haveSource) return PoFault{entry.line, "an entry without its msgid"};
    if (!haveTranslation) return PoFault{entry.line, "msgid \"" + entry.source + "\" has no msgstr"};
    if (entry.source.empty() && entry.context.empty()) {
      if (file.headerLine != 0 || !file.entries.empty()) {
        return PoFault{entry.line, "an empty msgid is the header's, and the header comes first"};
      }
      file.headerLine = entry.line;
      std::string_view text = entry.translation;
      while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view pair = text.substr(0, end);
        const std::size_t colon = pair.find(':');
        if (colon != std::string_view::npos) {
          std::string_view value = pair.substr(colon + 1);
          while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
          file.header[std::string(pair.substr(0, colon))] = std::string(value);
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
      }
    } else {
      file.entries.push_back(entry);
    }
    entry = {};
    inEntry = haveSource = haveTranslation = false;
    field = Field::None;
    return std::nullopt;
  }
};

}  // namespace

std::variant<PoFile, PoFault> ReadPo(std::string_view text) {
  Reader r;
  int line = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> ch = DecodeUtf8(text, at);
    if (!ch) {
      int bad = 1;
      for (std::size_t k = 0; k < at; ++k) bad += text[k] == '\n';
      return PoFault{bad, "these bytes are not UTF-8"};
    }
    at += ch->length;
  }
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view l = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    std::size_t first = l.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
      if (auto fault = r.Finish()) return *fault;
      continue;
    }
    l.remove_prefix(first);
    if (l.front() == '#') {
      if (l.starts_with("#~")) return PoFault{line, "an obsolete entry (#~): remove it"};
      if (r.inEntry && r.haveTranslation) {
        if (auto fault = r.Finish()) return *fault;
      }
      if (l.starts_with("#,") && l.find("fuzzy") != std::string_view::npos) r.fuzzyNext = true;
      continue;
    }
    if (l.front() == '"') {
      if (r.field == Field::None) return PoFault{line, "a string that follows no keyword"};
      const Quoted value = QuotedString(l);
      if (!value.fault.empty()) return PoFault{line, value.fault};
      std::string& into = r.field == Field::Context ? r.entry.context
                          : r.field == Field::Source ? r.entry.source
                                                     : r.entry.translation;
      into += value.value;
      continue;
    }
    const std::size_t space = l.find_first_of(" \t");
    const std::string_view keyword = l.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : l.substr(space);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
      return PoFault{line, "plural forms are not used by vuk's texts"};
    }
    Field field;
    if (keyword == "msgctxt") {
      if (r.inEntry && r.haveTranslation) {
        if (auto fault = r.Finish()) return *fault;
      }
      if (r.inEntry) return PoFault{line, "msgctxt must come first in its entry"};
      field = Field::Context;
    } else if (keyword == "msgid") {
      if (r.inEntry && r.haveTranslation) {
        if (auto fault = r.Finish()) return *fault;
      }
      if (r.haveSource) return PoFault{line, "a second msgid in one entry"};
      field = Field::Source;
      r.haveSource = true;
    } else if (keyword == "msgstr") {
      if (!r.haveSource) return PoFault{line, "msgstr without its msgid"};
      if (r.haveTranslation) return PoFault{line, "a second msgstr in one entry"};
      field = Field::Translation;
      r.haveTranslation = true;
    } else {
      std::string problem = "\"";  // appended: g++ 12 warns, wrongly, of "\"" + a temporary
      problem.append(keyword).append("\" is not a keyword of a .po file");
      return PoFault{line, problem};
    }
    if (!r.inEntry) {
      r.inEntry = true;
      r.entry.line = line;
      r.entry.fuzzy = r.fuzzyNext;
      r.fuzzyNext = false;
    }
    r.field = field;
    const Quoted value = QuotedString(rest);
    if (!value.fault.empty()) return PoFault{line, value.fault};
    (field == Field::Context ? r.entry.context
     : field == Field::Source ? r.entry.source
                              : r.entry.translation) = value.value;
  }
  if (auto fault = r.Finish()) return *fault;
  r.file.lines = line;
  return r.file;
}

}  // namespace vuk::texts
