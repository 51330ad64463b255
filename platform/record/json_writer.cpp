#include "platform/record/json_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/common/keys/cp437.h"

namespace vuk {

void JsonWriter::BeforeValue() {
  if (afterName_) {
    afterName_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) text_ += ", ";
    empty_.back() = false;
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  empty_.push_back(true);
}

void JsonWriter::EndObject() {
  const bool wasEmpty = empty_.back();
  empty_.pop_back();
  if (!wasEmpty) text_ += '\n' + std::string(2 * empty_.size(), ' ');
  text_ += '}';
  if (empty_.empty()) text_ += '\n';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  empty_.push_back(true);
}

void JsonWriter::EndArray() {
  empty_.pop_back();
  text_ += ']';
}

// Object members go one to a line.
void JsonWriter::Name(std::string_view name) {
  if (!empty_.back()) text_ += ',';
  empty_.back() = false;
  text_ += '\n' + std::string(2 * empty_.size(), ' ');
  AppendQuoted(name);
  text_ += ": ";
  afterName_ = true;
}

void JsonWriter::Number(float value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    text_ += "null";
    return;
  }
  // Nine significant digits identify every single. %g writes "1e+10", "-0" and "1.5e-45",
  // all of them valid JSON numbers; the C locale (the program never changes it) gives '.'.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  text_ += buffer;
}

void JsonWriter::Integer(long long value) {
  BeforeValue();
  text_ += std::to_string(value);
}

void JsonWriter::String(std::string_view bytes) {
  BeforeValue();
  AppendQuoted(bytes);
}

void JsonWriter::AppendQuoted(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  text_ += '"';
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '"' || b == '\\') {
      text_ += {'\\', static_cast<char>(b)};
    } else if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {  // C0, DEL and C1 controls
      text_ += {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 15]};
    } else {
      AppendUtf8(b, text_);
    }
  }
  text_ += '"';
}

}  // namespace vuk
