#include "platform/common/keys/key_script.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "platform/common/keys/cp437.h"
#include "display/named_keys.h"

namespace vuk {
namespace {

constexpr std::string_view kAhead = "Ahead";
constexpr std::string_view kAheadEnd = "/Ahead";
constexpr std::size_t kShownBytes = 24;  // the most of the offending text a message shows
// A repeat {Key*N} presses its key N times, N from 1 to kMostRepeats; a whole script presses
// at most kMostKeys keys, ten times a long lesson's (a STEP 0.02 run takes under 100,000), so
// that a short text can ask neither for much memory nor for much time: a key typed into an
// entry retypes its line, and a million of them take about 17 s.
constexpr std::size_t kMostRepeats = 999999;
constexpr std::size_t kMostKeys = 1000000;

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
  Parser(std::string_view script, std::size_t mostKeys) : script_(script), mostKeys_(mostKeys) {}

  std::variant<std::vector<ScriptedKey>, ScriptError> Run() {
    while (pos_ < script_.size()) {
      const std::size_t start = pos_;
      if (auto error = Step()) return *error;
      if (keys_.size() > mostKeys_) return TooMany(start, pos_ - start);
    }
    if (inGroup_) return ScriptError{"{Ahead} is never closed by {/Ahead}", groupStart_,
                                     ScriptFault::UnclosedAhead, kAhead.size() + 2};
    return std::move(keys_);
  }

 private:
  // Reads one character, line break or braced name at pos_.
  std::optional<ScriptError> Step() {
    const char c = script_[pos_];
    if (c == '\r' || c == '\n') {
      const bool crlf = c == '\r' && script_.substr(pos_, 2) == "\r\n";
      Press(Named("Enter"));
      pos_ += crlf ? 2 : 1;
      return std::nullopt;
    }
    if (c == '{') return Braced();
    std::size_t length = 0;
    auto key = CharacterAt(pos_, length);
    if (auto* error = std::get_if<ScriptError>(&key)) return *error;
    Press(std::get<Key>(key));
    pos_ += length;
    return std::nullopt;
  }

  // The key of the character at `at` (not a line break) and its length in bytes.
  std::variant<Key, ScriptError> CharacterAt(std::size_t at, std::size_t& length) const {
    const std::optional<Utf8Char> ch = DecodeUtf8(script_, at);
    if (!ch) return ScriptError{"invalid UTF-8 " + Shown(script_.substr(at, 4)), at,
                                 ScriptFault::InvalidUtf8, 1};
    if (ch->code == 0) {
      return ScriptError{"a NUL character is no key (Ctrl+Break is {Ctrl+Break})", at,
                         ScriptFault::NulCharacter, 1};
    }
    const std::optional<std::uint8_t> byte = Cp437FromCodePoint(ch->code);
    if (!byte) {
      return ScriptError{"the character " + std::string(script_.substr(at, ch->length)) +
                             " (" + CodePointName(ch->code) + ") has no code page 437 byte",
                         at, ScriptFault::NoCp437Byte, ch->length};
    }
    length = ch->length;
    return Key{*byte, 0};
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
    if (const std::optional<std::size_t> stop = CharacterRepeat(start)) {
      return Repeat(start, *stop);
    }
    const std::size_t end = script_.find_first_of("{}\r\n", start + 1);
    if (end == std::string_view::npos || script_[end] != '}') {
      const std::size_t stop = end == std::string_view::npos ? script_.size() : end;
      return ScriptError{"unclosed brace " + Shown(script_.substr(start, stop - start)), start,
                         ScriptFault::UnclosedBrace, stop - start};
    }
    const std::string_view name = script_.substr(start + 1, end - start - 1);
    pos_ = end + 1;
    if (SameName(name, kAhead)) {
      if (inGroup_) return ScriptError{"{Ahead} inside {Ahead} (groups do not nest)", start,
                                     ScriptFault::NestedAhead, end + 1 - start};
      inGroup_ = true;
      groupStart_ = start;
      groupPressed_ = false;
      return std::nullopt;
    }
    if (SameName(name, kAheadEnd)) {
      if (!inGroup_) return ScriptError{"{/Ahead} without {Ahead}", start, ScriptFault::StrayAheadEnd,
                                       end + 1 - start};
      inGroup_ = false;
      return std::nullopt;
    }
    const std::size_t star = name.rfind('*');
    const std::string_view keyName = star == std::string_view::npos ? name : name.substr(0, star);
    const std::optional<Key> key = FindNamedKey(keyName);
    if (!key) {
      return ScriptError{"unknown key name {" + Shown(keyName) + "}", start,
                         ScriptFault::UnknownName, end + 1 - start};
    }
    if (star == std::string_view::npos) {
      Press(*key);
      return std::nullopt;
    }
    return PressRepeated(*key, name.substr(star + 1), start, end + 1 - start);
  }

