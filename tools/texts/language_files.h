// The language files checked together: each one's header, every text of TextRules there
// once, translated, its msgid the English file's text, with the same placeholders ({1}) as
// the English one and only the characters and columns its place allows. What is wrong is
// said as "FILE:LINE: reason", all of it, so a translator sees every fault at once.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vuk::texts {

struct LanguageFile {
  std::string path;  // as the messages name it: languages/de.po
  std::string text;
};

struct LanguageTexts {
  std::string code;        // "de", the file's name and its header's Language
  std::string identifier;  // "German", the first word of its header's Language-Team
  std::map<std::string, std::string, std::less<>> texts;  // by key, in UTF-8
};

struct Checked {
  std::vector<LanguageTexts> languages;  // Italian first, English second, then as given
  std::vector<std::string> faults;       // "languages/de.po:12: ..."
};

// `files` must hold it.po and en.po (the program's own language and the one every msgid is).
Checked CheckLanguageFiles(const std::vector<LanguageFile>& files);

}  // namespace vuk::texts
