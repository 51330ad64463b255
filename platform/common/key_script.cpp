// The key script parser: UTF-8 characters to code page 437 keys, line breaks to Enter, the
// named keys and their scan codes, {Ahead} groups. Playing the keys is left to the hosts.
#include "platform/common/key_script.h"

#include <optional>

#include "platform/common/cp437.h"

namespace vuk {
namespace {

struct NamedKey {
  const char* name;
  Key key;
};

// Every name but Ctrl+letter and Alt+letter; character keys carry no scan code.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", {13, 0}},      {"Esc", {27, 0}},         {"Tab", {9, 0}},
    {"Backspace", {8, 0}},   {"Del", {0, 83}},         {"Ins", {0, 82}},
    {"Left", {0, 75}},       {"Right", {0, 77}},       {"Up", {0, 72}},
    {"Down", {0, 80}},       {"Home", {0, 71}},        {"End", {0, 79}},
    {"PgUp", {0, 73}},       {"PgDn", {0, 81}},        {"F1", {0, 59}},
    {"F2", {0, 60}},         {"F3", {0, 61}},          {"F4", {0, 62}},
    {"F5", {0, 63}},         {"F6", {0, 64}},          {"F7", {0, 65}},
    {"F8", {0, 66}},         {"F9", {0, 67}},          {"F10", {0, 68}},
    {"F11", {0, 133}},       {"F12", {0, 134}},        {"Ctrl+Left", {0, 115}},
    {"Ctrl+Right", {0, 116}}, {"Ctrl+End", {0, 117}},  {"Ctrl+Home", {0, 119}},
    {"Ctrl+Break", kCtrlBreak},
};

// The scan code of each letter's key, A to Z, for Alt+letter.
constexpr std::uint8_t kLetterScan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
};

constexpr std::string_view kAhead = "Ahead";
constexpr std::string_view kAheadEnd = "/Ahead";
constexpr std::size_t kShownBytes = 24;  // the most of the offending text a message shows

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Ctrl+A to Ctrl+Z and Alt+A to Alt+Z.
std::optional<Key> LetterKey(std::string_view name) {
  for (const std::string_view prefix : {std::string_view("Ctrl+"), std::string_view("Alt+")}) {
    if (name.size() != prefix.size() + 1 || !SameName(name.substr(0, prefix.size()), prefix)) {
      continue;
    }
    const char letter = Lower(name.back());
    if (letter < 'a' || letter > 'z') return std::nullopt;
    const int index = letter - 'a';
    if (prefix == "Ctrl+") return Key{static_cast<std::uint8_t>(index + 1), 0};
    return Key{0, kLetterScan[index]};
  }
  return std::nullopt;
}

std::optional<Key> NamedKeyOf(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (SameName(name, k.name)) return k.key;
  }
  return LetterKey(name);
}

// The offending text for a message: printable ASCII as it is, other bytes as \xNN.
std::string Shown(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F) {
      shown.push_back(static_cast<char>(b));
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      shown += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
    }
  }
  if (text.size() > kShownBytes) shown += "...";
  return shown;
}

std::string CodePointName(char32_t code) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
    name.push_back(kHex[(code >> shift) & 15]);
  }
  return name;
}

class Parser {
 public:
  explicit Parser(std::string_view script) : script_(script) {}

  std::variant<std::vector<ScriptedKey>, ScriptError> Run() {
    while (pos_ < script_.size()) {
      if (auto error = Step()) return *error;
    }
    if (inGroup_) return ScriptError{"{Ahead} is never closed by {/Ahead}", groupStart_};
    return std::move(keys_);
  }

 private:
  // Reads one character, line break or braced name at pos_.
  std::optional<ScriptError> Step() {
    const char c = script_[pos_];
    if (c == '\r' || c == '\n') {
      const bool crlf = c == '\r' && script_.substr(pos_, 2) == "\r\n";
      Press(Key{13, 0});
      pos_ += crlf ? 2 : 1;
      return std::nullopt;
    }
    if (c == '{') return Braced();
    const std::optional<Utf8Char> ch = DecodeUtf8(script_, pos_);
    if (!ch) return ScriptError{"invalid UTF-8 " + Shown(script_.substr(pos_, 4)), pos_};
    if (ch->code == 0) {
      return ScriptError{"a NUL character is no key (Ctrl+Break is {Ctrl+Break})", pos_};
    }
    const std::optional<std::uint8_t> byte = Cp437FromCodePoint(ch->code);
    if (!byte) {
      return ScriptError{"the character " + std::string(script_.substr(pos_, ch->length)) +
                             " (" + CodePointName(ch->code) + ") has no code page 437 byte",
                         pos_};
    }
    Press(Key{*byte, 0});
    pos_ += ch->length;
    return std::nullopt;
  }

  // {{, {Ahead}, {/Ahead} or {Name}. The name ends at the first }; a {, a line break or the
  // end of the script before it leaves the brace unclosed.
  std::optional<ScriptError> Braced() {
    const std::size_t start = pos_;
    if (script_.substr(start, 2) == "{{") {
      Press(Key{'{', 0});
      pos_ += 2;
      return std::nullopt;
    }
    const std::size_t end = script_.find_first_of("{}\r\n", start + 1);
    if (end == std::string_view::npos || script_[end] != '}') {
      const std::size_t stop = end == std::string_view::npos ? script_.size() : end;
      return ScriptError{"unclosed brace " + Shown(script_.substr(start, stop - start)), start};
    }
    const std::string_view name = script_.substr(start + 1, end - start - 1);
    pos_ = end + 1;
    if (SameName(name, kAhead)) {
      if (inGroup_) return ScriptError{"{Ahead} inside {Ahead} (groups do not nest)", start};
      inGroup_ = true;
      groupStart_ = start;
      groupPressed_ = false;
      return std::nullopt;
    }
    if (SameName(name, kAheadEnd)) {
      if (!inGroup_) return ScriptError{"{/Ahead} without {Ahead}", start};
      inGroup_ = false;
      return std::nullopt;
    }
    const std::optional<Key> key = NamedKeyOf(name);
    if (!key) return ScriptError{"unknown key name {" + Shown(name) + "}", start};
    Press(*key);
    return std::nullopt;
  }

  void Press(Key key) {
    keys_.push_back(ScriptedKey{key, inGroup_ && groupPressed_});
    if (inGroup_) groupPressed_ = true;
  }

  std::string_view script_;
  std::size_t pos_ = 0;
  std::vector<ScriptedKey> keys_;
  bool inGroup_ = false;
  bool groupPressed_ = false;  // the group's first key is pressed; the rest are typed ahead
  std::size_t groupStart_ = 0;
};

}  // namespace

std::variant<std::vector<ScriptedKey>, ScriptError> ParseKeyScript(std::string_view script) {
  return Parser(script).Run();
}

std::string Describe(const ScriptError& error) {
  return "key script, offset " + std::to_string(error.position) + ": " + error.problem;
}

}  // namespace vuk
