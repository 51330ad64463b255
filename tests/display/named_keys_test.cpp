// Tests of the table of named keys: the PC scan codes it gives the keys without a character,
// the control characters of Ctrl+letter, and finding keys by name and names by key.
#include "display/named_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "support/key_print.h"

namespace vuk {
namespace {

// The one place the numbers are written again: the usual PC keyboard's, which every host
// takes from the table.
TEST(NamedKeys, KeysWithoutACharacterCarryThePcScanCodes) {
  const struct {
    const char* name;
    Key key;
  } cases[] = {
      {"Left", {0, 75}},       {"Right", {0, 77}},      {"Up", {0, 72}},
      {"Down", {0, 80}},       {"Home", {0, 71}},       {"End", {0, 79}},
      {"PgUp", {0, 73}},       {"PgDn", {0, 81}},       {"Ins", {0, 82}},
      {"Del", {0, 83}},        {"F1", {0, 59}},         {"F2", {0, 60}},
      {"F5", {0, 63}},         {"F9", {0, 67}},         {"F10", {0, 68}},
      {"F11", {0, 133}},       {"F12", {0, 134}},       {"Ctrl+Left", {0, 115}},
      {"Ctrl+Right", {0, 116}}, {"Ctrl+End", {0, 117}}, {"Ctrl+Home", {0, 119}},
      {"Ctrl+Break", kCtrlBreak},
      // The character keys among the names.
      {"Enter", {13, 0}},      {"Esc", {27, 0}},        {"Tab", {9, 0}},
      {"Backspace", {8, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(FindNamedKey(c.name), c.key) << c.name;
}

// Alt+letter carries the scan code of the letter's key: the three letter rows of the PC
// keyboard are numbered from 16, 30 and 44.
TEST(NamedKeys, AltLettersCarryTheScanCodeOfTheirKey) {
  const struct {
    const char* row;
    int first;
  } rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  int letters = 0;
  for (const auto& row : rows) {
    for (int i = 0; row.row[i] != '\0'; ++i, ++letters) {
      const char letter = row.row[i];
      const Key key{0, static_cast<std::uint8_t>(row.first + i)};
      EXPECT_EQ(FindNamedKey(std::string("Alt+") + letter), key) << letter;
      EXPECT_EQ(kAltLetters[letter - 'A'], key) << letter;
    }
  }
  EXPECT_EQ(letters, 26);
}

TEST(NamedKeys, CtrlLettersAreTheControlCharacters1To26) {
  for (int i = 0; i < 26; ++i) {
    const std::string name = std::string("Ctrl+") + static_cast<char>('A' + i);
    const Key key{static_cast<std::uint8_t>(i + 1), 0};
    EXPECT_EQ(FindNamedKey(name), key) << name;
    EXPECT_EQ(kCtrlLetters[i], key) << name;
  }
}

TEST(NamedKeys, NamesAreFoundInAnyCaseAndNothingElseIs) {
  EXPECT_EQ(FindNamedKey("pgdn"), FindNamedKey("PgDn"));
  EXPECT_EQ(FindNamedKey("CTRL+break"), kCtrlBreak);
  EXPECT_EQ(FindNamedKey("alt+q"), Named("Alt+Q"));
  for (const char* name : {"", "Ahead", "/Ahead", "F13", "F0", "Ctrl+1", "Ctrl+", "Alt+AB",
                           " Enter", "Enter ", "Ctrl+Up", "Return", "Escape"}) {
    EXPECT_EQ(FindNamedKey(name), std::nullopt) << '"' << name << '"';
  }
}

TEST(NamedKeys, EveryNameLeadsToItsOwnKeyAndBack) {
  for (const NamedKey& k : kNamedKeys) {
    EXPECT_EQ(FindNamedKey(k.name), k.key) << k.name;
    const std::optional<std::string_view> name = NameOfKey(k.key);
    ASSERT_TRUE(name.has_value()) << k.name;
    EXPECT_EQ(FindNamedKey(*name), k.key) << k.name << " is named " << *name;
  }
}

TEST(NamedKeys, AKeyIsNamedByItsFirstName) {
  EXPECT_EQ(NameOfKey(Key{13, 0}), "Enter");  // not Ctrl+M
  EXPECT_EQ(NameOfKey(Key{8, 0}), "Backspace");  // not Ctrl+H
  EXPECT_EQ(NameOfKey(Key{10, 0}), "Ctrl+J");
  EXPECT_EQ(NameOfKey(kCtrlBreak), "Ctrl+Break");
  EXPECT_EQ(NameOfKey(Key{'a', 0}), std::nullopt);
  EXPECT_EQ(NameOfKey(Key{0, 200}), std::nullopt);
}

}  // namespace
}  // namespace vuk
