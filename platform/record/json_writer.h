// A small JSON writer for the state file: objects, arrays, numbers and byte strings, with the
// commas and escapes done right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vuk {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the current object.
  void Name(std::string_view name);
  // A single in nine significant digits (%.9g), which always read back as exactly the same
  // single; a value that is not finite (JSON has none) as null.
  void Number(float value);
  void Integer(long long value);
  // A string of bytes, each byte written as the character of the same code point.
  void String(std::string_view bytes);

  const std::string& text() const { return text_; }

 private:
  void BeforeValue();
  void AppendQuoted(std::string_view bytes);

  std::string text_;
  // One entry per open object or array: true until its first member or entry.
  std::vector<bool> empty_;
  bool afterName_ = false;
};

}  // namespace vuk
