// Tests of the command line in-process: what each option sets, every usage error, loading
// the key script from the argument or a file.
#include "platform/common/command_line/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "display/named_keys.h"
#include "support/run_vuk.h"

namespace vuk {
namespace {

// Returns either the parsed options or the usage error, never both. Taking the vector by value
// lets each test pass a braced list of literals, and the views stay valid because string literals
// live for the whole run.
std::variant<Options, UsageError> Parse(std::vector<std::string_view> args) {
  return ParseOptions(args);
}

TEST(Options, EachOptionSetsItsField) {
  const auto parsed = Parse({"--keys", "--x", "--shots", "out", "--state", "s.json", "--gif",
                             "run.gif", "--scale", "3", "--fullscreen", "--hold"});
  // The message after << is evaluated when the assertion fails, so reading the UsageError there
  // cannot throw on success. ASSERT leaves the test at once, which keeps the std::get below from
  // throwing bad_variant_access.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).problem;
  const Options& o = std::get<Options>(parsed);
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.keys, "--x");  // a value is the next argument, whatever it looks like
  EXPECT_EQ(o.keysFile, std::nullopt);
  EXPECT_EQ(o.shotDirectory, "out");
  EXPECT_EQ(o.stateFile, "s.json");
  EXPECT_EQ(o.gifFile, "run.gif");
  // Not giving --auto leaves the optional empty, which is different from "--auto 0", where it
  // holds 0.0.
  EXPECT_EQ(o.autoSeconds, std::nullopt);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen && o.hold);
  EXPECT_FALSE(o.help || o.version);

  const auto plain = Parse({});
  ASSERT_TRUE(std::holds_alternative<Options>(plain));
  EXPECT_FALSE(std::get<Options>(plain).headless);
  // A lone dash is accepted as the value of --keys-file and stored as it stands, while the same
  // dash as an argument of its own is a usage error.
  const Options headless = std::get<Options>(Parse({"--keys-file", "-", "--headless"}));
  EXPECT_TRUE(headless.headless);
  EXPECT_EQ(headless.keysFile, "-");
  EXPECT_TRUE(std::get<Options>(Parse({"--help"})).help);
  EXPECT_TRUE(std::get<Options>(Parse({"--version"})).version);
  // Both ends of the range, 0 and 3600, are accepted. The comparison is exact, so 0.01 has to
  // parse to the same double as the literal. The first element spells out std::pair so that the
  // list's type can be deduced, and the bare braces after it convert to that type.
  for (const auto& [value, seconds] : {std::pair{"0", 0.0}, {"0.01", 0.01}, {"2.5", 2.5},
                                       {"3600", 3600.0}}) {
    EXPECT_EQ(std::get<Options>(Parse({"--auto", value})).autoSeconds, seconds) << value;
  }
}

// The forms getopt_long takes: a value joined with '=' or in the next argument (whatever it
// looks like), long names shortened while unambiguous, short forms, "--" at the end.
TEST(Options, AcceptedCommandLines) {
  const struct {
    std::vector<std::string_view> args;
    void (*expected)(Options&);  // what the line sets in options left as they start
  } cases[] = {
      {{}, [](Options&) {}},
      {{"--scale=2"}, [](Options& o) { o.scale = 2; }},
      {{"--scale", "2"}, [](Options& o) { o.scale = 2; }},
      {{"--sca", "2", "--full"}, [](Options& o) { o.scale = 2; o.fullscreen = true; }},
      {{"--keys=a=b"}, [](Options& o) { o.keys = "a=b"; }},
      {{"--numbers", "n.csv", "--worksheet", "w.PDF", "--worksheet-at", "base-40,end"},
       [](Options& o) {
         o.numbersFile = "n.csv";
         o.worksheetFile = "w.PDF";
         o.worksheetAt = "base-40,end";
       }},
      {{"--keys="}, [](Options& o) { o.keys = ""; }},
      {{"--keys", "-h"}, [](Options& o) { o.keys = "-h"; }},
      {{"--keys-file=-", "--headless"}, [](Options& o) { o.headless = true; o.keysFile = "-"; }},
      {{"--keys-f", "k.txt"}, [](Options& o) { o.keysFile = "k.txt"; }},
      {{"--headless", "--keys", "1", "--"}, [](Options& o) { o.headless = true; o.keys = "1"; }},
      {{"--"}, [](Options&) {}},
      {{"--keys", "x", "--hold", "--shots=s", "--state=t"}, [](Options& o) {
         o.keys = "x";
         o.shotDirectory = "s";
         o.stateFile = "t";
         o.hold = true;
       }},
      {{"--lesson", "200,60,5,100", "--no-hold", "--presenter"}, [](Options& o) {
         o.lesson = LessonValues{{"200", "60", "5", "100"}};
         o.noHold = true;
         o.presenter = true;
       }},
      {{"--gif=run.gif", "--auto=0.5"}, [](Options& o) {
         o.gifFile = "run.gif";
         o.autoSeconds = 0.5;
       }},
      {{"--fullscreen", "--sharp", "--screen=2"}, [](Options& o) {
         o.fullscreen = true;
         o.sharp = true;
         o.screen = 2;
       }},
      {{"--lang", "en"}, [](Options& o) { o.language = Language::English; }},
      {{"--lang=it"}, [](Options&) {}},
      {{"--la=en", "--headless", "--keys", "x"}, [](Options& o) {
         o.language = Language::English;
         o.headless = true;
         o.keys = "x";
       }},
      {{"-h"}, [](Options& o) { o.help = true; }},
      {{"-V"}, [](Options& o) { o.version = true; }},
      {{"-hV"}, [](Options& o) { o.help = true; o.version = true; }},
      // --help and --version answer whatever else is given
      {{"--headless", "--help"}, [](Options& o) { o.headless = true; o.help = true; }},
      {{"--headless", "--scale", "2", "-V"}, [](Options& o) {
         o.headless = true;
         o.scale = 2;
         o.version = true;
       }},
  };
  for (const auto& c : cases) {
    std::string line;
    for (std::string_view arg : c.args) line.append(" ").append(arg);
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed))
        << line << ": " << std::get<UsageError>(parsed).problem;
    Options expected;
    c.expected(expected);
    EXPECT_TRUE(std::get<Options>(parsed) == expected) << line;
  }
}

