#include "platform/common/key_script.h"

#include <optional>

#include "platform/common/cp437.h"
#include "display/named_keys.h"

namespace vuk {
namespace {

constexpr std::string_view kAhead = "Ahead";
constexpr std::string_view kAheadEnd = "/Ahead";
constexpr std::size_t kShownBytes = 24;  // the most of the offending text a message shows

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
    const std::optional<Utf8Char> ch = DecodeUtf8(script_, pos_);
    if (!ch) return ScriptError{"invalid UTF-8 " + Shown(script_.substr(pos_, 4)), pos_,
                                 ScriptFault::InvalidUtf8, 1};
    if (ch->code == 0) {
      return ScriptError{"a NUL character is no key (Ctrl+Break is {Ctrl+Break})", pos_,
                         ScriptFault::NulCharacter, 1};
    }
    const std::optional<std::uint8_t> byte = Cp437FromCodePoint(ch->code);
    if (!byte) {
      return ScriptError{"the character " + std::string(script_.substr(pos_, ch->length)) +
                             " (" + CodePointName(ch->code) + ") has no code page 437 byte",
                         pos_, ScriptFault::NoCp437Byte, ch->length};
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
    const std::optional<Key> key = FindNamedKey(name);
    if (!key) return ScriptError{"unknown key name {" + Shown(name) + "}", start,
                                  ScriptFault::UnknownName, end + 1 - start};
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

namespace {

// The text of `key` in a script, or nothing for a key with neither a character nor a name.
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

}  // namespace

std::string WriteKeyScript(const std::vector<ScriptedKey>& keys) {
  // The keys that can be written. A key typed ahead is pressed at the moment of the last key
  // not typed ahead; it is written typed ahead only after a written key of that moment, so
  // that a group never begins empty nor joins the moment before.
  std::vector<std::pair<std::string, bool>> written;
  bool momentWritten = false;
  for (const ScriptedKey& key : keys) {
    if (!key.ahead) momentWritten = false;
    std::optional<std::string> text = KeyText(key.key);
    if (!text) continue;
    written.emplace_back(std::move(*text), key.ahead && momentWritten);
    momentWritten = true;
  }
  std::string out;
  bool inGroup = false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const bool nextAhead = i + 1 < written.size() && written[i + 1].second;
    if (nextAhead && !inGroup) {
      out += "{Ahead}";
      inGroup = true;
    }
    out += written[i].first;
    if (inGroup && !nextAhead) {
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
