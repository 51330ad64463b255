// The check of the language files: the files of the repository pass it, and each way a
// translator can break one fails it with the file, the line and the reason; the program
// then writes nothing.
#include "tools/texts/language_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/run_vuk.h"
#include "tools/texts/text_rules.h"

namespace vuk::texts {
namespace {

const std::string kLanguages = VUK_SOURCE_DIR "/languages/";

LanguageFile Repository(const std::string& code) {
  return {"languages/" + code + ".po", ReadFile(kLanguages + code + ".po")};
}

// The line of the first line of `text` that is `line`, from 1 (0 when there is none).
int LineOf(const std::string& text, const std::string& line) {
  const std::size_t at = text.find("\n" + line + "\n");
  if (at == std::string::npos) return 0;
  return 2 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// `text` with the line `from` (whole) made `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find("\n" + from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at + 1, from.size(), to);
  return text;
}

TEST(LanguageFiles, TheRepositorysFilesPass) {
  std::vector<LanguageFile> files;
  for (const char* code : {"it", "en", "de", "es", "fr"}) files.push_back(Repository(code));
  const Checked checked = CheckLanguageFiles(files);
  EXPECT_TRUE(checked.faults.empty()) << checked.faults.front();
  ASSERT_EQ(checked.languages.size(), 5u);
  EXPECT_EQ(checked.languages[0].code, "it");
  EXPECT_EQ(checked.languages[1].identifier, "English");
  EXPECT_EQ(checked.languages[2].identifier, "German");
  for (const LanguageTexts& language : checked.languages) {
    for (const TextRule& rule : TextRules()) {
      EXPECT_TRUE(language.texts.contains(rule.key)) << language.code << " " << rule.key;
    }
  }
}

TEST(LanguageFiles, EachFaultNamesItsFileAndLine) {
  const std::string german = Repository("de").text;
  const auto lineOf = [&german](const std::string& line) { return LineOf(german, line); };
  const int lastLine = static_cast<int>(std::count(german.begin(), german.end(), '\n'));
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> broken;
    int line;  // where the message must point
    const char* reason;
  } cases[] = {
      {"a row too long for its columns",
       [](const std::string& t) {
         return Replaced(t, "msgstr \"sind im festen System die Achsen eines kartesischen Koordinatensystems.\"",
                         "msgstr \"" + std::string(81, 'x') + "\"");
       },
       lineOf("msgctxt \"intro.row3\""), "intro.row3 takes 81 columns, and the introduction, row 3 has 80"},
      {"a caption too long for its columns",
       [](const std::string& t) {
         return Replaced(t, "msgstr \"Rastpolbahn\"", "msgstr \"Rastpolbahn (ruhend) x\"");
       },
       lineOf("msgctxt \"caption.fixed\""), "caption.fixed takes 22 columns, and the first sweep's caption"},
      {"a character outside code page 437",
       [](const std::string& t) {
         return Replaced(t, "msgstr \"verbundenen Punktes P vom Stabende A.\"",
                         "msgstr \"verbundenen Punktes P vom Stabende A (\xC5\x93).\"");
       },
       lineOf("msgctxt \"intro.row9\""), "(U+0153) is not in code page 437"},
      {"a title's word in code page 437 but outside Latin-1",
       [](const std::string& t) {
         return Replaced(t, "msgstr \"weiter mit einer Taste\"", "msgstr \"weiter mit \xCF\x80\"");
       },
       lineOf("msgctxt \"status.key-goes-on\""), "(U+03C0) is not in Latin-1"},
      {"a panel's word that the font cannot draw, stand-ins aside",
       [](const std::string& t) {
         return Replaced(t, "msgstr \"Halbachsen\"", "msgstr \"Halbachsen \xE2\x88\x92 \xE2\x86\x92\"");
       },
       lineOf("msgctxt \"numbers.half-axes\""), "(U+2192) is not in code page 437"},
      {"a caption that leaves the one before it",
       [](const std::string& t) { return Replaced(t, "msgstr \"Gangpolbahn\"", "msgstr \"Gangpol\""); },
       lineOf("msgctxt \"caption.moving\""), "caption.moving must cover caption.fixed"},
      {"a missing text",
       [](const std::string& t) {
         return Replaced(t, "msgctxt \"phase.error\"", "msgctxt \"phase.error.gone\"");
       },
       lastLine, "the text phase.error is missing"},
      {"a page word missing (what if's)",
       [](const std::string& t) {
         return Replaced(t, "msgctxt \"page.handle-drawn\"", "msgctxt \"page.handle-drawn-b\"");
       },
       lastLine, "the text page.handle-drawn is missing (the web page)"},
      {"an extra text",
       [](const std::string& t) { return t + "\nmsgctxt \"intro.row12\"\nmsgid \"more\"\nmsgstr \"mehr\"\n"; },
       lastLine + 2, "an extra text: vuk has no text intro.row12"},
      {"a text given twice",
       [](const std::string& t) {
         return t + "\nmsgctxt \"phase.end\"\nmsgid \"end\"\nmsgstr \"Schluss\"\n";
       },
       lastLine + 2, "the text phase.end again (first on line"},
      {"an untranslated text",
       [](const std::string& t) { return Replaced(t, "msgstr \"Fehler\"", "msgstr \"\""); },
       lineOf("msgctxt \"phase.error\""), "phase.error is not translated"},
      {"a fuzzy translation",
       [](const std::string& t) { return Replaced(t, "msgctxt \"phase.end\"", "#, fuzzy\nmsgctxt \"phase.end\""); },
       lineOf("msgctxt \"phase.end\"") + 1, "phase.end is marked fuzzy"},
      {"a msgid the English text no longer is",
       [](const std::string& t) { return Replaced(t, "msgid \"error\"", "msgid \"fault\""); },
       lineOf("msgctxt \"phase.error\""), "is not the English text (languages/en.po line"},
      {"a placeholder lost",
       [](const std::string& t) {
         const std::size_t at = t.find("CP = {4}");
         return std::string(t).replace(at, 8, "CP = 4");
       },
       lineOf("msgctxt \"numbers.true-path\""), "must hold the placeholders of its msgid"},
      {"a string never closed",
       [](const std::string& t) { return Replaced(t, "msgstr \"Ende\"", "msgstr \"Ende"); },
       lineOf("msgctxt \"phase.end\"") + 2, "the string is not closed by a double quote"},
      {"a keyword mistyped",
       [](const std::string& t) { return Replaced(t, "msgstr \"Ende\"", "msgtsr \"Ende\""); },
       lineOf("msgctxt \"phase.end\"") + 2, "\"msgtsr\" is not a keyword of a .po file"},
      {"an entry without msgstr",
       [](const std::string& t) { return Replaced(t, "msgstr \"Ende\"", ""); },
       lineOf("msgctxt \"phase.end\""), "has no msgstr"},
      {"plural forms",
       [](const std::string& t) { return Replaced(t, "msgstr \"Ende\"", "msgid_plural \"ends\""); },
       lineOf("msgctxt \"phase.end\"") + 2, "plural forms are not used"},
      {"the header's language another file's",
       [](const std::string& t) { return Replaced(t, "\"Language: de\\n\"", "\"Language: fr\\n\""); },
       lineOf("msgid \"\""), "the header's Language is \"fr\", the file's name says \"de\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.line, 0);
    const Checked checked =
        CheckLanguageFiles({Repository("it"), Repository("en"), {"languages/de.po", c.broken(german)}});
    ASSERT_FALSE(checked.faults.empty());
    const std::string expected = "languages/de.po:" + std::to_string(c.line) + ": ";
    bool found = false;
    for (const std::string& fault : checked.faults) {
      found |= fault.starts_with(expected) && fault.find(c.reason) != std::string::npos;
    }
    EXPECT_TRUE(found) << "no \"" << expected << "..." << c.reason << "\" among:\n"
                       << [&] {
                            std::string all;
                            for (const std::string& f : checked.faults) all += f + "\n";
                            return all;
                          }();
  }
}

TEST(LanguageFiles, APageScriptAsksOnlyForWordsTheFilesGive) {
  const struct {
    const char* what;
    const char* script;
    std::vector<std::string> faults;
  } cases[] = {
      {"a page word, a phase's name, the decimal sign",
       "const a = t.whatIf;\nconst b = [t.phaseFixed, t.numbersDecimalPoint];\n", {}},
      {"a word no file has, on its line",
       "// the page\nconst w = { compare: t.compare,\n  drawn: t.handleDrawnB };\n",
       {"page.js:3: the page's word t.handleDrawnB is in no language file (each needs a page.* "
        "text in languages/*.po)"}},
      {"a host's word the page is not given", "t.legendAngle",
       {"page.js:1: the page's word t.legendAngle is in no language file (each needs a page.* "
        "text in languages/*.po)"}},
      {"other names ending in t", "at.x; event.target; a.t.b; const t2 = 1;", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckPageScript({"page.js", c.script}), c.faults);
  }
  // The page's own scripts pass.
  for (const char* script : {"page_words.js", "what_if.js", "lesson_data.js", "player.js",
                             "motion.js"}) {
    SCOPED_TRACE(script);
    const std::string path = std::string(VUK_SOURCE_DIR "/platform/browser/") + script;
    EXPECT_EQ(CheckPageScript({script, ReadFile(path)}), std::vector<std::string>{});
  }
}

#ifdef VUK_TEXTS_BINARY
// The build's step: the program fails, says each fault and leaves no tables behind.
TEST(LanguageFiles, TheBuildStepFailsAndWritesNothing) {
  const ScratchDir dir;
  std::filesystem::create_directories(dir.File("languages"));
  for (const char* code : {"it", "en"}) {
    std::filesystem::copy_file(kLanguages + code + ".po", dir.File(std::string("languages/") + code + ".po"));
  }
  const std::string broken = Replaced(Repository("de").text, "msgstr \"Ende\"", "msgstr \"Ende");
  std::ofstream(dir.File("languages/de.po"), std::ios::binary) << broken;
  const RunResult r = RunProgram(VUK_TEXTS_BINARY, dir,
                                 {"--lesson", "lesson.cpp", "--host", "host.cpp", "--languages",
                                  "languages.h", "languages/it.po", "languages/en.po",
                                  "languages/de.po"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "languages/de.po:" + std::to_string(LineOf(broken, "msgstr \"Ende")) +
                       ": the string is not closed by a double quote\n");
  EXPECT_EQ(FilesIn(dir.File("")), std::vector<std::string>{"languages"});
}
#endif

}  // namespace
}  // namespace vuk::texts
