// vuk_texts: checks the language files (languages/*.po) and writes what the build compiles
// from them: the list of languages, the lesson's tables, the hosts' words, and the desktop
// entry and metainfo filled in from their templates, and the web page's words. On any fault it writes nothing, says
// each fault as "FILE:LINE: reason" and fails, and so does the build.
//
// vuk_texts [--languages H] [--lesson CPP] [--host CPP] [--page JS] [--page-script JS]...
//           [--desktop IN OUT] [--metainfo IN OUT] FILE.po...
// --page-script names a script of the web page whose words (`t.name`) are checked to be
// the language files' (CheckPageScript).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/common/keys/cp437.h"
#include "tools/texts/language_files.h"
#include "tools/texts/text_rules.h"

namespace vuk::texts {
namespace {

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

bool WriteAll(const std::string& path, const std::string& text) {
  bool had = false;
  if (ReadAll(path, had) == text && had) return true;  // unchanged: nothing rebuilds
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// A C++ string literal of `bytes`.
std::string Literal(std::string_view bytes) {
  std::string out = "\"";
  bool afterHex = false;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (afterHex && hexDigit) out += "\" \"";
    afterHex = false;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
      afterHex = true;
    }
  }
  return out + "\"";
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char ch = *DecodeUtf8(utf8, at);
    out.push_back(static_cast<char>(*Cp437FromCodePoint(ch.code)));
    at += ch.length;
  }
  return out;
}

// The fields of `table` for one language, as designated initialisers.
std::string Fields(Table table, const LanguageTexts& language) {
  std::string out;
  const auto rules = TextRules();
  for (std::size_t i = 0; i < rules.size();) {
    if (rules[i].table != table) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < rules.size() && rules[end].table == table && rules[end].field == rules[i].field) ++end;
    std::vector<std::string> values;
    for (std::size_t k = i; k < end; ++k) {
      const std::string& text = language.texts.at(std::string(rules[k].key));
      values.push_back(Literal(rules[k].shown == Shown::Grid ? Cp437(text) : text));
    }
    out += "     ." + std::string(rules[i].field) + " = ";
    if (values.size() == 1) {
      out += values[0];
    } else {
      out += "{";
      for (std::size_t k = 0; k < values.size(); ++k) out += (k ? ",\n         " : "\n         ") + values[k];
      out += "}";
    }
    out += ",\n";
    i = end;
  }
  return out;
}

constexpr const char* kMade = "// Made by tools/texts from languages/*.po at build time: edit those, not this.\n";

std::string LanguagesHeader(const std::vector<LanguageTexts>& languages) {
  std::string out = kMade;
  out += "#pragma once\n\n#include <cstddef>\n\nnamespace vuk {\n\n";
  out += "// The languages of the lesson, in the order of their tables: Italian, the program's own,\n";
  out += "// first.\nenum class Language {";
  for (std::size_t i = 0; i < languages.size(); ++i) out += (i ? ", " : " ") + languages[i].identifier;
  out += " };\nconstexpr std::size_t kLanguages = " + std::to_string(languages.size()) + ";\n\n}  // namespace vuk\n";
  return out;
}

std::string TableSource(const std::vector<LanguageTexts>& languages, Table table, const char* include,
                        const char* type, const char* name) {
  std::string out = kMade;
  out += std::string("#include \"") + include + "\"\n\nnamespace vuk {\n\n";
  out += std::string("extern const ") + type + " " + name + "[kLanguages];\n";
  out += std::string("const ") + type + " " + name + "[kLanguages] = {\n";
  for (const LanguageTexts& language : languages) {
    out += "    {.language = Language::" + language.identifier + ",\n     .code = " + Literal(language.code) + ",\n";
    out += Fields(table, language) + "    },\n";
  }
  return out + "};\n\n}  // namespace vuk\n";
}

// A JavaScript string literal of UTF-8 `text`.
std::string Js(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The page's words of every language, and the few hosts' words its scripts use too, as one
// object by language code.
std::string PageWords(const std::vector<LanguageTexts>& languages) {
  std::string out = "// Made by tools/texts from languages/*.po at build time: edit those, not this.\n";
  out += "// The page's words in every language, by the language's code; {1}, {2} ... in a\n";
  out += "// sentence stand for what the page puts there.\n";
  out += "const VukTexts = {\n";
  for (const LanguageTexts& language : languages) {
    out += "  " + language.code + ": {\n";
    for (const TextRule& rule : TextRules()) {
      // The program gives the page every other host's word.
      if (!InPageWords(rule)) continue;
      out += "    " + PageScriptName(rule.key) + ": " + Js(language.texts.at(std::string(rule.key))) + ",\n";
    }
    out += "  },\n";
  }
  return out + "};\n";
}

std::string Xml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// A template's lines; a line holding {key} stands for that text in every language.
template <typename Each>
std::string FillTemplate(const std::string& text, Each each) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t open = line.find('{'), close = line.find('}', open);
    const bool named = open != std::string::npos && close != std::string::npos &&
                       (RuleOf(line.substr(open + 1, close - open - 1)) ||
                        line.substr(open + 1, close - open - 1) == "actions");
    if (!named) {
      out += line + "\n";
      continue;
    }
    out += each(line.substr(0, open), line.substr(open + 1, close - open - 1), line.substr(close + 1));
  }
  return out;
}

