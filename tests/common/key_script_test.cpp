// Tests of the key script parser: characters, line breaks, named keys, {Ahead} groups and
// every kind of bad script with its position.
#include "platform/common/keys/key_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "display/named_keys.h"
#include "platform/common/keys/cp437.h"

namespace vuk {
namespace {

std::vector<ScriptedKey> Keys(std::string_view script) {
  auto parsed = ParseKeyScript(script);
  if (auto* error = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << "script \"" << script << "\": " << Describe(*error);
    return {};
  }
  return std::get<std::vector<ScriptedKey>>(parsed);
}

Key OneKey(std::string_view script) {
  const std::vector<ScriptedKey> keys = Keys(script);
  if (keys.size() != 1) {
    ADD_FAILURE() << "script \"" << script << "\" gives " << keys.size() << " keys";
    return Key{255, 255};
  }
  EXPECT_FALSE(keys[0].ahead);
  return keys[0].key;
}

ScriptedKey Now(std::uint8_t code) { return {Key{code, 0}, false}; }
ScriptedKey Ahead(std::uint8_t code) { return {Key{code, 0}, true}; }

// Every name of the table of named keys, as written there, in small and in capital letters.
TEST(KeyScript, NamedKeysInAnyCase) {
  for (const NamedKey& k : kNamedKeys) {
    std::string lower(k.name), upper(k.name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name : {std::string(k.name), lower, upper}) {
      EXPECT_EQ(OneKey("{" + name + "}"), k.key) << name;
    }
  }
}

TEST(KeyScript, CharactersAndLineBreaks) {
  const struct {
    std::string script;
    std::vector<ScriptedKey> keys;
  } cases[] = {
      {"x200", {Now('x'), Now('2'), Now('0'), Now('0')}},
      {"{{}", {Now('{'), Now('}')}},
      {"a\nb\rc\r\nd", {Now('a'), Now(13), Now('b'), Now(13), Now('c'), Now(13), Now('d')}},
      {"\n\r", {Now(13), Now(13)}},  // LF then CR: two presses
      {"\r\n\r\n", {Now(13), Now(13)}},
      {"\xC3\xA8", {Now(0x8A)}},  // è
      {"perch\xC3\xA9", {Now('p'), Now('e'), Now('r'), Now('c'), Now('h'), Now(0x82)}},
      {"\t ", {Now(9), Now(' ')}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.script), c.keys) << c.script;
}

TEST(KeyScript, AheadGroupsQueueAllButTheirFirstKey) {
  const struct {
    std::string script;
    std::vector<ScriptedKey> keys;
  } cases[] = {
      {"a{Ahead}bc{Right}{/Ahead}d",
       {Now('a'), Now('b'), Ahead('c'), {Named("Right"), true}, Now('d')}},
      {"{ahead}1\n{/AHEAD}", {Now('1'), Ahead(13)}},
      {"{Ahead}ab{/Ahead}{Ahead}cd{/Ahead}", {Now('a'), Ahead('b'), Now('c'), Ahead('d')}},
      {"{Ahead}{/Ahead}x", {Now('x')}},
      {"{Ahead}{{{/Ahead}", {Now('{')}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.script), c.keys) << c.script;
}

TEST(KeyScript, BadScriptsNameTheProblemAndItsOffset) {
  using F = ScriptFault;
  const struct {
    std::string script;
    std::size_t position;
    const char* problem;  // a part of the message
    ScriptFault fault;
    std::size_t length;   // of the offending text
  } cases[] = {
      {"ab{Foo}", 2, "unknown key name {Foo}", F::UnknownName, 5},
      {"{}", 0, "unknown key name {}", F::UnknownName, 2},
      {"{ Enter}", 0, "unknown key name { Enter}", F::UnknownName, 8},
      {"{F13}", 0, "unknown key name {F13}", F::UnknownName, 5},
      {"{Ctrl+1}", 0, "unknown key name {Ctrl+1}", F::UnknownName, 8},
      {"{Alt+AB}", 0, "unknown key name {Alt+AB}", F::UnknownName, 8},
      {"{Ctrl+}", 0, "unknown key name {Ctrl+}", F::UnknownName, 7},
      {"x{Enter", 1, "unclosed brace {Enter", F::UnclosedBrace, 6},
      {"{Ent\ner}", 0, "unclosed brace {Ent", F::UnclosedBrace, 4},
      {"{Ent{er}", 0, "unclosed brace {Ent", F::UnclosedBrace, 4},
      {"{", 0, "unclosed brace {", F::UnclosedBrace, 1},
      {"{Ahead}a{Ahead}b{/Ahead}", 8, "do not nest", F::NestedAhead, 7},
      {"ab{ahead}cd", 2, "never closed", F::UnclosedAhead, 7},
      {"{/Ahead}", 0, "{/Ahead} without {Ahead}", F::StrayAheadEnd, 8},
      // A smiling face: a glyph, but no character byte.
      {"a\xE2\x98\xBA", 1, "U+263A", F::NoCp437Byte, 3},
      {"a\xE2\x82\xAC", 1, "no code page 437 byte", F::NoCp437Byte, 3},  // the euro sign
      {"ab\xC3(", 2, "invalid UTF-8 \\xC3(", F::InvalidUtf8, 1},
      {"\x80", 0, "invalid UTF-8", F::InvalidUtf8, 1},
      {"1\xC3", 1, "invalid UTF-8", F::InvalidUtf8, 1},
      {std::string("a\0b", 3), 1, "NUL", F::NulCharacter, 1},
      // repeats
      {"ab{Enter*0}", 2, "a count from 1 to 999999", F::BadRepeat, 9},
      {"{x*}", 0, "a count from 1", F::BadRepeat, 4},
      {"{Enter*1000000}", 0, "not \"1000000\"", F::BadRepeat, 15},
      {"{Enter*-1}", 0, "not \"-1\"", F::BadRepeat, 10},
      {"{Enter*2x}", 0, "not \"2x\"", F::BadRepeat, 10},
      {"{Foo*2}", 0, "unknown key name {Foo}", F::UnknownName, 7},
      {"{\xE2\x82\xAC*2}", 1, "no code page 437 byte", F::NoCp437Byte, 3},
  };
  for (const auto& c : cases) {
    auto parsed = ParseKeyScript(c.script);
    const auto* error = std::get_if<ScriptError>(&parsed);
    ASSERT_NE(error, nullptr) << c.script;
    EXPECT_EQ(error->position, c.position) << c.script;
    EXPECT_NE(error->problem.find(c.problem), std::string::npos)
        << c.script << " gives: " << error->problem;
    EXPECT_EQ(error->fault, c.fault) << c.script;
    EXPECT_EQ(error->length, c.length) << c.script;
  }
}

TEST(KeyScript, DescribeGivesOneLineWithTheOffset) {
  auto parsed = ParseKeyScript("12{Ent\ner}");
  const std::string line = Describe(std::get<ScriptError>(parsed));
  EXPECT_EQ(line, "key script, offset 2: unclosed brace {Ent");
  const std::string longName = "{" + std::string(100, 'q') + "}";
  const std::string longLine = Describe(std::get<ScriptError>(ParseKeyScript(longName)));
  EXPECT_LT(longLine.size(), 80u);
}

// Written keys read back the same: every character byte, every named key, and groups of
// keys typed ahead; the texts of the common keys are the ones a person would write.
TEST(KeyScript, WrittenScriptsReadBackTheSameKeys) {
  std::vector<ScriptedKey> everyKey;
  for (int code = 0x20; code < 0x100; ++code) {
    everyKey.push_back(Now(static_cast<std::uint8_t>(code)));
  }
  for (const NamedKey& k : kNamedKeys) everyKey.push_back({k.key, false});
  EXPECT_EQ(Keys(WriteKeyScript(everyKey)), everyKey);

  const struct {
    std::vector<ScriptedKey> keys;
    std::string script;
  } cases[] = {
      {{Now('x'), Now('2'), Now(13), Now(13)}, "x2\n\n"},
      {{Now('{'), Now('}'), Now(8), {kCtrlBreak, false}}, "{{}{Backspace}{Ctrl+Break}"},
      {{Now(0x8A)}, "\xC3\xA8"},
      {{Now(13), Ahead('a'), Ahead('b'), Now('c')}, "{Ahead}\nab{/Ahead}c"},
      {{Now('a'), Ahead('b'), Now('c'), Ahead('d')}, "{Ahead}ab{/Ahead}{Ahead}cd{/Ahead}"},
      {{Ahead('a'), Now('b')}, "ab"},
      {{Ahead('a'), Ahead('b')}, "{Ahead}ab{/Ahead}"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteKeyScript(c.keys), c.script);
    if (!c.keys.empty() && c.keys[0].ahead) continue;  // read back as a key of its own
    EXPECT_EQ(Keys(c.script), c.keys) << c.script;
  }
}

std::vector<ScriptedKey> Times(ScriptedKey key, std::size_t n) {
  return std::vector<ScriptedKey>(n, key);
}

std::vector<ScriptedKey> Join(std::initializer_list<std::vector<ScriptedKey>> parts) {
  std::vector<ScriptedKey> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// {Key*N} presses a character or a named key N times; {{ stays the literal {, and a } can
// be repeated ({}*3}).
TEST(KeyScript, RepeatsPressTheirKeyNTimes) {
  const struct {
    std::string script;
    std::vector<ScriptedKey> keys;
  } cases[] = {
      {"{Enter*189}", Times(Now(13), 189)},
      {"{enter*2}{x*3}", Join({Times(Now(13), 2), Times(Now('x'), 3)})},
      {"{Right*2}", Times({Named("Right"), false}, 2)},
      {"{Ctrl+Break*1}", {{kCtrlBreak, false}}},
      {"{}*3}", Times(Now('}'), 3)},
      {"{**2}", Times(Now('*'), 2)},
      {"{\xC3\xA8*2}", Times(Now(0x8A), 2)},
      {"{{*3}", {Now('{'), Now('*'), Now('3'), Now('}')}},  // {{ first: a literal {
      {"{Ahead}{a*3}{/Ahead}", {Now('a'), Ahead('a'), Ahead('a')}},
      {"x{Ahead}{Enter*2}1{/Ahead}", {Now('x'), Now(13), Ahead(13), Ahead('1')}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.script), c.keys) << c.script;
}

// A million presses at most, however they are written (a key typed into an entry retypes its
// line: the bound is on the time too): the first press beyond is the offending text.
TEST(KeyScript, AScriptPressesAtMostAMillionKeys) {
  const std::string almost = "{a*999999}";  // one press short of the limit
  const struct {
    std::string more;
    std::size_t length;  // of the offending text, 0: the script is taken
  } cases[] = {
      {"b", 0}, {"{Enter}", 0}, {"{{", 0},
      {"bc", 1}, {"b\n", 1}, {"b{Enter}", 7}, {"b{{", 2}, {"{b*2}", 5},
      {"b" + almost, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.more);
    auto parsed = ParseKeyScript(almost + c.more);
    const auto* error = std::get_if<ScriptError>(&parsed);
    if (c.length == 0) {
      ASSERT_EQ(error, nullptr) << error->problem;
      EXPECT_EQ(std::get<std::vector<ScriptedKey>>(parsed).size(), 1000000u);
      continue;
    }
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->position, almost.size() + (c.more.starts_with("{b*") ? 0 : 1));
    EXPECT_EQ(error->problem, "the script presses more than 1000000 keys");
    EXPECT_EQ(error->fault, ScriptFault::TooManyKeys);
    EXPECT_EQ(error->length, c.length);
  }
}

// A host that holds fewer presses (the web page) gives its own limit: the script is refused
// at the text that passes it, a repeat or a single key alike, and one at the limit is read.
TEST(KeyScript, AHostsSmallerLimitRefusesTheTextThatPassesIt) {
  const struct {
    std::string script;
    std::size_t most;
    std::size_t position;  // of the refused text; npos: the script is read
    std::size_t length;
  } cases[] = {
      {"{x*999999}", 100000, 0, 10},
      {"ab{x*99998}", 100000, std::string::npos, 0},
      {"ab{x*99998}c", 100000, 11, 1},
      {"ab{x*99999}", 100000, 2, 9},
      {"abc", 2, 2, 1},
      {"a\nb", 2, 2, 1},
      {"{Ahead}ab{/Ahead}", 1, 8, 1},
  };
  for (const auto& c : cases) {
    auto parsed = ParseKeyScript(c.script, c.most);
    const auto* error = std::get_if<ScriptError>(&parsed);
    if (c.position == std::string::npos) {
      EXPECT_EQ(error, nullptr) << c.script;
      continue;
    }
    ASSERT_NE(error, nullptr) << c.script;
    EXPECT_EQ(error->fault, ScriptFault::TooManyKeys) << c.script;
    EXPECT_EQ(error->position, c.position) << c.script;
    EXPECT_EQ(error->length, c.length) << c.script;
    EXPECT_NE(error->problem.find("more than " + std::to_string(c.most) + " keys"),
              std::string::npos)
        << error->problem;
  }
}

// The writer uses a repeat where it is shorter than the keys written out, and only for keys
// that a repeat presses the same way (inside a group all but the group's first key typed
// ahead); what it writes reads back as the same keys.
TEST(KeyScript, WrittenScriptsUseTheShortestForm) {
  const struct {
    std::vector<ScriptedKey> keys;
    std::string script;
  } cases[] = {
      {Times(Now(13), 11), "{Enter*11}"},
      {Times(Now(13), 10), std::string(10, '\n')},  // 10 bytes, as the repeat
      {Times(Now('x'), 6), "{x*6}"},
      {Times(Now('x'), 5), "xxxxx"},
      {Times(Now('{'), 4), "{{{{{{{{"},
      {Times({Named("Backspace"), false}, 2), "{Backspace*2}"},
      {Join({{Now('x')}, Times(Now(13), 189), {Now('1'), Now('0'), Now('0'), Now(13)}}),
       "x{Enter*189}100\n"},
      // the last of a run opens a group: the run stops before it
      {Join({Times(Now('a'), 8), {Ahead('b')}}), "{a*7}{Ahead}ab{/Ahead}"},
      {Join({{Now('a')}, Times(Ahead('a'), 7)}), "{Ahead}{a*8}{/Ahead}"},
      {Join({{Now('c')}, Times(Ahead('a'), 7), Times(Now('a'), 7)}), "{Ahead}c{a*7}{/Ahead}{a*7}"},
      // a run longer than a repeat may count is split at the limit (found by the fuzzer)
      {Times(Now('F'), 1000000), "{F*999999}F"},
      {Times(Now('F'), 1000005), "{F*999999}{F*6}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteKeyScript(c.keys), c.script);
    if (c.keys.size() <= 1000000) {
      EXPECT_EQ(Keys(c.script), c.keys) << c.script;
    }
  }
  // Beyond the parser's limit, still no repeat it would refuse as one.
  EXPECT_EQ(WriteKeyScript(Times(Now('F'), 1999998)), "{F*999999}{F*999999}");
  // In a link a line break is %0A and a brace %7B or %7D: five Enters are shorter repeated
  // (%7BEnter*5%7D, 13 bytes, against 15), four are not.
  const struct {
    std::vector<ScriptedKey> keys;
    std::string script;
  } links[] = {
      {Times(Now(13), 5), "{Enter*5}"},
      {Times(Now(13), 4), "\n\n\n\n"},
      {Times(Now('x'), 10), std::string(10, 'x')},
      {Times(Now('x'), 11), "{x*11}"},
      {Times(Now(0x8A), 3), "{\xC3\xA8*3}"},
  };
  for (const auto& c : links) {
    EXPECT_EQ(WriteKeyScript(c.keys, ScriptFor::Link), c.script);
    EXPECT_EQ(Keys(c.script), c.keys) << c.script;
  }
}

// Every key a script may give as a character, control characters included (U+0001 to U+001F
// and U+007F), is written so that it reads back the same: a copied link replays the run.
TEST(KeyScript, EveryCharacterKeyRoundTrips) {
  for (char32_t code = 1; code < 0x100; ++code) {
    if (code == '{') continue;  // a brace, written {{ (above)
    std::string script;
    AppendUtf8(code < 0x80 ? code : CodePointOfCp437(static_cast<std::uint8_t>(code)), script);
    const auto parsed = ParseKeyScript(script);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedKey>>(parsed)) << int(code);
    const auto& keys = std::get<std::vector<ScriptedKey>>(parsed);
    ASSERT_EQ(keys.size(), 1u) << int(code);
    EXPECT_EQ(Keys(WriteKeyScript(keys)), keys) << int(code);
  }
  EXPECT_EQ(WriteKeyScript(Keys("\x1c\x1d\x1e\x1f")), "{Ctrl+\\}{Ctrl+]}{Ctrl+^}{Ctrl+_}");
}

// A key with neither a character nor a name is left out, and so is its moment: the keys typed
// ahead of it are pressed on their own, never in an empty group or the moment before.
TEST(KeyScript, KeysLeftOutLeaveNoEmptyGroup) {
  const ScriptedKey unnamed{Key{0, 200}, false};
  const ScriptedKey unnamedAhead{Key{0, 200}, true};
  const struct {
    std::vector<ScriptedKey> keys;
    std::string script;
  } cases[] = {
      {{Now('x'), unnamedAhead}, "x"},
      {{Now('x'), unnamed, Ahead('a')}, "xa"},
      {{unnamed, Ahead('a'), Ahead('b')}, "{Ahead}ab{/Ahead}"},
      {{Now('x'), unnamedAhead, Ahead('a')}, "{Ahead}xa{/Ahead}"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteKeyScript(c.keys), c.script);
}

}  // namespace
}  // namespace vuk