TEST(Options, UsageErrorsNameTheProblem) {
  const struct {
    std::vector<std::string_view> args;
    const char* problem;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"-k"}, "unknown option -k"},
      {{"-hx"}, "unknown option -x"},
      {{"--ke", "x"}, "ambiguous option --ke: --keys or --keys-file"},
      {{"--headless=1", "--keys", "x"}, "--headless takes no value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"-"}, "unexpected argument \"-\""},
      {{"--", "--headless"}, "unexpected argument \"--headless\""},
      {{"--keys", "1", "--", "--"}, "unexpected argument \"--\""},
      {{"--headless"}, "--headless needs --keys, --keys-file or --lesson"},
      {{"--headless", "--keys"}, "--keys needs a value (SCRIPT)"},
      {{"--state"}, "--state needs a value (FILE)"},
      {{"--scale"}, "--scale needs a value (N)"},
      {{"--keys", "a", "--keys-file", "f"}, "--keys and --keys-file cannot both be given"},
      {{"--keys", "a", "--keys", "b"}, "--keys is given twice"},
      {{"--sca=2", "--scale", "3"}, "--scale is given twice"},
      {{"--sc=2"}, "ambiguous option --sc: --scale or --screen"},
      {{"--screen", "0"}, "--screen needs a whole number from 1 to 64, not \"0\""},
      {{"--screen", "one"}, "--screen needs a whole number from 1 to 64, not \"one\""},
      {{"--headless", "--keys", "x", "--screen=2"},
       "--screen is for the window only, not for --headless"},
      {{"--headless", "--keys", "x", "--sharp"},
       "--sharp is for the window only, not for --headless"},
      {{"-h", "--help"}, "--help is given twice"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not \"0\""},
      {{"--scale", "17"}, "--scale needs a whole number from 1 to 16, not \"17\""},
      {{"--scale", "2x"}, "--scale needs a whole number from 1 to 16, not \"2x\""},
      {{"--scale", ""}, "--scale needs a whole number from 1 to 16, not \"\""},
      {{"--scale="}, "--scale needs a whole number from 1 to 16, not \"\""},
      {{"--shots", ""}, "the shot directory name must not be empty"},
      {{"--state", ""}, "the state file name must not be empty"},
      {{"--keys-file", ""}, "the key file name must not be empty"},
      {{"--headless", "--keys", "1", "--scale", "2"},
       "--scale is for the window only, not for --headless"},
      {{"--fullscreen", "--headless", "--keys", "1"},
       "--fullscreen is for the window only, not for --headless"},
      {{"--headless", "--keys-file=k", "--hold"},
       "--hold is for the window only, not for --headless"},
      {{"--hold", "--no-hold"}, "--hold and --no-hold cannot both be given"},
      {{"--headless", "--keys", "x", "--presenter"},
       "--presenter is for the window only, not for --headless"},
      {{"--gif", ""}, "the GIF file name must not be empty"},
      {{"--gif"}, "--gif needs a value (FILE)"},
      {{"--auto", "-1"}, "--auto needs a number of seconds from 0 to 3600, not \"-1\""},
      {{"--auto", "3600.5"}, "--auto needs a number of seconds from 0 to 3600, not \"3600.5\""},
      {{"--auto", "1s"}, "--auto needs a number of seconds from 0 to 3600, not \"1s\""},
      {{"--auto", "nan"}, "--auto needs a number of seconds from 0 to 3600, not \"nan\""},
      {{"--auto", "inf"}, "--auto needs a number of seconds from 0 to 3600, not \"inf\""},
      {{"--auto", ""}, "--auto needs a number of seconds from 0 to 3600, not \"\""},
      {{"--auto", " 1"}, "--auto needs a number of seconds from 0 to 3600, not \" 1\""},
      {{"--auto", "0x10"}, "--auto needs a number of seconds from 0 to 3600, not \"0x10\""},
      {{"--lang", "xx"}, "--lang needs one of it, en, de, es, fr, not \"xx\""},
      {{"--lang", "EN"}, "--lang needs one of it, en, de, es, fr, not \"EN\""},
      {{"--lang="}, "--lang needs one of it, en, de, es, fr, not \"\""},
      {{"--lang"}, "--lang needs a value (CODE)"},
      {{"--lang", "en", "--lang", "it"}, "--lang is given twice"},
      {{"--headless", "--keys", "a", "--auto", "1"},
       "--auto is for the window only, not for --headless"},
      {{"--numbers="}, "the numbers file name must not be empty"},
      {{"--worksheet-at", "end"}, "--worksheet-at needs --worksheet"},
      {{"--worksheet", "sheet.png"}, "--worksheet sheet.png must end in .pdf or .svg"},
      {{"--worksheet", "pdf"}, "--worksheet pdf must end in .pdf or .svg"},
      {{"--worksheet", "w.svg", "--worksheet-at", "end,base-"},
       "--worksheet-at: \"base-\" names no moment (base-N, rulletta-N, ellissografo-N, end or "
       "a moment's number)"},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.problem;
    EXPECT_EQ(std::get<UsageError>(parsed).problem, c.problem);
  }
}

