// The language files checked together: each one's header, every text of TextRules there
// once, translated, its msgid the English file's text, with the same placeholders ({1}) as
// the English one and only the characters and columns its place allows. What is wrong is
// said as "FILE:LINE: reason", all of it, so a translator sees every fault at once. The web
// page's scripts are checked to ask only for words the files give.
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

// The page's words a script of the web page asks for that the language files do not give,
// as "FILE:LINE: reason": the scripts name a language's words `t.name` (page_words.js), so a
// word asked for by a name no text has would show as "undefined" in every language.
std::vector<std::string> CheckPageScript(const LanguageFile& script);

}  // namespace vuk::texts