  // A repeat of one character, {x*N}, ends at the } after its digits: the character may be
  // any but a line break ({Enter*N} repeats those), a } among them. Gives the offset of that
  // }, or nothing when the text at `start` is no such repeat.
  std::optional<std::size_t> CharacterRepeat(std::size_t start) const {
    if (start + 1 >= script_.size()) return std::nullopt;
    const std::optional<Utf8Char> ch = DecodeUtf8(script_, start + 1);
    if (!ch || ch->code == '\r' || ch->code == '\n') return std::nullopt;
    std::size_t at = start + 1 + ch->length;
    if (at >= script_.size() || script_[at] != '*') return std::nullopt;
    while (++at < script_.size() && script_[at] >= '0' && script_[at] <= '9') {
    }
    if (at >= script_.size() || script_[at] != '}') return std::nullopt;
    return at;
  }

  std::optional<ScriptError> Repeat(std::size_t start, std::size_t stop) {
    std::size_t length = 0;
    auto key = CharacterAt(start + 1, length);
    if (auto* error = std::get_if<ScriptError>(&key)) return *error;
    pos_ = stop + 1;
    const std::size_t digits = start + 1 + length + 1;
    return PressRepeated(std::get<Key>(key), script_.substr(digits, stop - digits), start,
                         stop + 1 - start);
  }

  // `length`: the bytes of the whole repeat, for an error.
  std::optional<ScriptError> PressRepeated(Key key, std::string_view count, std::size_t start,
                                           std::size_t length) {
    std::size_t n = 0;
    for (const char c : count) {
      if (c < '0' || c > '9' || n > kMostRepeats) break;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos ||
        n < 1 || n > kMostRepeats) {
      return ScriptError{"a repeat needs a count from 1 to " + std::to_string(kMostRepeats) +
                             " after its *, not \"" + Shown(count) + "\"",
                         start, ScriptFault::BadRepeat, length};
    }
    if (keys_.size() + n > mostKeys_) return TooMany(start, length);
    for (std::size_t i = 0; i < n; ++i) Press(key);
    return std::nullopt;
  }

  ScriptError TooMany(std::size_t start, std::size_t length) const {
    return ScriptError{"the script presses more than " + std::to_string(mostKeys_) + " keys",
                       start, ScriptFault::TooManyKeys, length};
  }

  void Press(Key key) {
    keys_.push_back(ScriptedKey{key, inGroup_ && groupPressed_});
    if (inGroup_) groupPressed_ = true;
  }

  std::string_view script_;
  std::size_t mostKeys_;
  std::size_t pos_ = 0;
  std::vector<ScriptedKey> keys_;
  bool inGroup_ = false;
  bool groupPressed_ = false;  // the group's first key is pressed; the rest are typed ahead
  std::size_t groupStart_ = 0;
};

}  // namespace

std::variant<std::vector<ScriptedKey>, ScriptError> ParseKeyScript(std::string_view script,
                                                                   std::size_t mostKeys) {
  return Parser(script, std::min(mostKeys, kMostKeys)).Run();
}