TEST(Options, LoadKeysFromTheArgumentOrAFile) {
  ScratchDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadKeys opens it. Binary mode keeps the \r\n as two bytes on every platform.
  std::ofstream(dir.File("keys.txt"), std::ios::binary) << "1\r\n{Esc}";
  Options fromFile;
  fromFile.keysFile = dir.File("keys.txt");
  const auto keys = LoadKeys(fromFile);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedKey>>(keys));
  // Seven characters of text after the line break's two bytes and the digit are not seven keys:
  // "1" is one key, \r\n together make a single Enter, and {Esc} is one named key, three in all.
  EXPECT_EQ(std::get<std::vector<ScriptedKey>>(keys),
            (std::vector<ScriptedKey>{{{'1', 0}}, {Named("Enter")}, {Named("Esc")}}));

  // With neither a script nor a key file the result is an empty list, not an error.
  EXPECT_TRUE(std::get<std::vector<ScriptedKey>>(LoadKeys(Options{})).empty());

  Options bad;
  // Offsets count from zero: a is at 0, b at 1, and the brace that opens the unknown name at 2.
  // The message starts with the option the script came from.
  bad.keys = "ab{Nope}";
  EXPECT_EQ(std::get<UsageError>(LoadKeys(bad)).problem,
            "--keys: key script, offset 2: unknown key name {Nope}");

  Options missing;
  missing.keysFile = dir.File("missing.txt");
  // Just a fragment is looked for, which leaves the rest of the message free to vary with the
  // scratch directory.
  EXPECT_NE(std::get<UsageError>(LoadKeys(missing)).problem.find("cannot read the key file"),
            std::string::npos);
}

TEST(Options, UsageTextNamesEveryOption) {
  const std::string text = UsageText();
  // The option names are searched together with their placeholders. The space in "--keys SCRIPT"
  // keeps the --keys-file line from satisfying it, and the line ends in the language rows fix
  // where their text stops.
  for (const char* name : {"--headless", "--keys SCRIPT", "--keys-file FILE", "--shots DIR",
                           "--position-shots", "--state FILE", "--gif FILE", "--scale N",
                           "--fullscreen", "--sharp", "--screen N", "--hold",
                           "--auto SECONDS", "--lang CODE", "-h, --help", "-V, --version",
                           "5 the window was taken away", "  it  lezione in italiano\n",
                           "  en  lesson in English\n"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

// It reads in a terminal of 80 columns: no line is wider, and a help that goes on to a
// second line goes on in its column.
TEST(Options, UsageTextKeepsWithin80Columns) {
  std::istringstream text(UsageText());
  bool inTable = false;
  for (std::string line; std::getline(text, line);) {
    std::size_t columns = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a letter stored as C3 A8
    // adds one: C3 masked gives C0 and counts, A8 masked gives 80 and does not. This takes each
    // code point as one column wide.
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;  // code points
    EXPECT_LE(columns, 80u) << line;
    // An option row, two spaces and a dash, opens the table, and an empty line closes it. The
    // order matters: the flag is updated before the column check, so the empty line itself is not
    // checked.
    if (line.starts_with("  -")) inTable = true;
    if (line.empty()) inTable = false;
    if (inTable && !line.starts_with("  -")) {
      // The position counts from zero, so a continuation line has exactly 22 spaces before its
      // text. A line of spaces alone would give npos and fail too.
      EXPECT_EQ(line.find_first_not_of(' '), 22u) << "not in the help's column: " << line;
    }
  }
}

}  // namespace
}  // namespace vuk
