// A strict little JSON reader for the tests, to read state files back: numbers are kept as
// their text (so a test converts them itself, exactly), strings as code points.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/keys/cp437.h"

namespace vuk {

// Parses a whole JSON text into a tree of values by recursive descent. ParseJson hands the text to
// a Reader, whose methods share one position that only moves forward; Value picks a parser by the
// first character after blanks, and arrays and objects call Value again for their contents. A
// failure at any depth comes back as an empty optional through every caller, so no partial tree
// gets out.
struct JsonValue {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  std::string number;          // the number's text
  std::u32string string;       // the string's characters
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;  // names in UTF-8

  // Null when the name is absent, and also when this value is not an object, since its map is then
  // empty. A member written as null still gives a pointer, to a value of kind Null.
  const JsonValue* Member(const std::string& name) const {
    const auto it = members.find(name);
    return it == members.end() ? nullptr : &it->second;
  }
};

namespace json_read_detail {

// Good for one Document call, as the position is never reset. Failed parses leave it where they
// stopped, because the whole read is then given up.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document() {
    std::optional<JsonValue> value = Value();
    Blanks();
    // Anything but blanks after the value refuses the document: "01" reads as the number 0 and
    // fails here on the 1.
    if (!value || pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Blanks() {
    const std::string_view blanks = " \t\r\n";
    while (pos_ < text_.size() && blanks.find(text_[pos_]) != std::string_view::npos) ++pos_;
  }
  bool Eat(char c) {
    Blanks();
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  bool Word(std::string_view w) {
    if (text_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  bool Digits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

  std::optional<JsonValue> Value() {
    Blanks();
    if (pos_ == text_.size()) return std::nullopt;
    JsonValue v;
    const char c = text_[pos_];
    if (c == '{') return ObjectValue();
    if (c == '[') return ArrayValue();
    if (c == '"') {
      auto s = StringValue();
      if (!s) return std::nullopt;
      v.kind = JsonValue::String, v.string = *s;
      return v;
    }
    if (Word("null")) return v;
    if (Word("true") || Word("false")) {
      // Both words end at pos_, so four characters back is the 't' of "true" but the 'a' of
      // "false".
      v.kind = JsonValue::Bool, v.boolean = text_[pos_ - 4] == 't';
      return v;
    }
    return NumberValue();
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  std::optional<JsonValue> NumberValue() {
    const std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (!Digits()) {
      return std::nullopt;
    }
    // The comma steps over the point before Digits runs, so "1." fails for want of a digit.
    if (pos_ < text_.size() && text_[pos_] == '.' && (++pos_, !Digits())) return std::nullopt;
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!Digits()) return std::nullopt;
    }
    JsonValue v;
    v.kind = JsonValue::Number, v.number = std::string(text_.substr(start, pos_ - start));
    return v;
  }

  std::optional<std::u32string> StringValue() {
    // Callers have already seen the quote here.
    ++pos_;  // the opening quote
    std::u32string s;
    while (pos_ < text_.size()) {
      const auto b = static_cast<unsigned char>(text_[pos_]);
      if (b == '"') return ++pos_, s;
      if (b < 0x20) return std::nullopt;
      if (b != '\\') {
        const std::optional<Utf8Char> ch = DecodeUtf8(text_, pos_);
        if (!ch) return std::nullopt;
        s.push_back(ch->code), pos_ += ch->length;
        continue;
      }
      if (++pos_ == text_.size()) return std::nullopt;
      const char e = text_[pos_++];
      const std::string_view simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
      // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the second
      // is the newline.
      if (const std::size_t k = simple.find(e); k != std::string_view::npos) {
        s.push_back(static_cast<unsigned char>(meaning[k]));
      } else if (e == 'u' && pos_ + 4 <= text_.size()) {
        char32_t code = 0;
        for (int i = 0; i < 4; ++i) {
          const char h = text_[pos_++];
          const std::size_t d = std::string_view("0123456789abcdef").find(h | 0x20);
          if (d == std::string_view::npos) return std::nullopt;
          code = code * 16 + static_cast<char32_t>(d);
        }
        s.push_back(code);
      } else {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<JsonValue> ArrayValue() {
    ++pos_;
    JsonValue v;
    v.kind = JsonValue::Array;
    if (Eat(']')) return v;
    do {
      auto item = Value();
      if (!item) return std::nullopt;
      v.items.push_back(std::move(*item));
    } while (Eat(','));
    if (!Eat(']')) return std::nullopt;
    return v;
  }

  std::optional<JsonValue> ObjectValue() {
    ++pos_;
    JsonValue v;
    v.kind = JsonValue::Object;
    if (Eat('}')) return v;
    do {
      Blanks();
      if (pos_ == text_.size() || text_[pos_] != '"') return std::nullopt;
      auto name = StringValue();
      if (!name || !Eat(':')) return std::nullopt;
      auto item = Value();
      if (!item) return std::nullopt;
      std::string key;
      for (char32_t c : *name) AppendUtf8(c, key);
      // emplace keeps the first entry and reports false for a repeated name, which refuses the
      // document.
      if (!v.members.emplace(key, std::move(*item)).second) return std::nullopt;  // twice
    } while (Eat(','));
    if (!Eat('}')) return std::nullopt;
    return v;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace json_read_detail

// The value of a whole JSON document; nothing when it is not valid JSON.
inline std::optional<JsonValue> ParseJson(std::string_view text) {
  return json_read_detail::Reader(text).Document();
}

}  // namespace vuk
