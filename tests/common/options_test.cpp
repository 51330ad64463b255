// Tests of the command line in-process: what each option sets, every usage error, loading
// the key script from the argument or a file.
#include "platform/common/options.h"

#include <gtest/gtest.h>

#include "support/run_vuk.h"

namespace vuk {
namespace {

std::variant<Options, UsageError> Parse(std::vector<std::string_view> args) {
  return ParseOptions(args);
}

TEST(Options, EachOptionSetsItsField) {
  const auto parsed = Parse({"--headless", "--keys", "--x", "--shots", "out", "--state", "s.json",
                             "--scale", "3", "--fullscreen", "--hold"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).problem;
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keys, "--x");  // a value is the next argument, whatever it looks like
  EXPECT_EQ(o.keysFile, std::nullopt);
  EXPECT_EQ(o.shotDirectory, "out");
  EXPECT_EQ(o.stateFile, "s.json");
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen && o.hold);
  EXPECT_FALSE(o.help || o.version);

  const auto plain = Parse({});
  ASSERT_TRUE(std::holds_alternative<Options>(plain));
  EXPECT_FALSE(std::get<Options>(plain).headless);
  EXPECT_EQ(std::get<Options>(Parse({"--keys-file", "-", "--headless"})).keysFile, "-");
  EXPECT_TRUE(std::get<Options>(Parse({"--help"})).help);
  EXPECT_TRUE(std::get<Options>(Parse({"--version"})).version);
}

TEST(Options, UsageErrorsNameTheProblem) {
  const struct {
    std::vector<std::string_view> args;
    const char* problem;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-k"}, "unknown option -k"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--headless"}, "--headless needs --keys or --keys-file"},
      {{"--headless", "--keys"}, "--keys needs a value (SCRIPT)"},
      {{"--state"}, "--state needs a value (FILE)"},
      {{"--keys", "a", "--keys-file", "f"}, "--keys and --keys-file cannot both be given"},
      {{"--keys", "a", "--keys", "b"}, "--keys is given twice"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not \"0\""},
      {{"--scale", "17"}, "not \"17\""},
      {{"--scale", "2x"}, "not \"2x\""},
      {{"--scale", ""}, "not \"\""},
      {{"--shots", ""}, "the shot directory name must not be empty"},
      {{"--state", ""}, "the state file name must not be empty"},
      {{"--keys-file", ""}, "the key file name must not be empty"},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.problem;
    EXPECT_NE(std::get<UsageError>(parsed).problem.find(c.problem), std::string::npos)
        << std::get<UsageError>(parsed).problem;
  }
}

TEST(Options, LoadKeysFromTheArgumentOrAFile) {
  ScratchDir dir;
  std::ofstream(dir.File("keys.txt"), std::ios::binary) << "1\r\n{Esc}";
  Options fromFile;
  fromFile.keysFile = dir.File("keys.txt");
  const auto keys = LoadKeys(fromFile);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedKey>>(keys));
  EXPECT_EQ(std::get<std::vector<ScriptedKey>>(keys),
            (std::vector<ScriptedKey>{{{'1', 0}}, {{13, 0}}, {{27, 0}}}));

  EXPECT_TRUE(std::get<std::vector<ScriptedKey>>(LoadKeys(Options{})).empty());

  Options bad;
  bad.keys = "ab{Nope}";
  EXPECT_EQ(std::get<UsageError>(LoadKeys(bad)).problem,
            "--keys: key script, offset 2: unknown key name {Nope}");

  Options missing;
  missing.keysFile = dir.File("missing.txt");
  EXPECT_NE(std::get<UsageError>(LoadKeys(missing)).problem.find("cannot read the key file"),
            std::string::npos);
}

TEST(Options, UsageTextNamesEveryOption) {
  const std::string text = UsageText();
  for (const char* name : {"--headless", "--keys SCRIPT", "--keys-file FILE", "--shots DIR",
                           "--state FILE", "--scale N", "--fullscreen", "--hold", "--help",
                           "--version"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace vuk
