// A gettext .po file read as the language files are written: its header's fields and its
// entries (context, source text, translation, flags, and the line each begins on), or the
// first fault in it with its line. Plural forms and obsolete entries are refused: no text
// of vuk needs them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vuk::texts {

struct PoEntry {
  int line = 0;             // of its first keyword (msgctxt or msgid)
  std::string context;      // msgctxt, empty when there is none
  std::string source;       // msgid
  std::string translation;  // msgstr
  bool fuzzy = false;       // "#, fuzzy": a translation left for review
};

struct PoFile {
  std::map<std::string, std::string> header;  // "Language" -> "de"
  int headerLine = 0;
  int lines = 0;                // the file's number of lines
  std::vector<PoEntry> entries; // the header's entry not among them
};

// A fault: the line it is on (from 1) and why.
struct PoFault {
  int line = 0;
  std::string reason;
};

// Reads the text of a .po file (UTF-8).
std::variant<PoFile, PoFault> ReadPo(std::string_view text);

}  // namespace vuk::texts
