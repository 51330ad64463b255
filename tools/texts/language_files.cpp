#include "tools/texts/language_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

#include "platform/common/keys/cp437.h"
#include "tools/texts/po_file.h"
#include "tools/texts/text_rules.h"

namespace vuk::texts {
namespace {

std::string CodeOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Named(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// The placeholders of a text, {1} to {9}, each once, in order.
std::vector<std::string> Placeholders(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      found.emplace_back(text.substr(i, 3));
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < utf8.size(); ++n) at += DecodeUtf8(utf8, at)->length;
  return n;
}

std::size_t TrimmedColumns(std::string_view utf8) {
  while (!utf8.empty() && utf8.back() == ' ') utf8.remove_suffix(1);
  return Columns(utf8);
}

// What is wrong with the characters of `text` where `rule` shows it, or nothing.
std::optional<std::string> CharacterFault(const TextRule& rule, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = *DecodeUtf8(text, at);  // the file was read as UTF-8
    at += ch.length;
    const std::string which = "the character \"" + std::string(text.substr(at - ch.length, ch.length)) +
                              "\" (" + Named(ch.code) + ")";
    if (ch.code < 0x20 || ch.code == 0x7F) return "a control character (" + Named(ch.code) + ")";
    const bool cp437 = Cp437FromCodePoint(ch.code).has_value(), latin1 = ch.code <= 0xFF;
    if (rule.shown == Shown::Panel && !Cp437FromCodePoint(Cp437StandIn(ch.code))) {
      return which + " is not in code page 437, the only one the program's font draws (" +
             std::string(rule.where) + "), nor one it writes as another: write it as the " +
             "language's usage allows";
    }
    if ((rule.shown == Shown::Grid || rule.shown == Shown::Font) && !cp437) {
      return which + " is not in code page 437, the only one the program's font draws (" +
             std::string(rule.where) + "): write it as the language's usage allows";
    }
    if ((rule.shown == Shown::Title || rule.shown == Shown::Font) && !latin1) {
      return which + " is not in Latin-1, which the window's title carries to older X readers (" +
             std::string(rule.where) + ")";
    }
  }
  return std::nullopt;
}

struct Read {
  const LanguageFile* file;
  PoFile po;
  std::map<std::string, const PoEntry*, std::less<>> entries;
};

}  // namespace

