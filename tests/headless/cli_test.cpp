// End-to-end tests of the program's command line: usage errors, --help and --version, key
// scripts from standard input, a headless run whose keys run out and runs whose shots fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "support/json_read.h"
#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, UsageErrorsSayOneLineExitTwoAndWriteNothing) {
  const struct {
    std::vector<std::string> args;
    const char* named;  // what the line must name
  } cases[] = {
      {{"--bogus", "--shots", "shots"}, "--bogus"},
      {{"--headless", "--shots", "shots", "--state", "state.json"}, "--keys"},
      {{"--headless", "--state", "state.json", "--keys"}, "--keys needs a value"},
      {{"--headless", "--keys", "12{Foo}", "--shots", "shots", "--state", "state.json"},
       "offset 2: unknown key name {Foo}"},
      {{"--headless", "--keys", "{Ahead}1", "--shots", "shots"}, "offset 0"},
      {{"--headless", "--keys-file", "missing.txt", "--shots", "shots"}, "missing.txt"},
      {{"--headless", "--keys", "1", "--scale", "x", "--shots", "shots"}, "--scale"},
      {{"--headless", "--keys", "1", "--shots", "shots", "extra"}, "extra"},
      {{"--headless", "--keys", "1", "--shots", "shots", "--", "--state", "state.json"},
       "unexpected argument \"--state\""},
      {{"--headless", "--keys=1", "--shots=shots", "--scale=2"},
       "--scale is for the window only, not for --headless"},
      {{"--headless", "--keys", "1", "--state", "state.json", "--fullscreen"},
       "--fullscreen is for the window only, not for --headless"},
      {{"--hold", "--headless", "--keys", "1", "--shots", "shots"},
       "--hold is for the window only, not for --headless"},
      {{"--headless=yes", "--keys", "1", "--shots", "shots"}, "--headless takes no value"},
      {{"-x", "--headless", "--keys", "1", "--shots", "shots"}, "unknown option -x"},
      {{"--ke", "1", "--headless", "--shots", "shots"}, "ambiguous option --ke"},
      {{"--headless", "--keys", "1", "--auto", "1", "--gif", "run.gif"},
       "--auto is for the window only, not for --headless"},
      {{"--headless", "--keys", "1", "--lang", "xx", "--shots", "shots", "--gif", "run.gif"},
       "--lang needs one of it, en, de, es, fr, not \"xx\""},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const RunResult r = RunVuk(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("vuk: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(FilesIn(dir.path()).empty()) << c.named;
  }
}

TEST(CommandLine, KeyScriptFromStandardInput) {
  ScratchDir dir;
  const RunResult r = RunVuk(dir, {"--headless", "--keys-file", "-"}, "1\n2{Bad}");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--keys-file -: key script, offset 3: unknown key name {Bad}"),
            std::string::npos)
      << r.err;
}

TEST(CommandLine, HelpAndVersionLongOrShort) {
  const std::regex usage("usage: vuk \\[options\\]\n(.*\n)+");
  const std::regex version("vuk [0-9]+\\.[0-9]+\\.[0-9]+\n");
  const struct {
    std::vector<std::string> args;
    const std::regex& out;
  } cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--headless", "-h", "--shots", "shots"}, usage},  // asked for help: nothing runs
      {{"--version"}, version},
      {{"-V"}, version},
      {{"--vers"}, version},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const RunResult r = RunVuk(dir, c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_TRUE(std::regex_match(r.out, c.out)) << c.args[0] << ": " << r.out;
    EXPECT_EQ(r.err, "") << c.args[0];
    EXPECT_TRUE(FilesIn(dir.path()).empty()) << c.args[0];
  }
  ScratchDir dir;
  const RunResult help = RunVuk(dir, {"--help"});
  EXPECT_NE(help.out.find("--keys-file FILE"), std::string::npos);
}

// A value joined to its option with '=' is the same run as one in the next argument.
TEST(CommandLine, ValuesJoinedOrSeparate) {
  ScratchDir joined, separate;
  const RunResult a = RunVuk(joined, {"--headless", "--keys=x0\n60\n5\n ", "--state=s.json"});
  const RunResult b =
      RunVuk(separate, {"--headless", "--keys", "x0\n60\n5\n ", "--state", "s.json"});
  EXPECT_EQ(a.status, 1) << a.err;
  EXPECT_EQ(b.status, 1) << b.err;
  EXPECT_NE(ReadFile(joined.File("s.json")), "");
  EXPECT_EQ(ReadFile(joined.File("s.json")), ReadFile(separate.File("s.json")));
}

