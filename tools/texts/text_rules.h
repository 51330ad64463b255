// The texts every language file gives, each under its msgctxt: where the program shows it,
// which fixes what it may hold (the program's font draws code page 437 only, an X title's
// WM_NAME carries Latin-1 only, a row of the lesson has its columns), and the field of the
// table it is compiled into.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vuk::texts {

enum class Shown {
  Grid,     // a row of the lesson's page: code page 437, within its columns
  Font,     // the window's bar and panel (the program's font) and its title: code page 437
            // and Latin-1
  Panel,    // the window's panel and bar, which write a few characters code page 437 lacks
            // as the nearest it has (the minus sign as '-'), and the web page
  Title,    // the window's title: Latin-1
  Page,     // the web page, the desktop entry, the metainfo: any character
};

enum class Table { Lesson, Host, Page, Package };

struct TextRule {
  std::string_view key;      // the msgctxt
  Shown shown;
  Table table;
  std::string_view field;    // in its table; consecutive rules of one field make an array
  int columns = 0;           // Grid: the most columns it may take
  std::string_view covers;   // Grid: the key of the text it must cover, blank for blank
  std::string_view where;    // for the messages: where it stands
  bool blank = false;        // the same blank row in every language: in no file
};

std::span<const TextRule> TextRules();

// The rule of `key`, or nullptr.
const TextRule* RuleOf(std::string_view key);

// Whether the web page's words (page_texts.js) hold the text of `rule`: the page's own, and
// of the hosts' words the phases' names (the timeline's labels), "of" and the decimal sign.
bool InPageWords(const TextRule& rule);
// The name of the text of `key` in the page's scripts: "page.bad-script-at" is
// "badScriptAt", "phase.fixed" "phaseFixed".
std::string PageScriptName(std::string_view key);

}  // namespace vuk::texts