Checked CheckLanguageFiles(const std::vector<LanguageFile>& files) {
  Checked out;
  const auto fault = [&out](const std::string& path, int line, const std::string& reason) {
    out.faults.push_back(path + ":" + std::to_string(line) + ": " + reason);
  };
  std::vector<Read> read;
  for (const LanguageFile& file : files) {
    auto result = ReadPo(file.text);
    if (const PoFault* bad = std::get_if<PoFault>(&result)) {
      fault(file.path, bad->line, bad->reason);
      continue;
    }
    Read r{&file, std::get<PoFile>(std::move(result)), {}};
    for (const PoEntry& entry : r.po.entries) {
      const auto [at, fresh] = r.entries.emplace(entry.context, &entry);
      if (!fresh) {
        fault(file.path, entry.line, "the text " + entry.context + " again (first on line " +
                                         std::to_string(at->second->line) + ")");
      }
    }
    read.push_back(std::move(r));
  }
  const auto byCode = [&read](std::string_view code) -> const Read* {
    for (const Read& r : read) {
      if (CodeOfPath(r.file->path) == code) return &r;
    }
    return nullptr;
  };
  const Read* english = byCode("en");
  if (!english || !byCode("it")) {
    if (out.faults.empty()) out.faults.push_back("vuk_texts: it.po and en.po are both needed");
    return out;
  }

  std::vector<const Read*> order{byCode("it"), english};
  for (const Read& r : read) {
    if (&r != order[0] && &r != order[1]) order.push_back(&r);
  }
  for (const Read* r : order) {
    const std::string& path = r->file->path;
    LanguageTexts language;
    language.code = CodeOfPath(path);
    const auto header = [&r](const char* field) -> std::string {
      const auto at = r->po.header.find(field);
      return at == r->po.header.end() ? std::string() : at->second;
    };
    const int headerLine = std::max(1, r->po.headerLine);
    if (r->po.headerLine == 0) fault(path, 1, "the header (msgid \"\") is missing");
    if (header("Language") != language.code) {
      fault(path, headerLine, "the header's Language is \"" + header("Language") +
                                  "\", the file's name says \"" + language.code + "\"");
    }
    if (header("Content-Type").find("charset=UTF-8") == std::string::npos) {
      fault(path, headerLine, "the header's Content-Type must say charset=UTF-8");
    }
    const std::string team = header("Language-Team");
    language.identifier = team.substr(0, team.find(' '));
    const bool identifier = !language.identifier.empty() &&
        std::all_of(language.identifier.begin(), language.identifier.end(),
                    [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }) &&
        language.identifier[0] >= 'A' && language.identifier[0] <= 'Z';
    if (!identifier) {
      fault(path, headerLine, "the header's Language-Team must begin with the language's name "
                              "in English, one capitalised word (\"German\")");
    }

    for (const PoEntry& entry : r->po.entries) {
      const TextRule* rule = RuleOf(entry.context);
      if (entry.context.empty()) {
        fault(path, entry.line, "an entry without msgctxt: each of vuk's texts is named by its msgctxt");
        continue;
      }
      if (!rule || rule->blank) {
        fault(path, entry.line, "an extra text: vuk has no text " + entry.context);
        continue;
      }
      if (entry.fuzzy) {
        fault(path, entry.line, entry.context + " is marked fuzzy: check the translation, then remove the flag");
      }
      if (entry.translation.empty()) {
        fault(path, entry.line, entry.context + " is not translated (its msgstr is empty)");
        continue;
      }
      if (r == english) {
        if (entry.source != entry.translation) {
          fault(path, entry.line, "in the English file each msgstr is its msgid");
        }
      } else if (const auto en = english->entries.find(entry.context); en != english->entries.end() &&
                 entry.source != en->second->source) {
        fault(path, entry.line, "the msgid of " + entry.context + " is not the English text (" +
                                    english->file->path + " line " + std::to_string(en->second->line) +
                                    "): translate the text as it is now");
      }
      if (Placeholders(entry.translation) != Placeholders(entry.source)) {
        fault(path, entry.line, entry.context + " must hold the placeholders of its msgid ({1}, ...) and no others");
      }
      if (const auto bad = CharacterFault(*rule, entry.translation)) {
        fault(path, entry.line, entry.context + ": " + *bad);
        continue;
      }
      const std::size_t columns = Columns(entry.translation);
      if (rule->columns > 0 && columns > static_cast<std::size_t>(rule->columns)) {
        fault(path, entry.line, entry.context + " takes " + std::to_string(columns) +
                                    " columns, and " + std::string(rule->where) + " has " +
                                    std::to_string(rule->columns));
      }
      if (!rule->covers.empty()) {
        const auto covered = r->entries.find(rule->covers);
        if (covered != r->entries.end() && columns < TrimmedColumns(covered->second->translation)) {
          fault(path, entry.line, entry.context + " must cover " + std::string(rule->covers) +
                                      " where it stands: pad it with blanks to " +
                                      std::to_string(TrimmedColumns(covered->second->translation)) +
                                      " columns or more");
        }
      }
      language.texts.emplace(entry.context, entry.translation);
    }
    for (const TextRule& rule : TextRules()) {
      if (rule.blank) {
        language.texts.emplace(rule.key, "");
      } else if (!r->entries.contains(rule.key)) {
        fault(path, std::max(1, r->po.lines), "the text " + std::string(rule.key) + " is missing (" +
                                                  std::string(rule.where) + ")");
      }
    }
    out.languages.push_back(std::move(language));
  }
  return out;
}

std::vector<std::string> CheckPageScript(const LanguageFile& script) {
  std::set<std::string, std::less<>> known;
  for (const TextRule& rule : TextRules()) {
    if (InPageWords(rule)) known.insert(PageScriptName(rule.key));
  }
  const auto word = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
  };
  std::vector<std::string> faults;
  const std::string& text = script.text;
  int line = 1;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    // "t." standing alone: not the end of a longer name ("at.") or of a member ("x.t.").
    if (text[i] != 't' || text[i + 1] != '.' || (i > 0 && (word(text[i - 1]) || text[i - 1] == '.'))) {
      continue;
    }
    std::size_t end = i + 2;
    while (end < text.size() && word(text[end])) ++end;
    const std::string name = text.substr(i + 2, end - i - 2);
    if (!name.empty() && !known.contains(name)) {
      faults.push_back(script.path + ":" + std::to_string(line) + ": the page's word t." + name +
                       " is in no language file (each needs a page.* text in languages/*.po)");
    }
  }
  return faults;
}

}  // namespace vuk::texts