TEST(CommandLine, HeadlessRunWhoseKeysRunOut) {
  ScratchDir dir;
  // No key at all: the introduction page's wait finds the script played out.
  const RunResult r =
      RunVuk(dir, {"--headless", "--keys", "", "--shots", "shots", "--state", "state.json"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("ran out"), std::string::npos) << r.err;
  // The shot of the introduction page's wait and the final shot, both of the same page.
  EXPECT_EQ(FilesIn(dir.File("shots")), (std::vector<std::string>{"0001.png", "0002.png"}));
  const auto wait = ReadShot(dir.File("shots/0001.png"));
  const auto final = ReadShot(dir.File("shots/0002.png"));
  ASSERT_TRUE(wait && final);
  EXPECT_EQ(wait->pixels, final->pixels);
  EXPECT_TRUE(
      std::any_of(final->pixels.begin(), final->pixels.end(), [](auto p) { return p != 0; }));
  const auto state = ParseJson(ReadFile(dir.File("state.json")));
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->Member("end")->string, U"keys ran out");
  EXPECT_EQ(state->Member("LASTKEY")->string, U"");
}

// How a run ends decides its exit status, its state's "end" and its stderr. The normal end
// is the suggested run of the demonstration's own end-to-end test.
TEST(CommandLine, ErrorStopsAndScriptsThatRunOut) {
  const struct {
    const char* what;
    const char* keys;
    int status;
    const char32_t* end;
    const char32_t* message;  // nullptr: none
    std::size_t shots;        // the introduction's wait, the error stop's wait, the end
  } cases[] = {
      {"YA = 0 stops, a key returns", "x0\n60\n5\n ", 1, U"error", U"Division by zero", 3},
      {"no key for the error stop", "x0\n60\n5\n", 3, U"keys ran out", nullptr, 3},
      {"the error stop drops keys typed ahead", "{Ahead}x0\n60\n5\n {/Ahead}", 3,
       U"keys ran out", nullptr, 3},
      {"Ctrl+Break in an entry", "x12{Ctrl+Break}z", 1, U"error", U"*Break*", 3},
      {"no key for the first entry", "x", 3, U"keys ran out", nullptr, 2},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const RunResult r = RunVuk(
        dir, {"--headless", "--keys", c.keys, "--shots", "shots", "--state", "state.json"});
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    EXPECT_EQ(Lines(r.err), c.status == 3 ? 1 : 0) << c.what << ": " << r.err;
    // Every shot is written, whole, by the time the program has ended.
    const std::vector<std::string> shots = FilesIn(dir.File("shots"));
    EXPECT_EQ(shots.size(), c.shots) << c.what;
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i], ShotName(static_cast<int>(i) + 1)) << c.what;
      EXPECT_TRUE(ReadShot(dir.File("shots/" + shots[i]))) << c.what << ": " << shots[i];
    }
    const auto state = ParseJson(ReadFile(dir.File("state.json")));
    ASSERT_TRUE(state.has_value()) << c.what;
    EXPECT_EQ(state->Member("end")->string, c.end) << c.what;
    const JsonValue* message = state->Member("message");
    if (c.message == nullptr) {
      EXPECT_EQ(message, nullptr) << c.what;
    } else {
      ASSERT_NE(message, nullptr) << c.what;
      EXPECT_EQ(message->string, c.message) << c.what;
    }
  }
}

// A run that ends normally with keys of its script left over says how many, in one line,
// and still ends normally: a miscounted script would otherwise pass unnoticed.
TEST(CommandLine, KeysLeftOverAtTheNormalEndAreCounted) {
  const std::string run = suggested::ReadKeys().all();
  const struct {
    const char* what;
    std::string keys;
    const char* line;  // nullptr: standard error stays empty
  } cases[] = {
      {"every key used", run, nullptr},
      {"one key left", run + "z", "vuk: the program ended with 1 key of the key script not used\n"},
      {"keys left, pressed ahead", run + "{Ahead}12{/Ahead}3",
       "vuk: the program ended with 3 keys of the key script not used\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const RunResult r = RunVuk(dir, {"--headless", "--keys", c.keys});
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(r.err, c.line ? c.line : "") << c.what;
  }
}

}  // namespace
}  // namespace vuk