namespace {

// The text of one press of `key`: a line break for Enter, {{ for {, the character, or the
// {Name} of a key without one; nothing for a key with neither a character nor a name.
std::optional<std::string> KeyText(Key key) {
  std::string out;
  if (key == Named("Enter")) {
    out.push_back('\n');
  } else if (key.scan == 0 && key.code == '{') {
    out += "{{";
  } else if (key.scan == 0 && key.code >= 0x20) {
    AppendUtf8(CodePointOfCp437(key.code), out);
  } else if (const std::optional<std::string_view> name = NameOfKey(key)) {
    out.push_back('{');
    out.append(*name);
    out.push_back('}');
  } else {
    return std::nullopt;
  }
  return out;
}

// The length of `text` where it is written: as it is in a file, or in a link's query, where
// every byte but a letter, a digit, * - . _ and the blank (a +) takes three.
std::size_t Length(std::string_view text, ScriptFor where) {
  if (where == ScriptFor::File) return text.size();
  std::size_t length = 0;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '*' || c == '-' || c == '.' || c == '_' || c == ' ';
    length += plain ? 1 : 3;
  }
  return length;
}

// `n` presses of `key`, as they are or as repeats of at most kMostRepeats, whichever is
// shorter where the script goes ({ has no repeat: {{ is already the literal one).
void AppendPresses(Key key, std::size_t n, ScriptFor where, std::string& out) {
  // A repeat the parser takes: a longer run is written as several.
  for (; n > kMostRepeats; n -= kMostRepeats) AppendPresses(key, kMostRepeats, where, out);
  const std::string once = KeyText(key).value_or(std::string());
  std::string repeat;
  if (!once.empty() && once != "{{" && n > 1) {
    const std::string base = once == "\n"              ? std::string("Enter")
                             : once.front() == '{' ? once.substr(1, once.size() - 2)
                                                   : once;
    repeat = "{" + base + "*" + std::to_string(n) + "}";
  }
  if (!repeat.empty() && Length(repeat, where) < Length(once, where) * n) {
    out += repeat;
  } else {
    for (std::size_t i = 0; i < n; ++i) out += once;
  }
}

}  // namespace

std::string WriteKeyScript(const std::vector<ScriptedKey>& keys, ScriptFor where) {
  // The keys that can be written. A key typed ahead is pressed at the moment of the last key
  // not typed ahead; it is written typed ahead only after a written key of that moment, so
  // that a group never begins empty nor joins the moment before.
  std::vector<ScriptedKey> written;
  bool momentWritten = false;
  for (const ScriptedKey& key : keys) {
    if (!key.ahead) momentWritten = false;
    if (!KeyText(key.key)) continue;
    written.push_back(ScriptedKey{key.key, key.ahead && momentWritten});
    momentWritten = true;
  }
  std::string out;
  bool inGroup = false;
  const auto ahead = [&written](std::size_t i) { return i < written.size() && written[i].ahead; };
  for (std::size_t i = 0; i < written.size();) {
    if (ahead(i + 1) && !inGroup) {
      out += "{Ahead}";
      inGroup = true;
    }
    // The run of presses of the same key that one repeat can write: in a group every one
    // after the first typed ahead; outside, none of them, and none the start of a group.
    std::size_t n = 1;
    while (i + n < written.size() && written[i + n].key == written[i].key &&
           written[i + n].ahead == inGroup && (inGroup || !ahead(i + n + 1))) {
      ++n;
    }
    AppendPresses(written[i].key, n, where, out);
    i += n;
    if (inGroup && !ahead(i)) {
      out += "{/Ahead}";
      inGroup = false;
    }
  }
  return out;
}

std::string Describe(const ScriptError& error) {
  return "key script, offset " + std::to_string(error.position) + ": " + error.problem;
}

}  // namespace vuk