const LanguageTexts* EnglishOf(const std::vector<LanguageTexts>& languages) { return &languages[1]; }

std::string Desktop(const std::string& text, const std::vector<LanguageTexts>& languages) {
  std::string actions;
  std::string filled = FillTemplate(text, [&](const std::string& before, const std::string& key,
                                              const std::string& after) {
    if (key == "actions") {
      std::string line = before;
      for (std::size_t i = 1; i < languages.size(); ++i) {
        const std::string id = Lower(languages[i].identifier);
        line += id + ";";
        actions += "\n[Desktop Action " + id + "]\nName=vuk (" + languages[i].texts.at("language.name") +
                   ")\nExec=vuk --hold --lang " + languages[i].code + "\n";
      }
      return line + after + "\n";
    }
    const std::string name = before.substr(0, before.size() - 1);  // "GenericName"
    std::string lines = before + EnglishOf(languages)->texts.at(key) + after + "\n";
    for (const LanguageTexts& language : languages) {
      if (&language == EnglishOf(languages)) continue;
      lines += name + "[" + language.code + "]=" + language.texts.at(key) + after + "\n";
    }
    return lines;
  });
  return filled + actions;
}

std::string Metainfo(const std::string& text, const std::vector<LanguageTexts>& languages) {
  return FillTemplate(text, [&](const std::string& before, const std::string& key, const std::string& after) {
    const std::size_t tagEnd = before.size() - 1;  // before is "  <summary>"
    std::string lines;
    std::vector<const LanguageTexts*> order{EnglishOf(languages)};  // the untranslated text first
    for (const LanguageTexts& language : languages) {
      if (&language != EnglishOf(languages)) order.push_back(&language);
    }
    for (const LanguageTexts* each : order) {
      const LanguageTexts& language = *each;
      const bool english = each == EnglishOf(languages);
      const std::string open = english ? before
                                       : before.substr(0, tagEnd) + " xml:lang=\"" + language.code + "\">";
      std::vector<std::string> parts{language.texts.at(key)};
      if (key == "metainfo.keywords") {
        parts.clear();
        std::istringstream words(language.texts.at(key));
        for (std::string word; std::getline(words, word, ';');) {
          if (!word.empty()) parts.push_back(word);
        }
      }
      for (const std::string& part : parts) lines += open + Xml(part) + after + "\n";
    }
    return lines;
  });
}

int Main(int argc, char** argv) {
  std::string languagesOut, lessonOut, hostOut, pageOut, desktopIn, desktopOut, metainfoIn, metainfoOut;
  std::vector<LanguageFile> files, scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--languages") {
      languagesOut = next();
    } else if (arg == "--lesson") {
      lessonOut = next();
    } else if (arg == "--host") {
      hostOut = next();
    } else if (arg == "--page") {
      pageOut = next();
    } else if (arg == "--page-script") {
      const std::string path = next();
      bool ok = false;
      scripts.push_back({path, ReadAll(path, ok)});
      if (!ok) {
        std::cerr << path << ": cannot be read\n";
        return 1;
      }
    } else if (arg == "--desktop") {
      desktopIn = next();
      desktopOut = next();
    } else if (arg == "--metainfo") {
      metainfoIn = next();
      metainfoOut = next();
    } else {
      bool ok = false;
      files.push_back({arg, ReadAll(arg, ok)});
      if (!ok) {
        std::cerr << arg << ": cannot be read\n";
        return 1;
      }
    }
  }
  Checked checked = CheckLanguageFiles(files);
  for (const LanguageFile& script : scripts) {
    for (std::string& fault : CheckPageScript(script)) checked.faults.push_back(std::move(fault));
  }
  for (const std::string& fault : checked.faults) std::cerr << fault << "\n";
  if (!checked.faults.empty()) return 1;
  // English comes first among the languages of the desktop entry and the metainfo.
  const auto& languages = checked.languages;
  bool ok = true;
  if (!languagesOut.empty()) ok &= WriteAll(languagesOut, LanguagesHeader(languages));
  if (!lessonOut.empty()) {
    ok &= WriteAll(lessonOut, TableSource(languages, Table::Lesson, "demo/lesson_texts.h", "LessonTexts",
                                          "kLessonTables"));
  }
  if (!hostOut.empty()) {
    ok &= WriteAll(hostOut, TableSource(languages, Table::Host, "platform/common/play/host_words.h", "HostWords",
                                        "kHostWordTables"));
  }
  if (!pageOut.empty()) ok &= WriteAll(pageOut, PageWords(languages));
  for (const auto& [in, out, fill] : {std::tuple{desktopIn, desktopOut, &Desktop},
                                      std::tuple{metainfoIn, metainfoOut, &Metainfo}}) {
    if (in.empty()) continue;
    bool read = false;
    const std::string text = ReadAll(in, read);
    ok &= read && WriteAll(out, fill(text, languages));
  }
  if (!ok) std::cerr << "vuk_texts: an output could not be written\n";
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vuk::texts

int main(int argc, char** argv) {
  try {
    return vuk::texts::Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "vuk_texts: " << e.what() << "\n";
    return 2;
  }
}
